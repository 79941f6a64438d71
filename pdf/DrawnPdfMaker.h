#pragma once

#include <QList>

#include "pdf/PdfMaker.h"

namespace kumoza {

// Makes PDFs without TeX: each document drawn with QPainter on QPdfWriter
// from its geometry (GeometryOf(kind)) and what it shows, on the same paper,
// with the same rules and the texts at the same places as pLaTeX sets them.
// The faces are embedded as subsets with their ToUnicode maps.
class DrawnPdfMaker : public PdfMaker {
  Q_OBJECT

 public:
  explicit DrawnPdfMaker(QObject* parent = nullptr);

  void Typeset(const QList<TypesetDocument>& documents) override;
  bool IsRunning() const override;
  void Cancel() override;

 private:
  bool running = false;
};

}  // namespace kumoza
