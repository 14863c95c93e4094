#pragma once

class QTranslator;

// Qt's own texts (the file dialogs, the edit fields' context menu, the
// standard buttons) in Russian, the interface's source language: loads Qt's
// translation of them (qtbase_ru from Qt's translations folder, the Debian
// package qt6-translations-l10n) and installs it into the application, which
// owns it. Returns it, or null when there is no such file. The English
// interface needs none: Qt's own texts are English.
QTranslator* InstallQtTranslation();
