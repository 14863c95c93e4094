// The keys of the main window and of the windows it opens, pressed as the
// window system delivers them (to the focused control, after the shortcuts
// have had their say), whatever has the focus.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest/QtTest>
#include <map>
#include <set>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartPicture.h"

namespace {

// The text of an SVG file's title element.
QString SvgTitle(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QXmlStreamReader xml(&file);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("title"))
      return xml.readElementText();
  return {};
}

// The controls of `window` that Tab reaches, in the order it reaches them,
// from the one that has the focus.
QList<QWidget*> TabChain(QWidget& window) {
  QList<QWidget*> chain;
  for (int i = 0; i < 40; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || chain.contains(focus)) break;
    chain << focus;
    Press(window, Qt::Key_Tab);
  }
  return chain;
}

// The buttons of a window, not those within its tables (the corner button).
QList<QAbstractButton*> Buttons(const QWidget& window) {
  QList<QAbstractButton*> buttons;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    bool inTable = false;
    for (QWidget* w = button->parentWidget(); w != nullptr && w != &window; w = w->parentWidget())
      inTable = inTable || qobject_cast<QAbstractItemView*>(w) != nullptr;
    if (!inTable && button->isVisible()) buttons << button;
  }
  return buttons;
}

QTableView* TableOf(const QWidget& window) {
  for (QTableView* table : window.findChildren<QTableView*>())
    if (table->isVisible()) return table;
  return nullptr;
}

// A field as desktops with the X11 keyboard scheme (GNOME, KDE) have it: a
// line edit there keeps Ctrl+E from the shortcuts (its ShortcutOverride) for
// "end of line". The offscreen platform has the Windows scheme, without it.
class X11SchemeField : public QLineEdit {
 public:
  explicit X11SchemeField(QWidget* parent) : QLineEdit(QStringLiteral("100"), parent) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && IsEndOfLine(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QLineEdit::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (IsEndOfLine(*event)) return end(false);
    QLineEdit::keyPressEvent(event);
  }

