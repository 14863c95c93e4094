#pragma once

#include <QObject>
#include <QString>

class ChartMenu;
class QAction;
class TForm1;

// "Язык: English" (or "Язык: русский") in the chart's menu: chooses the other
// language for the interface, which the settings remember and the program
// installs at its next start, and says so in a message box, in the language
// shown and in the one chosen.
class LanguageMenu : public QObject {
  Q_OBJECT

 public:
  LanguageMenu(TForm1& form, ChartMenu& menu);

  // The message box's text after choosing the language remembered now.
  QString ChosenMessage() const;

 private:
  void Switch();
  void NameTheOtherLanguage();

  TForm1& form_;
  QAction* action_;
};
