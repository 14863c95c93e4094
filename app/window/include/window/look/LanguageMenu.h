#pragma once

#include <QObject>
#include <QString>

class ChartMenu;
class QAction;
class QWidget;

// "Язык: English" (or "Язык: русский") in the chart's menu: chooses the other
// language for the interface, which the settings remember and the program
// installs at its next start, and says so in a message box, in the language
// shown and in the one chosen.
class LanguageMenu : public QObject {
  Q_OBJECT

 public:
  // Its message box shows over `window`, the main one.
  LanguageMenu(QWidget& window, ChartMenu& menu);

  // The message box's text after choosing the language remembered now.
  QString ChosenMessage() const;

 private:
  void Switch();
  void NameTheOtherLanguage();

  QWidget& window_;
  QAction* action_;
};
