#pragma once

// The banner at the foot of the settings page: two lines of large bold,
// slanted Mincho letters on a blue panel. Drawing them would load the serif
// face at two large sizes at every start, for two fixed lines; so each line
// is kept as its picture (ui/looks/assets/banner*.png, made by the tool
// kumoza_banner_art with DrawBannerLine), shown as it stood on the panel.

#include <QImage>

class QFrame;
class QLabel;
class QWidget;

namespace kumoza {

enum class BannerLine { Author, Name };  // "ミズハネ", "クモザ"
inline constexpr BannerLine BannerLines[] = {BannerLine::Author, BannerLine::Name};

// The panel the lines stand on, at its place in `parent` (null: a panel of
// its own, as the tool draws on).
QFrame* MakeBannerPanel(QWidget* parent);
// A line on the banner panel: its picture where there is one and the screen
// shows one pixel per pixel; otherwise the line drawn in its face.
QLabel* MakeBannerLine(QWidget* panel, BannerLine line);
// The line drawn in its face, as a label of text.
QLabel* MakeBannerLineDrawn(QWidget* panel, BannerLine line);
// The picture of a line as it is drawn on the panel, the panel's blue
// around the letters, with its place on the panel as the text "at" ("x,y").
QImage DrawBannerLine(BannerLine line);
// The picture kept for a line; null when there is none.
QImage KeptBannerLine(BannerLine line);
// The file name of a line's picture.
const char* BannerPictureName(BannerLine line);

}  // namespace kumoza
