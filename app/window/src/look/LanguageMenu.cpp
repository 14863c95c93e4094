#include "window/look/LanguageMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "window/chart/ChartMenu.h"
#include "window/common/MessageBox.h"
#include "window/look/InterfaceLanguage.h"

LanguageMenu::LanguageMenu(QWidget& window, ChartMenu& menu)
    : QObject(&window),
      window_(window),
      action_(menu.AddAction(QString(), QKeySequence(), [this] { Switch(); })) {
  NameTheOtherLanguage();
}

QString LanguageMenu::ChosenMessage() const {
  const bool english = RememberedLanguage() == InterfaceLanguage::English;
  // In the language shown, then in the one chosen, which a reader of only
  // that one can read; once when they are the same.
  const QString shown =
      english ? tr("Интерфейс будет на английском языке со следующего запуска программы.")
              : tr("Интерфейс будет на русском языке со следующего запуска программы.");
  const QString chosen =
      english
          ? QStringLiteral("The interface will be in English from the program's next start.")
          : QString::fromUtf8("Интерфейс будет на русском языке со следующего запуска программы.");
  return shown == chosen ? shown : shown + QStringLiteral("\n\n") + chosen;
}

void LanguageMenu::Switch() {
  RememberLanguage(RememberedLanguage() == InterfaceLanguage::English ? InterfaceLanguage::Russian
                                                                      : InterfaceLanguage::English);
  NameTheOtherLanguage();
  ShowMessageBox(&window_, ChosenMessage(), QMessageBox::Information);
}

void LanguageMenu::NameTheOtherLanguage() {
  // Each language by its own name, which its reader finds in either interface.
  action_->setText(RememberedLanguage() == InterfaceLanguage::English ? tr("Язык: русский")
                                                                      : tr("Язык: English"));
}
