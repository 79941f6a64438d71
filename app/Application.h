#pragma once

class QApplication;

namespace kumoza {

// Prepares the application object for the windows: the Fusion style, the
// Gothic face of ui/looks/Faces.h as the default, and Qt's Japanese
// translations, so that the standard buttons and dialogs speak Japanese; the
// organisation and application names under which a default-constructed
// QSettings keeps the program's settings.
void PrepareApplication(QApplication& application);

}  // namespace kumoza
