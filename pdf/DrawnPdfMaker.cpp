#include "pdf/DrawnPdfMaker.h"

#include <QFileInfo>

namespace kumoza {

DrawnPdfMaker::DrawnPdfMaker(QObject* parent) : PdfMaker(parent) {}

// Drawing is being built: until then every document is refused.
void DrawnPdfMaker::Typeset(const QList<TypesetDocument>& documents) {
  for (const TypesetDocument& document : documents) {
    emit DocumentFailed(document.texPath, QFileInfo(document.texPath).fileName() + QStringLiteral(": not drawn yet"));
  }
  emit Finished();
}

bool DrawnPdfMaker::IsRunning() const { return running; }

void DrawnPdfMaker::Cancel() {}

}  // namespace kumoza
