#pragma once

class QApplication;
class QTranslator;

namespace kumoza {

// Prepares the application object for the windows: the Fusion style, the
// Gothic face of ui/looks/Faces.h as the default, and Qt's Japanese
// translations, so that the standard buttons and dialogs speak Japanese; the
// organisation and application names under which a default-constructed
// QSettings keeps the program's settings.
void PrepareApplication(QApplication& application);

// Loads Qt's own Japanese texts (qtbase_ja.qm) into `translator`: the copy
// built into the program (the Windows build carries it as a resource), else
// the one of the Qt installation (Debian's qt6-translations-l10n). False when
// neither is there.
bool LoadQtTranslation(QTranslator& translator);

}  // namespace kumoza
