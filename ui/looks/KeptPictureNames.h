#pragma once

// The pictures whose pixels the program keeps compiled in (see
// tools/PictureData.cpp): those the main window shows at start, its own (in
// ui/looks/assets) and the frame Qt's Fusion style draws group boxes with.

#include <array>

namespace kumoza {

inline constexpr const char* FusionGroupBoxPicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

inline constexpr std::array<const char*, 9> KeptPictureNames = {
    "icon.png",    "banner-author.png", "banner-name.png", "mascot0.png",          "mascot1.png",
    "mascot2.png", "mascot3.png",       "mascot4.png",     FusionGroupBoxPicture,
};

}  // namespace kumoza
