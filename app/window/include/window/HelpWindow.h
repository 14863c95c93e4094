#pragma once

#include <QString>
#include <QWidget>

class ChartMenu;
class QTextBrowser;

// "Справка": the user's guide to the problem, the two methods' formulas, the
// messages, captions, views, keys and menu items, read from the program's
// resources into a text browser. An ordinary window of its own, not tied to
// the main one (it stays apart and may lie behind it); Esc closes it.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(const QString& language);

  // The guide's resource for an interface language ("ru", "en"), or the
  // Russian one when there is none for that language.
  static QString GuideResource(const QString& language);
  // Puts "Справка…" (F1) into the chart's menu. The window is made when it is
  // first opened and goes with the menu, that is with the main window.
  static void AddTo(ChartMenu& menu, QWidget& mainWindow);

  // Shows the guide in `language`, from its start.
  void ShowGuide(const QString& language);
  // Shows the window in front; the first time at a size that fits the
  // available area of the screen `near` is on, centred there.
  void Open(const QWidget& near);
  QTextBrowser* Browser() const { return browser_; }

 private:
  void FitToScreenOf(const QWidget& near);

  QTextBrowser* browser_;
  bool placed_ = false;
};
