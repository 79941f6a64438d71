#pragma once

// Every message the windows show to the teacher, in one place: one function
// per message, named after when it is shown. Texts that come from the core
// (file errors, check results) are made there (core/Messages.h) and only
// shown here.

#include <QString>

#include "ui/Text.h"

namespace kumoza::messages {

// The main window and its pages.

// Grids and controls.

// Dialogs and the preview.

}  // namespace kumoza::messages
