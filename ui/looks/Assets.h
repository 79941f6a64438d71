#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace kumoza {

// The program's own pictures and the manual text, embedded as resources; the
// pictures the main window shows at start (KeptPictureNames.h) also as pixels
// compiled in, so that they need no PNG decoding. A picture is a cleared
// background with the frame drawn on it at (0, 0); the frames keep their
// transparency.

inline constexpr int MascotPictureSize = 33;
inline constexpr int AboutPictureWidth = 80;
inline constexpr int AboutPictureHeight = 112;

// Mascot frame 0 .. 4 on a cleared, transparent 33 × 33 picture.
QPixmap MascotPicture(int frame);
// About frame 0 .. 16 on a cleared 80 × 112 picture; any other number gives
// the cleared picture alone.
QPixmap AboutPicture(int frame);
// The 32 × 32 program icon.
QIcon ProgramIcon();

// A picture of the program's own, by file name ("banner-name.png"), or one of
// Qt's by its resource path; null when there is none.
QImage AssetImage(const QString& name);

// The text of the manual window.
QString ManualText();

}  // namespace kumoza
