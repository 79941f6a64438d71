#pragma once

// The texts a widget draws, as the teacher would see them: each string with
// the font it is drawn in, the box its glyphs take and the clip it is drawn
// under, recorded by painting the widget onto a device that keeps only text.

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kumoza::test {

struct DrawnText {
  QString text;
  QFont font;
  QRectF advanceBox;  // from the pen position, the text's advance wide, ascent + descent high
  QRectF inkBox;      // the glyphs' ink, measured with the font they are drawn in
  QRectF clip;        // the clip in force; the whole device when there is none
};

class TextRecordingEngine : public QPaintEngine {
 public:
  TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  // Everything but text is left undrawn (the engine's own fall-backs would
  // call each other round).
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawPoints(const QPoint*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawEllipse(const QRect&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QTransform toDevice = painter()->deviceTransform();
    const QString text = item.text();
    const QFontMetricsF metrics(item.font());
    const QRectF advance(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    const QRectF ink = metrics.tightBoundingRect(text).translated(at);
    QRectF clip(-1e6, -1e6, 2e6, 2e6);
    if (painter()->hasClipping()) clip = toDevice.mapRect(painter()->clipBoundingRect());
    texts.push_back({text, item.font(), toDevice.mapRect(advance), toDevice.mapRect(ink), clip});
  }
  std::vector<DrawnText> texts;
};

class TextRecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  std::vector<DrawnText>& Texts() { return engine.texts; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: case PdmHeight: return 4000;
      case PdmWidthMM: case PdmHeightMM: return 1000;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return 0x7fffffff;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  mutable TextRecordingEngine engine;
};

// Everything a widget draws as text, its children left out unless asked for,
// in the widget's own coordinates.
inline std::vector<DrawnText> TextsDrawnBy(QWidget* widget, bool withChildren = false) {
  TextRecordingDevice device;
  QWidget::RenderFlags flags = QWidget::DrawWindowBackground;
  if (withChildren) flags |= QWidget::DrawChildren;
  widget->render(&device, QPoint(), QRegion(), flags);
  return device.Texts();
}

// The drawn strings joined in the order they run from left to right.
inline QString JoinedText(std::vector<DrawnText> texts) {
  std::stable_sort(texts.begin(), texts.end(),
                   [](const DrawnText& a, const DrawnText& b) { return a.advanceBox.left() < b.advanceBox.left(); });
  QString joined;
  for (const DrawnText& drawn : texts) joined += drawn.text;
  return joined;
}

// What a cell of an item view shows: the strings drawn there, joined from
// left to right, and whether all their ink lies inside the cell.
struct CellShowing {
  QString text;
  bool inkInside = true;
};
inline CellShowing ShownInCell(QWidget* viewport, const QRect& cell) {
  CellShowing showing;
  std::vector<DrawnText> inCell;
  for (const DrawnText& drawn : TextsDrawnBy(viewport)) {
    if (!QRectF(cell).contains(drawn.advanceBox.center())) continue;
    inCell.push_back(drawn);
    QRectF ink = drawn.inkBox;  // without its anti-aliased rim
    if (ink.width() > 1 && ink.height() > 1) ink.adjust(0.5, 0.5, -0.5, -0.5);
    if (!QRectF(cell).contains(ink) || !drawn.clip.contains(ink)) showing.inkInside = false;
  }
  showing.text = JoinedText(inCell);
  return showing;
}

}  // namespace kumoza::test
