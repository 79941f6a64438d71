// Paints the program's own pictures: the mascot (5 frames of 33 × 33), the
// about animation (16 looping frames and a still picture of 80 × 112) and the
// 32 × 32 icon. The character is a small round spider in a yellow school cap.
// All pictures have a transparent background. The icon is also painted for the
// desktop's icon theme: the same drawing at 16 to 256 px and as SVG, into
// OUTPUT_FOLDER/hicolor/<size>/apps/<application id>.png|svg.
//
//   kumoza_art OUTPUT_FOLDER [CONTACT_SHEET.png]

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QSvgGenerator>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr double Pi = std::numbers::pi;

const QColor BodyLight(140, 156, 255);
const QColor BodyDark(58, 68, 168);
const QColor Outline(30, 35, 96);
const QColor LegColour(42, 47, 112);
const QColor CapYellow(255, 212, 59);
const QColor CapShade(201, 154, 0);
// The alpha of 200 out of 255 lets the body's shading show through the cheeks.
const QColor Cheek(255, 140, 170, 200);
const QColor ThreadColour(120, 120, 120);

// Wink is a state of the whole face: DrawEye turns it into one closed and one open eye.
enum class Eyes { Open, Closed, Wink, Wide };
enum class Mouth { Smile, Open, Grin };

// One drawing of the spider. cx, cy and r are in canvas units, and the Draw functions derive the
// body parts from r, so changing r scales the figure apart from the minimum pen widths.
struct Pose {
  double cx = 0;
  double cy = 0;
  double r = 8;             // body radius
  double tilt = 0;          // degrees, clockwise
  // Counted in whole turns and fed to a sine, so values past 1 simply wrap: AboutFrame passes up
  // to 1.875.
  double legWave = 0;       // 0 .. 1, phase of the leg wiggle
  // The swing to either side of the rest angle; 0 holds the legs still and mirror-symmetric, as
  // the icon does.
  double legWaveSize = 6;   // degrees
  bool waveFrontLegs = false;
  // Positive looks right, and positive lookY looks down, following the painter's axes.
  double lookX = 0;         // pupils, -1 .. 1
  double lookY = 0;
  Eyes eyes = Eyes::Open;
  Mouth mouth = Mouth::Smile;
  bool cap = true;
};

// A point at a distance and angle from the origin. As y grows downwards, negative degrees point
// up; side is 1 for the right and -1 to mirror x. Polar(10, 30, -1) gives about (-8.7, 5).
QPointF Polar(double lengthOut, double degrees, double side) {
  const double a = degrees * Pi / 180.0;
  return {side * lengthOut * std::cos(a), lengthOut * std::sin(a)};
}

// Draws around the origin, so the painter must already be moved to the body's centre. The hips
// start at 0.8 r, inside the body, and the body painted afterwards hides those ends.
void DrawLegs(QPainter& p, const Pose& pose) {
  const double r = pose.r;
  QPen pen(LegColour, std::max(1.1, r * 0.17), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const double hips[4] = {-38, -12, 14, 40};
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 4; ++i) {
      // Neighbouring legs are a quarter turn apart and the two sides half a turn, so the legs
      // don't move in step. With legWave 0 and size 6, the left legs get 0, 6, 0 and -6 degrees
      // and the right ones 0, -6, 0 and 6.
      const double wave = pose.legWaveSize * std::sin(2 * Pi * (pose.legWave + i * 0.25 + (side > 0 ? 0.5 : 0)));
      const double hip = hips[i] + wave;
      QPointF h = Polar(r * 0.8, hip, side);
      QPointF knee;
      QPointF foot;
      // Raised front legs use fixed angles instead of the hip's. At -110 degrees the foot passes
      // the vertical and leans back in over the head.
      if (pose.waveFrontLegs && i == 0) {
        knee = h + Polar(r * 0.7, -75 + wave, side);
        foot = knee + Polar(r * 0.55, -110 + wave, side);
      } else {
        // The knee bends up from the hip's direction and the foot comes down again: a hip at 14
        // degrees sends the upper part to -34 and the lower part to 76.
        knee = h + Polar(r * 0.72, hip - 48, side);
        foot = knee + Polar(r * 0.78, hip + 62, side);
      }
      QPainterPath path(h);
      path.lineTo(knee);
      path.lineTo(foot);
      p.drawPath(path);
    }
  }
}

