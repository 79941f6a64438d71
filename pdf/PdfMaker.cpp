/*
 * Hashes a document's bytes without keeping state.
 */
#include "pdf/PdfMaker.h"

#include <QCryptographicHash>

namespace kumoza {

QByteArray PdfMaker::Fingerprint(const QByteArray& document) {
  // The 32 digest bytes become 64 lowercase hex digits.
  return QCryptographicHash::hash(document, QCryptographicHash::Sha256).toHex();
}

}  // namespace kumoza
