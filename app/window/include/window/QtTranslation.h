#pragma once

#include <QLocale>

class QTranslator;

// The language of the window's own texts; Russian, the only one for now.
constexpr QLocale::Language kInterfaceLanguage = QLocale::Russian;

// Qt's own texts (the file dialogs, the edit fields' context menu, the
// standard buttons) in the interface's language: loads Qt's translation of
// them (qtbase_ru from Qt's translations folder, the Debian package
// qt6-translations-l10n) and installs it into the application, which owns it.
// Returns it, or null when there is no such file.
QTranslator* InstallQtTranslation();
