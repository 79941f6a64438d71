#pragma once

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

#include "pdf/PdfMaker.h"

namespace kumoza {

// Makes PDFs without TeX: each document drawn with QPainter on QPdfWriter
// from its geometry (GeometryOf(kind)) and what it shows (its content), on
// the same paper, with the same rules and the texts at the same places as
// pLaTeX sets them. The faces are embedded as subsets, each with a ToUnicode
// map that gives every drawn character back as itself.
//
// A document is drawn at once, one per turn of the event loop; the signals
// come in the same order as the Typesetter's.
class DrawnPdfMaker : public PdfMaker {
  Q_OBJECT

 public:
  explicit DrawnPdfMaker(QObject* parent = nullptr);

  void Typeset(const QList<TypesetDocument>& documents) override;
  bool IsRunning() const override;
  void Cancel() override;

  // The PDF of `document` as bytes, drawn from its content; empty when it
  // has nothing to draw. `document.texPath` is not read.
  static QByteArray Draw(const TypesetDocument& document);
  // How thin rules come out on a device. On paper they keep their widths;
  // on a screen, where a rule may be narrower than a pixel at the zoom it is
  // shown at (0.4 pt is half a pixel at 100 %), each is drawn at least one
  // device pixel wide at every zoom, so that none is lost.
  enum class Rules { AsOnPaper, ShownOnScreen };
  // Draws the pages of `document` on `device` (a printer, a print preview)
  // as they are drawn in its PDF, each on the document's paper. False, and
  // nothing drawn, when it has nothing to draw.
  static bool Paint(const TypesetDocument& document, QPagedPaintDevice& device, Rules rules = Rules::AsOnPaper);
  // The paper of a document of `kind`, by its standard name (JIS B5, A4)
  // where it has one, in its orientation, without margins.
  static QPageLayout PaperOf(DocumentKind kind);

 private:
  void DrawNext();

  QList<TypesetDocument> waiting;
  bool running = false;
  bool scheduled = false;
  // The last document of the run is done: nothing is being drawn any more,
  // though the run's end is told on the next turn of the event loop.
  bool lastDocumentDone = false;
};

}  // namespace kumoza
