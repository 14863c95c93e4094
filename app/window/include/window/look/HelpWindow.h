#pragma once

#include <QRect>
#include <QUrl>
#include <QWidget>

class ChartMenu;
class QEvent;
class QTextBrowser;

// "Справка": the user's guide to the problem, the two methods' formulas, the
// messages, captions, views, keys and menu items, read from the program's
// resources into a text browser, whose links go to the guide's sections, with
// the presets listed from their table in the interface's language. An
// ordinary window of its own, not tied to the main one (it stays apart and may
// lie behind it), closed with the main window; Esc closes it. Its texts and
// its guide follow the interface's language when that changes, and it
// presents while the main window does: its text larger by the screen's
// presentation scale, the window as large as the screen allows for reading
// it, back to its size and place when the presentation ends.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  HelpWindow();

  // The guide in the interface's language: the translation of the Russian
  // guide's address names the file of that language.
  static QUrl GuideSource();
  // Puts "Справка…" (F1, working in every window that shares the menu's keys)
  // into the chart's menu. The window is made when it is first opened and
  // goes with the menu, that is with the main window, whose keys it shares.
  static void AddTo(ChartMenu& menu, QWidget& mainWindow);

  // Shows the window in front; the first time at a size that fits the
  // available area of the screen `near` is on, centred there.
  void Open(const QWidget& near);
  void SetPresentation(bool on);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ShowTexts();
  void FitToScreenOf(const QWidget& near);

  QTextBrowser* browser_;
  bool placed_ = false;
  bool presents_ = false;
  // Where the window was before a presentation grew it, frame included;
  // empty otherwise.
  QRect unpresentedPlace_;
};