// Here left means the left side of the picture. The position is relative to the body's centre, and
// the pen and brush stay changed on return.
void DrawEye(QPainter& p, QPointF at, double r, Eyes eyes, bool left, const Pose& pose) {
  const double er = r * 0.27;
  // A wink closes the right eye and leaves the left one open; the other states apply to both eyes.
  const Eyes shape = (eyes == Eyes::Wink && !left) ? Eyes::Closed : (eyes == Eyes::Wink ? Eyes::Open : eyes);
  if (shape == Eyes::Closed) {
    QPen pen(Outline, std::max(1.0, r * 0.1), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(at.x() - er, at.y());
    // The control point lies below the ends, so the closed lid curves downwards.
    arc.quadTo(at.x(), at.y() + er * 0.9, at.x() + er, at.y());
    p.drawPath(arc);
    return;
  }
  const double size = shape == Eyes::Wide ? er * 1.25 : er;
  p.setPen(QPen(Outline, std::max(0.6, r * 0.05)));
  p.setBrush(Qt::white);
  p.drawEllipse(at, size, size * 1.15);
  // A wide eye gets a bigger white but a smaller pupil, which gives the startled look: for r = 10
  // the white grows from 2.7 to about 3.4 while the pupil shrinks from about 1.5 to 1.3.
  const double pr = shape == Eyes::Wide ? size * 0.38 : size * 0.55;
  // Only 0.8 of the free space is used, so a look of -1 or 1 along either axis keeps the pupil
  // inside the white. The extra 0.1 sets it slightly low at rest.
  QPointF pupil = at + QPointF(pose.lookX * (size - pr) * 0.8, pose.lookY * (size - pr) * 0.8 + size * 0.1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 40));
  p.drawEllipse(pupil, pr, pr);
  p.setBrush(Qt::white);
  p.drawEllipse(pupil + QPointF(-pr * 0.35, -pr * 0.4), pr * 0.35, pr * 0.35);
}

void DrawFace(QPainter& p, const Pose& pose) {
  const double r = pose.r;
  DrawEye(p, {-r * 0.36, -r * 0.08}, r, pose.eyes, true, pose);
  DrawEye(p, {r * 0.36, -r * 0.08}, r, pose.eyes, false, pose);

  p.setPen(Qt::NoPen);
  p.setBrush(Cheek);
  p.drawEllipse(QPointF(-r * 0.64, r * 0.32), r * 0.16, r * 0.11);
  p.drawEllipse(QPointF(r * 0.64, r * 0.32), r * 0.16, r * 0.11);

  // The cheeks were painted without a pen, so one has to be set again for the mouth.
  QPen pen(Outline, std::max(0.9, r * 0.09), Qt::SolidLine, Qt::RoundCap);
  p.setPen(pen);
  if (pose.mouth == Mouth::Open) {
    p.setBrush(QColor(200, 60, 80));
    p.drawEllipse(QPointF(0, r * 0.45), r * 0.14, r * 0.18);
  } else {
    const double w = pose.mouth == Mouth::Grin ? r * 0.32 : r * 0.22;
    const double d = pose.mouth == Mouth::Grin ? r * 0.3 : r * 0.18;
    QPainterPath smile;
    smile.moveTo(-w, r * 0.34);
    // The curve reaches half of d below its ends: for r = 10 the smile has d = 1.8 and dips 0.9.
    smile.quadTo(0, r * 0.34 + d, w, r * 0.34);
    if (pose.mouth == Mouth::Grin) {
      p.setBrush(QColor(200, 60, 80));
      // Closing the path adds the straight upper lip, so the grin is outlined all round as well as
      // filled.
      smile.closeSubpath();
    } else {
      p.setBrush(Qt::NoBrush);
    }
    p.drawPath(smile);
  }
}

