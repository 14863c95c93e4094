// What a person types is shown as typed, never interpreted: markup typed into
// any field of any window (the main window's, the views', every field found
// in them) and entered comes back, in a label or a message box, as its
// characters and not as bold text, an image or a link.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTextDocument>
#include <QtTest/QtTest>
#include <vector>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "window/look/HelpWindow.h"

namespace {

const QString kMarkup = QStringLiteral("<b>bold</b> <img src=x> <a href=\"http://e\">link</a>");

// Whether `text`, shown in `format`, would be read as markup that holds what
// was typed: rendered bold, as an image or as a link.
bool RendersTyped(const QString& text, Qt::TextFormat format) {
  const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
  return rich &&
         (text.contains(QLatin1String("<b>bold</b>")) ||
          text.contains(QLatin1String("<img src=x>")) || text.contains(QLatin1String("<a href=")));
}

// Every label on the screen, in any window, that renders what was typed.
QStringList LabelsRenderingTyped() {
  QStringList found;
  for (QWidget* widget : QApplication::allWidgets()) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label == nullptr || !label->isVisible()) continue;
    if (RendersTyped(label->text(), label->textFormat()))
      found << label->window()->windowTitle() + ": " + label->text();
  }
  return found;
}

// Whether the typed text shows as typed, as its characters, in a visible
// label.
bool ALabelShowsTyped() {
  for (QWidget* widget : QApplication::allWidgets()) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    if (label != nullptr && label->isVisible() && label->text().contains(kMarkup) &&
        !RendersTyped(label->text(), label->textFormat()))
      return true;
  }
  return false;
}

// The windows to type into: the main one, those of kOwnWindows by their
// keys, and the guide.
enum Window : int { kMain, kOwn, kGuide };

}  // namespace

class TypedTextTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  // The window of the row, shown and active; null when it did not open.
  QWidget* Open(int kind, int own) {
    switch (kind) {
      case kMain:
        return Activate(*form) ? form.get() : nullptr;
      case kOwn:
        return OpenByKey(*form, own);
      case kGuide:
        if (!Activate(*form)) return nullptr;
        Press(*form, Qt::Key_F1);
        for (QWidget* window : QApplication::topLevelWidgets())
          if (qobject_cast<HelpWindow*>(window) != nullptr && window->isVisible())
            return QTest::qWaitForWindowExposed(window) ? window : nullptr;
        return nullptr;
    }
    return nullptr;
  }

 private slots:
  void init() {
    QSettings().clear();
    form = ShownForm();
    RunWithSteps(*form, "100");  // the views have a run to show
  }

  void cleanup() { form.reset(); }

  // Each field of the window is given the markup and Return, once with the
  // window's check boxes as they are and once with each of them the other
  // way (a field may be read in one state only: K without the tolerance
  // rule, Eps with it). Nothing may render the markup: no label of any
  // window, no message box; where the window echoes the text it shows its
  // characters. `echoed` is how many of the window's fields must have had
  // their text shown back, in a label or a box, at least once, so that the
  // test sees the text it looks for; `fields` how many fields it has at
  // least, so that the walk finds them.
  void markupTypedAnywhereIsShownAsTyped_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("own");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("echoed");
    QTest::newRow("Главное окно") << int(kMain) << -1 << 3 << 3;
    for (std::size_t w = 0; w < kOwnWindows.size(); ++w) {
      // F4's N0 is the views' one field; the others have none yet.
      const bool convergence = std::string(kOwnWindows[w].name).rfind("Сходимость", 0) == 0;
      QTest::newRow(kOwnWindows[w].name)
          << int(kOwn) << int(w) << (convergence ? 1 : 0) << (convergence ? 1 : 0);
    }
    QTest::newRow("Справка F1") << int(kGuide) << -1 << 0 << 0;
  }
  void markupTypedAnywhereIsShownAsTyped() {
    QFETCH(int, kind);
    QFETCH(int, own);
    QFETCH(int, fields);
    QFETCH(int, echoed);
    QWidget* window = Open(kind, own);
    QVERIFY(window != nullptr);

    std::vector<QLineEdit*> edits;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
      if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) edits.push_back(edit);
    qInfo("%d fields", int(edits.size()));
    QVERIFY(int(edits.size()) >= fields);
    const QList<QCheckBox*> boxes = window->findChildren<QCheckBox*>();

    int shownBack = 0;
    for (std::size_t e = 0; e < edits.size(); ++e) {
      QLineEdit* edit = edits[e];
      const QString before = edit->text();
      const QString where = QString("field %1 (%2)").arg(e + 1).arg(edit->accessibleName());
      bool echoedHere = false;
      for (const bool toggled : {false, true}) {
        // setChecked, not a click: a curve's box runs again when clicked.
        if (toggled)
          for (QCheckBox* box : boxes) box->setChecked(!box->isChecked());
        MessageBoxCloser closer(*form);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, kMarkup);
        QCOMPARE(edit->text(), kMarkup);
        QTest::keyClick(edit, Qt::Key_Return);
        // The study of a new N0 runs on a thread of its own.
        if (const auto* view = qobject_cast<const ConvergenceView*>(window))
          QVERIFY(QTest::qWaitFor([view] { return !view->StudyUnderWay(); }, 60000));
        QCoreApplication::sendPostedEvents();

        for (const ShownBox& box : closer.boxes) {
          QVERIFY2(!RendersTyped(box.text, box.textFormat), qPrintable(where + ": " + box.text));
          if (box.text.contains(kMarkup)) echoedHere = true;
        }
        const QStringList rendering = LabelsRenderingTyped();
        QVERIFY2(rendering.isEmpty(), qPrintable(where + ": " + rendering.join(" | ")));
        if (ALabelShowsTyped()) echoedHere = true;
        if (toggled)
          for (QCheckBox* box : boxes) box->setChecked(!box->isChecked());
      }
      if (echoedHere) ++shownBack;
      edit->setText(before);
    }
    QVERIFY2(shownBack >= echoed,
             qPrintable(
                 QString("%1 of the fields' texts shown back, not %2").arg(shownBack).arg(echoed)));
  }
};

QObject* NewTypedTextTest() { return new TypedTextTest; }

#include "TypedTextTest.moc"