 private:
  static bool IsEndOfLine(const QKeyEvent& key) {
    return key.keyCombination() == (Qt::CTRL | Qt::Key_E);
  }
};

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  ViewWindow* Open(std::size_t w) { return OpenByKey(*form, w); }

  // The main window's controls of every kind, the three fields first.
  QList<QWidget*> MainWindowControls() const {
    return {form->Edit1,     form->Edit2,     form->Edit3,  form->Button1,
            form->CheckBox1, form->CheckBox7, form->Chart1, form->Button2};
  }

 private slots:
  void init() {
    form = ShownForm();
    RunWithSteps(*form, "100");
  }

  void cleanup() { form.reset(); }

  // Every shortcut the README lists works in the main window whatever has
  // the focus; a field keeps none of them (a line edit takes Ctrl+E as "end
  // of line" unless told otherwise).
  void everyShortcutWorksWhateverHasTheFocus_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opens");  // the own window it opens, or -1
    QTest::newRow("Ctrl+S") << (Qt::CTRL | Qt::Key_S).toCombined() << -1;
    QTest::newRow("Ctrl+Shift+C") << (Qt::CTRL | Qt::SHIFT | Qt::Key_C).toCombined() << -1;
    QTest::newRow("Ctrl+E") << (Qt::CTRL | Qt::Key_E).toCombined() << -1;
    QTest::newRow("Ctrl+R") << (Qt::CTRL | Qt::Key_R).toCombined() << -1;
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w)
      QTest::newRow(kOwnWindows[w].name) << kOwnWindows[w].key.toCombined() << int(w);
  }

  void everyShortcutWorksWhateverHasTheFocus() {
    QFETCH(int, key);
    QFETCH(int, opens);
    const QKeyCombination combination = QKeyCombination::fromCombined(key);
    for (QWidget* control : MainWindowControls()) {
      const QByteArray name =
          control->metaObject()->className() + QByteArray(" ") + control->accessibleName().toUtf8();
      QVERIFY(Activate(*form));
      control->setFocus(Qt::OtherFocusReason);
      QCOMPARE(QApplication::focusWidget(), control);
      auto* edit = qobject_cast<QLineEdit*>(control);
      if (edit != nullptr) edit->setCursorPosition(0);
      if (opens >= 0) {
        Press(*form, combination);
        ViewWindow* window = kOwnWindows[opens].made();
        QVERIFY2(window != nullptr && window->isVisible(), name.constData());
        window->close();
      } else if (combination.key() == Qt::Key_C) {
        QGuiApplication::clipboard()->clear();
        Press(*form, combination);
        QVERIFY2(!QGuiApplication::clipboard()->image().isNull(), name.constData());
      } else {
        const FileDialogAnswer cancel({}, {});
        Press(*form, combination);
        QVERIFY2(cancel.answered, name.constData());
      }
      if (edit != nullptr) QCOMPARE(edit->cursorPosition(), 0);
    }
  }

  // A field that would keep Ctrl+E for itself gets it only while there is
  // nothing to save, before a run.
  void aFieldKeepsNoShortcutOfTheProgram() {
    const auto check = [this](bool saves) {
      auto* field = new X11SchemeField(form.get());  // where the main window's fields are
      field->setGeometry(form->Edit1->geometry());
      field->show();
      field->raise();
      QVERIFY(Activate(*form));
      field->setFocus(Qt::OtherFocusReason);
      QCOMPARE(QApplication::focusWidget(), field);
      field->setCursorPosition(0);
      const FileDialogAnswer cancel({}, {});
      Press(*form, Qt::CTRL | Qt::Key_E);
      QCOMPARE(cancel.answered, saves);
      QCOMPARE(field->cursorPosition(), saves ? 0 : field->text().size());
    };
    check(true);
    form = ShownForm();  // nothing to save yet
    check(false);
  }

  // F2 to F5, Ctrl+T, Ctrl+E and Ctrl+R work in every view as in the main
  // window;
  // Ctrl+S saves and Ctrl+Shift+C copies the picture of the chart of the
  // window they are pressed in, the main one where the window has none.
  void theKeysWorkFromEveryView_data() { AddOwnWindowRows(); }
  void theKeysWorkFromEveryView() {
    QFETCH(int, window);
    ViewWindow* from = Open(window);
    QVERIFY(from != nullptr);
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w) {
      ViewWindow* opened = OpenByKey(*from, w);
      QVERIFY2(opened != nullptr, kOwnWindows[w].name);
      QTRY_COMPARE(QApplication::activeWindow(), opened);
      if (opened != from) opened->close();
    }
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_E, Qt::CTRL | Qt::Key_R}) {
      const FileDialogAnswer cancel({}, {});
      QVERIFY(Activate(*from));
      Press(*from, key);
      QVERIFY2(cancel.answered, qPrintable(QKeySequence(key).toString()));
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("chart.svg");
    const FileDialogAnswer answer(path, ChartExport::kSvgFilter);
    QVERIFY(Activate(*from));
    Press(*from, Qt::CTRL | Qt::Key_S);
    QVERIFY(answer.answered);
    const ChartPicture* own = from->ExportablePicture();
    QCOMPARE(own != nullptr, window == 1 || window == 2);  // F3 and F4 have charts
    const QString expected = (own != nullptr ? &own->View() : form->Chart1)->chart()->title();
    QCOMPARE(SvgTitle(path), expected);
    const ChartPicture& picture = own != nullptr ? *own : PartOf<ChartPicture>(*form);
    QGuiApplication::clipboard()->clear();
    QVERIFY(Activate(*from));
    Press(*from, Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    const QImage copied = QGuiApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QCOMPARE(copied, picture.Image(1).convertToFormat(copied.format()));
  }

  // Each key has one action in each window, for Qt triggers neither of two.
  // The charts of F3 and F4 show Ctrl+S and Ctrl+Shift+C in their menus
  // without adding them to their windows, and their items save the picture
  // that the key does.
  void everyKeyHasOneActionInEveryWindow() {
    QList<QWidget*> windows{form.get()};
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w) windows << Open(w);
    for (QWidget* window : windows) {
      QVERIFY(window != nullptr);
      QList<QAction*> actions = window->actions();
      for (const QWidget* child : window->findChildren<QWidget*>())
        if (child->window() == window) actions << child->actions();
      std::map<QKeySequence, QString> keys;
      for (const QAction* action : actions) {
        if (action->shortcut().isEmpty()) continue;
        const auto [it, first] = keys.emplace(action->shortcut(), action->text());
        QVERIFY2(first, qPrintable(window->windowTitle() + ": " + action->text() + ", " +
                                   it->second + " on " + action->shortcut().toString()));
      }
      const auto* view = qobject_cast<ViewWindow*>(window);
      ChartPicture* own = view != nullptr ? view->ExportablePicture() : nullptr;
      if (own == nullptr) continue;
      QVERIFY(!actions.contains(own->SaveAction()) && !actions.contains(own->CopyAction()));
      QTemporaryDir folder;
      QVERIFY(folder.isValid());
      const QString path = folder.filePath("chart.svg");
      const FileDialogAnswer answer(path, ChartExport::kSvgFilter);
      QVERIFY(Activate(*window));
      own->SaveAction()->trigger();  // as the item of the chart's menu
      QVERIFY(answer.answered);
      QCOMPARE(SvgTitle(path), own->View().chart()->title());
    }
  }

  // Tab and Shift+Tab leave a table for the window's other controls (if it
  // has any) without moving between its cells; the arrows move between them.
  void tabLeavesTheTables_data() {
    QTest::addColumn<int>("window");
    for (const int w : {0, 2, 3, 4}) QTest::newRow(kOwnWindows[w].name) << w;
  }

  void tabLeavesTheTables() {
    QFETCH(int, window);
    ViewWindow* view = Open(window);
    QVERIFY(view != nullptr);
    QTableView* table = TableOf(*view);
    QVERIFY(table != nullptr);
    QVERIFY(!table->tabKeyNavigation());
    table->setFocus(Qt::OtherFocusReason);
    const QModelIndex first = table->model()->index(0, 0);
    table->setCurrentIndex(first);
    bool othersTakeTheFocus = false;
    for (const QWidget* w : view->findChildren<QWidget*>())
      othersTakeTheFocus = othersTakeTheFocus || (w != table && w->isVisible() && w->isEnabled() &&
                                                  w->focusPolicy() & Qt::TabFocus);
    Press(*view, Qt::Key_Tab);
    QCOMPARE(table->currentIndex(), first);
    QCOMPARE(QApplication::focusWidget() != table, othersTakeTheFocus);
    Press(*view, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), table);
    QCOMPARE(table->currentIndex(), first);
    Press(*view, Qt::Key_Right);
    Press(*view, Qt::Key_Down);
    QCOMPARE(table->currentIndex(), table->model()->index(1, 1));
  }

  // Each button of a window has a mnemonic of its own, which presses it, and
  // Tab reaches it.
  void everyButtonHasAMnemonicAndTabReachesIt_data() { AddOwnWindowRows(); }
  void everyButtonHasAMnemonicAndTabReachesIt() {
    QFETCH(int, window);
    ViewWindow* view = Open(window);
    QVERIFY(view != nullptr);
    const QList<QWidget*> chain = TabChain(*view);
    std::set<int> mnemonics;
    for (QAbstractButton* button : Buttons(*view)) {
      const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
      QVERIFY2(!mnemonic.isEmpty(), qPrintable(button->text()));
      QVERIFY2(mnemonics.insert(mnemonic[0].toCombined()).second, qPrintable(button->text()));
      QVERIFY2(chain.contains(button), qPrintable(button->text()));
      QSignalSpy clicked(button, &QAbstractButton::clicked);
      const FileDialogAnswer cancel({}, {});  // for a button that asks for a file
      QVERIFY(Activate(*view));
      Press(*view, mnemonic[0]);
      QTRY_COMPARE(clicked.count(), 1);  // a mnemonic's click shows for a moment first
      // "Пересчитать" starts a study on a thread of its own, under a progress
      // dialog that takes the keys until it ends.
      if (const auto* convergence = qobject_cast<const ConvergenceView*>(view))
        QTRY_VERIFY_WITH_TIMEOUT(!convergence->StudyUnderWay(), 60000);
    }
  }

  // Esc closes the window whichever of its controls has the focus.
  void escClosesEveryView_data() { AddOwnWindowRows(); }
  void escClosesEveryView() {
    QFETCH(int, window);
    ViewWindow* view = Open(window);
    QVERIFY(view != nullptr);
    QList<QWidget*> chain = TabChain(*view);
    if (chain.isEmpty()) chain << view;  // no control takes the focus
    for (QWidget* control : chain) {
      QVERIFY(Open(window) == view);
      control->setFocus(Qt::OtherFocusReason);
      QCOMPARE(QApplication::focusWidget(), control);
      Press(*view, Qt::Key_Escape);
      QVERIFY2(!view->isVisible(), control->metaObject()->className());
    }
  }
};

QObject* NewKeyboardTest() { return new KeyboardTest; }

#include "KeyboardTest.moc"