void DrawCap(QPainter& p, const Pose& pose) {
  const double r = pose.r;
  p.setPen(QPen(CapShade, std::max(0.7, r * 0.06)));
  // The gradient runs in body coordinates, so it tilts with the cap. The brim below is painted
  // with the same pen and brush.
  QLinearGradient shade(0, -r * 1.35, 0, -r * 0.7);
  shade.setColorAt(0, CapYellow.lighter(115));
  shade.setColorAt(1, CapYellow);
  p.setBrush(shade);
  QPainterPath dome;
  dome.moveTo(-r * 0.62, -r * 0.72);
  dome.cubicTo(-r * 0.62, -r * 1.42, r * 0.62, -r * 1.42, r * 0.62, -r * 0.72);
  dome.closeSubpath();
  p.drawPath(dome);
  // The brim.
  p.drawEllipse(QPointF(r * 0.05, -r * 0.72), r * 0.78, r * 0.13);
  // A button on top.
  p.setBrush(CapShade);
  // The dome's curve peaks at about 1.245 r above the centre, so the button sits on its top.
  // AboutFrame ends the thread at the same 1.24 r; change both together.
  p.drawEllipse(QPointF(0, -r * 1.24), r * 0.09, r * 0.07);
}

// Paints from back to front: legs, body, face, cap. The save and restore pair gives the caller
// back its transform, pen and brush.
void DrawSpider(QPainter& p, const Pose& pose) {
  p.save();
  // Move first, then rotate, so that the tilt turns the spider about its own centre and not about
  // the canvas corner.
  p.translate(pose.cx, pose.cy);
  p.rotate(pose.tilt);
  DrawLegs(p, pose);

  const double r = pose.r;
  // The light centre lies up and to the left, which makes the flat ellipse look round.
  QRadialGradient body(QPointF(-r * 0.35, -r * 0.4), r * 1.4);
  body.setColorAt(0, BodyLight);
  body.setColorAt(1, BodyDark);
  p.setPen(QPen(Outline, std::max(0.8, r * 0.08)));
  p.setBrush(body);
  p.drawEllipse(QPointF(0, 0), r, r * 0.94);

  DrawFace(p, pose);
  if (pose.cap) DrawCap(p, pose);
  p.restore();
}

void DrawHeart(QPainter& p, QPointF at, double size, QColor colour) {
  QPainterPath heart;
  heart.moveTo(at.x(), at.y() + size * 0.35);
  heart.cubicTo(at.x() - size, at.y() - size * 0.4, at.x() - size * 0.3, at.y() - size * 0.9, at.x(), at.y() - size * 0.35);
  heart.cubicTo(at.x() + size * 0.3, at.y() - size * 0.9, at.x() + size, at.y() - size * 0.4, at.x(), at.y() + size * 0.35);
  p.setPen(QPen(colour.darker(140), 0.6));
  p.setBrush(colour);
  p.drawPath(heart);
}

void DrawSparkle(QPainter& p, QPointF at, double size, QColor colour) {
  QPainterPath star;
  star.moveTo(at.x(), at.y() - size);
  // With the centre as control point the edges bend inwards, which makes four thin points.
  star.quadTo(at.x(), at.y(), at.x() + size, at.y());
  star.quadTo(at.x(), at.y(), at.x(), at.y() + size);
  star.quadTo(at.x(), at.y(), at.x() - size, at.y());
  star.quadTo(at.x(), at.y(), at.x(), at.y() - size);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(star);
}

