#pragma once

// The style of every window: Fusion, with the pictures of the buttons that
// appear only when a menu bar or tool bar runs out of room read when first
// drawn, not when the bar is made (reading them costs the start-up the
// picture decoders).

class QStyle;

namespace kumoza {

QStyle* MakeApplicationStyle();

}  // namespace kumoza
