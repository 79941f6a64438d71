#pragma once

// The type faces of the windows. The windows place their controls at fixed
// pixel positions, drawn for a screen of 96 dots per inch; the faces are
// asked for by pixel size to match. Each face is a list of families, the
// first one the machine has taking the part: the Japanese Gothic (sans-serif)
// and Mincho (serif) faces of Windows, else the Noto CJK faces Linux ships.
// On Windows those of today's Windows come first (Gothic: Yu Gothic UI,
// Meiryo, MS Gothic; Mincho: Yu Mincho, MS Mincho), then the older ones.

#include <QFont>

namespace kumoza {

// The Gothic and Mincho faces at a pixel size (at least 1), also bold or
// italic.
QFont Gothic(int pixelSize, bool bold = false, bool italic = false);
QFont Mincho(int pixelSize, bool bold = false, bool italic = false);
// A face whose half-width characters are exactly half as wide as the others.
QFont FixedPitchFont(int pixelSize);

// A font size in points, in pixels on the 96 dots per inch the windows'
// positions are drawn for.
int PointsToPixels(int points);

}  // namespace kumoza