void DrawExclamation(QPainter& p, QPointF at, double height) {
  p.setPen(QPen(QColor(230, 40, 40), height * 0.28, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(at, at + QPointF(0, height * 0.55));
  // The round cap turns the single point into a dot as wide as the bar. Bar and dot stay apart by
  // 0.12 of the height: the bar's cap ends at 0.69 and the dot begins at 0.81.
  p.drawPoint(at + QPointF(0, height * 0.95));
}

QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before painting.
  image.fill(Qt::transparent);
  return image;
}

void Smooth(QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }

// Mascot: 0 resting, 1 blinking with a wiggle, 2 a hop with a sideways look,
// 3 (rare) a wink with a heart, 4 (rare) surprised with raised front legs.
QImage MascotFrame(int frame) {
  QImage image = Blank(33, 33);
  QPainter p(&image);
  Smooth(p);
  // A frame number without a case below keeps this resting pose.
  Pose pose;
  pose.cx = 16.5;
  pose.cy = 19.5;
  pose.r = 7.6;
  switch (frame) {
    case 0:
      break;
    case 1:
      pose.eyes = Eyes::Closed;
      pose.legWave = 0.25;
      pose.legWaveSize = 14;
      pose.cy += 1;
      break;
    case 2:
      pose.cy -= 3;
      pose.lookX = 1;
      pose.lookY = -0.3;
      pose.tilt = 8;
      pose.legWave = 0.5;
      pose.legWaveSize = 10;
      pose.mouth = Mouth::Grin;
      break;
    case 3:
      pose.eyes = Eyes::Wink;
      pose.mouth = Mouth::Grin;
      pose.cx -= 1.5;
      pose.tilt = -6;
      // The heart, like the exclamation mark of frame 4, is painted before the spider, so the
      // spider would cover any overlap.
      DrawHeart(p, {27, 6.5}, 5.5, QColor(240, 60, 100));
      break;
    case 4:
      pose.eyes = Eyes::Wide;
      pose.mouth = Mouth::Open;
      pose.waveFrontLegs = true;
      pose.cy += 1;
      DrawExclamation(p, {28.5, 2}, 9);
      break;
  }
  DrawSpider(p, pose);
  return image;
}

// About animation: the spider swings on its thread and bobs up and down,
// blinking once a loop. Frames 0 .. 15 loop.
QImage AboutFrame(int frame) {
  QImage image = Blank(80, 112);
  QPainter p(&image);
  Smooth(p);
  // Frame 16 would equal frame 0. The sines below run whole cycles over t, one or two, so the loop
  // closes without a jump; keep that when changing a speed.
  const double t = frame / 16.0;
  const double swing = 14.0 * std::sin(2 * Pi * t);
  // The length goes through two cycles per swing: 66 when the thread hangs straight (frames 0 and
  // 8) and 46 at the outer ends (frames 4 and 12).
  const double length = 56 + 10 * std::cos(4 * Pi * t);
  const QPointF pivot(40, 0);
  const double a = swing * Pi / 180.0;
  const QPointF centre = pivot + QPointF(length * std::sin(a), length * std::cos(a));

  // Two sparkles that twinkle in turn.
  const double twinkle = 0.5 + 0.5 * std::sin(2 * Pi * t * 2);
  // The sizes run against each other between 2 and 5: in frame 2 this one is 5 and the other 2.
  DrawSparkle(p, {12, 22}, 2 + 3 * twinkle, QColor(255, 200, 40, 220));
  DrawSparkle(p, {68, 30}, 5 - 3 * twinkle, QColor(120, 190, 255, 220));

  Pose pose;
  pose.cx = centre.x();
  pose.cy = centre.y();
  pose.r = 13;
  // The opposite sign keeps the cap pointing up along the thread: when the spider hangs to the
  // right, it leans to the left.
  pose.tilt = -swing;
  pose.legWave = t * 2;
  pose.legWaveSize = 12;
  pose.lookX = -std::cos(2 * Pi * t) * 0.9;  // looks ahead of the swing
  pose.eyes = (frame == 6) ? Eyes::Closed : Eyes::Open;
  pose.mouth = (frame >= 10 && frame <= 13) ? Mouth::Grin : Mouth::Smile;
  pose.waveFrontLegs = frame >= 2 && frame <= 5;

  // The thread ends at the button of the cap.
  const double capTop = pose.r * 1.24;
  const QPointF end = centre - QPointF(capTop * std::sin(a), capTop * std::cos(a));
  p.setPen(QPen(ThreadColour, 1.0));
  // Drawn before the spider, so that the cap's button covers the thread's end.
  p.drawLine(pivot, end);

  DrawSpider(p, pose);
  return image;
}

// Needs at least one spoke, because the rings take indices modulo that number. The outermost ring
// passes through the spokes' ends.
void DrawWeb(QPainter& p, QPointF centre, double radius, int spokes, int rings, QColor colour, double width) {
  p.setPen(QPen(colour, width));
  p.setBrush(Qt::NoBrush);
  std::vector<QPointF> ends;
  for (int i = 0; i < spokes; ++i) {
    // The 0.2 radians turn the whole web a little, so that its first spoke isn't level.
    const double a = 2 * Pi * i / spokes + 0.2;
    ends.push_back(centre + QPointF(radius * std::cos(a), radius * std::sin(a)));
    p.drawLine(centre, ends.back());
  }
  for (int k = 1; k <= rings; ++k) {
    const double f = static_cast<double>(k) / rings;
    QPainterPath ring;
    // One step more than there are spokes: the last wraps round to the first end and closes the
    // ring. With 8 spokes, i = 8 joins ends 7 and 0.
    for (int i = 0; i <= spokes; ++i) {
      const QPointF at = centre + (ends[i % spokes] - centre) * f;
      if (i == 0) {
        ring.moveTo(at);
      } else {
        // Threads sag a little towards the centre.
        const QPointF prev = centre + (ends[(i - 1) % spokes] - centre) * f;
        const QPointF mid = (prev + at) / 2;
        // A control point at 0.9 of the way out pulls the middle of the thread in to 0.95 of the
        // straight line's distance.
        ring.quadTo(centre + (mid - centre) * 0.9, at);
      }
    }
    p.drawPath(ring);
  }
}

// The still picture: the spider sitting in its web, waving.
QImage AboutStill() {
  QImage image = Blank(80, 112);
  QPainter p(&image);
  Smooth(p);
  // The radius of 46 reaches past the sides of the 80 pixel wide picture, so the web is cut off
  // there.
  DrawWeb(p, {40, 54}, 46, 10, 5, QColor(150, 150, 170), 0.9);
  DrawHeart(p, {66, 14}, 7, QColor(240, 60, 100));
  DrawSparkle(p, {12, 98}, 4, QColor(255, 200, 40, 230));
  Pose pose;
  pose.cx = 40;
  pose.cy = 60;
  pose.r = 14;
  pose.eyes = Eyes::Wink;
  pose.mouth = Mouth::Grin;
  pose.waveFrontLegs = true;
  pose.lookX = 0.3;
  DrawSpider(p, pose);
  return image;
}

// The icon's drawing, on a 32 × 32 canvas; larger icons scale the painter.
void PaintIcon(QPainter& p) {
  // Icon and SaveThemeIcons share this drawing, so a change here reaches the PNG files and the SVG
  // alike.
  Smooth(p);
  DrawWeb(p, {16, 15}, 16, 8, 3, QColor(140, 140, 160, 200), 0.8);
  Pose pose;
  pose.cx = 16;
  pose.cy = 19;
  pose.r = 8.2;
  pose.legWaveSize = 0;
  DrawSpider(p, pose);
}

QImage Icon(int size = 32) {
  QImage image = Blank(size, size);
  QPainter p(&image);
  // Scaling the painter redraws the shapes at the target size instead of stretching pixels: 256 px
  // gives a factor of 8, and line widths grow with it.
  p.scale(size / 32.0, size / 32.0);
  PaintIcon(p);
  return image;
}

bool Save(const QImage& image, const QString& path) {
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// The name the desktop finds the icon by: the program's application id.
const QString IconName = QStringLiteral("io.github.kumoza.Kumoza");

// Carries on after a failure, so that one bad size doesn't stop the other PNG files, and returns
// false if any step failed.
bool SaveThemeIcons(const QDir& out) {
  bool ok = true;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    // Both %1 marks take the same number: 48 gives hicolor/48x48/apps.
    const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
    ok &= out.mkpath(folder);
    ok &= Save(Icon(size), out.filePath(folder + QLatin1Char('/') + IconName + QStringLiteral(".png")));
  }
  const QString folder = QStringLiteral("hicolor/scalable/apps");
  ok &= out.mkpath(folder);
  QSvgGenerator svg;
  svg.setFileName(out.filePath(folder + QLatin1Char('/') + IconName + QStringLiteral(".svg")));
  svg.setSize(QSize(256, 256));
  // Maps the 32-unit canvas onto the 256 px size, so PaintIcon needs no scaling here.
  svg.setViewBox(QRectF(0, 0, 32, 32));
  svg.setTitle(QStringLiteral("Kumoza"));
  QPainter p;
  // Started by hand rather than in the constructor, so that an output that can't be opened is
  // noticed.
  if (!p.begin(&svg)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
    return false;
  }
  PaintIcon(p);
  // end() comes first so that it runs even when an earlier step failed.
  return p.end() && ok;
}

// All pictures enlarged on a checked ground, for looking at them.
QImage ContactSheet(const std::vector<QImage>& mascot, const std::vector<QImage>& about, const QImage& icon) {
  const int scale = 3;
  const int width = 9 * (80 * scale + 10) + 10;
  // The mascot row, then two rows of nine about pictures. That is room for 18, and main passes 17;
  // more would fall off the sheet.
  const int height = 10 + 33 * scale + 20 + 2 * (112 * scale + 20) + 10;
  QImage sheet(width, height, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(QColor(240, 240, 240));
  QPainter p(&sheet);
  auto checked = [&](QRect area) {
    // Squares of 12 px are clipped to the area, as its sides needn't be multiples of 12: a mascot
    // is 99 px wide.
    for (int y = area.top(); y < area.bottom(); y += 12)
      for (int x = area.left(); x < area.right(); x += 12)
        p.fillRect(QRect(x, y, 12, 12).intersected(area), ((x + y) / 12) % 2 ? QColor(225, 225, 225) : QColor(250, 250, 250));
  };
  auto place = [&](const QImage& image, int x, int y) {
    QRect area(x, y, image.width() * scale, image.height() * scale);
    checked(area);
    p.drawImage(area, image);
    p.setPen(QColor(180, 180, 180));
    p.drawRect(area.adjusted(0, 0, -1, -1));
  };
  int x = 10;
  for (const QImage& image : mascot) {
    place(image, x, 10);
    x += 33 * scale + 10;
  }
  place(icon, x + 20, 10);
  for (std::size_t i = 0; i < about.size(); ++i) {
    // Picture 16, the still one, lands in row 1, column 7.
    const int row = static_cast<int>(i) / 9;
    const int column = static_cast<int>(i) % 9;
    place(about[i], 10 + column * (80 * scale + 10), 10 + 33 * scale + 20 + row * (112 * scale + 20));
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before the application object, which picks its platform plugin when constructed.
  // The tool then runs without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: kumoza_art OUTPUT_FOLDER [CONTACT_SHEET.png]\n");
    return 2;
  }
  // This folder must exist already: saving an image creates no folders, and the mkpath calls come
  // only after these pictures.
  const QDir out(QString::fromLocal8Bit(argv[1]));
  bool ok = true;
  std::vector<QImage> mascot;
  for (int i = 0; i < 5; ++i) {
    mascot.push_back(MascotFrame(i));
    ok &= Save(mascot.back(), out.filePath(QStringLiteral("mascot%1.png").arg(i)));
  }
  std::vector<QImage> about;
  // Frames 0 to 15 are the loop and 16 is the still picture; the padded numbers give about00.png
  // to about16.png.
  for (int i = 0; i <= 16; ++i) {
    about.push_back(i < 16 ? AboutFrame(i) : AboutStill());
    ok &= Save(about.back(), out.filePath(QStringLiteral("about%1.png").arg(i, 2, 10, QLatin1Char('0'))));
  }
  const QImage icon = Icon();
  ok &= Save(icon, out.filePath(QStringLiteral("icon.png")));
  ok &= SaveThemeIcons(out);
  // The sheet's path is taken as given, not relative to OUTPUT_FOLDER.
  if (argc >= 3) ok &= Save(ContactSheet(mascot, about, icon), QString::fromLocal8Bit(argv[2]));
  return ok ? 0 : 1;
}
