#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "output/Document.h"
#include "output/DocumentGeometry.h"

namespace kumoza {

// One written document to make a PDF of: its .tex file and what it is, which
// fixes the paper and the layout (GeometryOf(kind)), and what it shows, for a
// maker that draws it.
struct TypesetDocument {
  QString texPath;
  DocumentKind kind;
  DocumentContent content = {};
};

// Makes PDFs of written documents beside them ("Zaseki.tex" gives
// "Zaseki.pdf"), one after another, in the background. A PDF replaces an
// older one only whole; a document that fails keeps the older PDF, and the
// .tex files are never touched. The signals tell the progress.
class PdfMaker : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // What tells one content of a document from another: the SHA-256 of its
  // bytes, in hexadecimal. A PDF made from a document carries the
  // fingerprint of the bytes it was made from.
  static QByteArray Fingerprint(const QByteArray& document);

  // Makes the PDFs of `documents` in order, after any that are still
  // waiting. Returns at once.
  virtual void Typeset(const QList<TypesetDocument>& documents) = 0;
  virtual bool IsRunning() const = 0;
  // Stops at once: nothing more is made and no PDF is written for the
  // document at hand or the ones waiting. Finished() follows.
  virtual void Cancel() = 0;

 signals:
  void DocumentStarted(QString texPath);
  // `texFingerprint` is the Fingerprint() of the document's bytes the PDF
  // was made from.
  void PdfReady(QString pdfPath, QByteArray texFingerprint);
  // `message` is a whole Japanese message for the teacher, naming the document.
  void DocumentFailed(QString texPath, QString message);
  // The run has ended: every document done, or cancelled.
  void Finished();
};

}  // namespace kumoza
