#pragma once

// Room look/: the interface's language, the guide (F1) and the presentation mode (F11).

#include <QLocale>
#include <QString>

class QTranslator;

// The language of the window's texts. Russian is the source language and the
// default in every locale; English is a choice the settings remember.
enum class InterfaceLanguage { Russian, English };

// The setting that chooses it: "ru" or "en". None, or any other value, is
// Russian.
inline constexpr const char* kLanguageKey = "language";

InterfaceLanguage RememberedLanguage();
void RememberLanguage(InterfaceLanguage language);

// The window's texts in `language`, those the experiment layer writes
// included: installs the program's translation into the application, which
// owns it, and has the experiment layer translate through it. Done at start,
// before any widget is made. Returns the translation, or null for Russian,
// which needs none. A translation that cannot be loaded is a fault of the
// build (it is among the program's resources), thrown as std::logic_error.
QTranslator* InstallInterfaceTranslation(InterfaceLanguage language);

// The locale of Qt's own texts in `language` (TextsLocale): the language as
// Qt writes it in the territory of the user's numbers where it has them
// there (English in Germany), elsewhere as it writes it at home.
QLocale LocaleOfTexts(InterfaceLanguage language);

// The language the window's texts are in now: English while the translation
// installed above is, else Russian.
InterfaceLanguage ShownLanguage();
