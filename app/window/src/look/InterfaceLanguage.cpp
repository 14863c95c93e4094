/*
 * Remembers the interface's language and installs the translation for it. Russian is the language
 * of the source texts and needs no translator, while English is one loaded from the resources.
 * Which language is shown follows from installedEnglish alone, so deleting that translator is what
 * brings Russian back.
 */
#include "window/look/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <QTranslator>
#include <stdexcept>
#include <string>

#include "experiment/InterfaceText.h"
#include "window/common/UserLocale.h"

namespace {

constexpr const char* kEnglishCode = "en";
constexpr const char* kRussianCode = "ru";

// The program's English texts, built from translations/euler_en.ts.
constexpr const char* kEnglishTranslation = ":/i18n/euler_en.qm";

// The English translation while it is installed; deleting it uninstalls it.
QPointer<QTranslator> installedEnglish;

std::string TranslatedText(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace

InterfaceLanguage RememberedLanguage() {
  // A missing or unknown value counts as Russian.
  return QSettings().value(QLatin1String(kLanguageKey)).toString() == QLatin1String(kEnglishCode)
             ? InterfaceLanguage::English
             : InterfaceLanguage::Russian;
}

void RememberLanguage(InterfaceLanguage language) {
  QSettings().setValue(
      QLatin1String(kLanguageKey),
      QLatin1String(language == InterfaceLanguage::English ? kEnglishCode : kRussianCode));
}

QTranslator* InstallInterfaceTranslation(InterfaceLanguage language) {
  // Set before the early return, so these texts go through Qt in Russian too, where translate()
  // returns the source text if no translator has it.
  SetInterfaceTranslation(TranslatedText);
  if (language == InterfaceLanguage::Russian) return nullptr;
  auto* translator = new QTranslator(QCoreApplication::instance());
  // On failure the translator is deleted before the throw, and installedEnglish keeps its earlier
  // value.
  if (!translator->load(QString::fromLatin1(kEnglishTranslation))) {
    delete translator;
    throw std::logic_error(std::string("the program's translation ") + kEnglishTranslation +
                           " is not among its resources");
  }
  QCoreApplication::installTranslator(translator);
  installedEnglish = translator;
  return translator;
}

QLocale LocaleOfTexts(InterfaceLanguage language) {
  // The language follows the texts but the territory follows the numbers: English texts with a
  // German numbers locale ask for English as used in Germany.
  return QLocale(language == InterfaceLanguage::English ? QLocale::English : QLocale::Russian,
                 NumbersLocale().territory());
}

InterfaceLanguage ShownLanguage() {
  return installedEnglish.isNull() ? InterfaceLanguage::Russian : InterfaceLanguage::English;
}
