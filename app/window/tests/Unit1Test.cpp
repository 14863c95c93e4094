// The main window driven as a person uses it: real widgets, offscreen, clicks
// and keys through Qt Test, each message box read and closed as it appears.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest/QtTest>
#include <array>
#include <memory>

#include "WindowTests.h"
#include "window/Unit1.h"

namespace {

// A copy of what a message box showed, taken before OK closes it, so a test can read it after the
// box is gone. CloseShownBox fills it by position, so a new or moved field must be changed there
// too.
struct ShownBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  std::array<qsizetype, 6> seriesCounts;  // what the chart held while the box was up
  // True when any override cursor was set while the box was up, whatever its shape.
  bool waitCursor;
  Qt::TextFormat textFormat;
  QSize size;
};

// The index order ties the tests together: seriesCounts, titles, colours and the expected counts
// all follow it. Index 1 is Series2, which goes with CheckBox2, and index 4 is Series5, which goes
// with CheckBox5.
std::array<QLineSeries*, 6> AllSeries(const TForm1& f) {
  return {f.Series1, f.Series2, f.Series3, f.Series4, f.Series5, f.Series6};
}

std::array<qsizetype, 6> SeriesCounts(const TForm1& f) {
  std::array<qsizetype, 6> counts{};
  const auto series = AllSeries(f);
  for (std::size_t i = 0; i < series.size(); ++i) counts[i] = series[i]->count();
  return counts;
}

// Closes every modal message box with its OK button, noting what it said.
class MessageBoxCloser : public QObject {
 public:
  // A modal box runs its own event loop inside the click that opened it, so the test function is
  // stuck until somebody closes the box. The timer goes on firing in that loop, every 5 ms, and
  // does the closing. A closer must therefore exist before the first click that can open a box.
  explicit MessageBoxCloser(const TForm1& form) : form_(form) {
    connect(&timer_, &QTimer::timeout, this, &MessageBoxCloser::CloseShownBox);
    timer_.start(5);
  }

  // In the order the boxes appeared. Tests clear it between two runs so that the second run is
  // judged on its own boxes.
  QList<ShownBox> boxes;

  QStringList Texts() const {
    QStringList texts;
    for (const ShownBox& b : boxes) texts << b.text;
    return texts;
  }

 private:
  // Runs on every tick and does nothing unless the active modal widget is a visible message box.
  // The notes are taken first, because the click on OK ends the box and lets the run go on.
  void CloseShownBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    boxes.append({box->windowTitle(), box->text(), box->icon(), SeriesCounts(form_),
                  QApplication::overrideCursor() != nullptr, box->textFormat(), box->size()});
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  }

  // Held by reference, so a closer must not outlive its form. As a local of the test function it
  // is gone before cleanup() destroys the window.
  const TForm1& form_;
  QTimer timer_;
};

// The four result messages of a run with N = 100, in order of appearance. They are compared as
// whole texts, so every digit and the decimal comma count.
const QStringList kDefaultMessages{"0,667392062399073", "0,222166887141359", "0,667028773378216",
                                   "0,222194431119395"};
// N = 100 steps from x = 1 to x = 2 give 100 + 1 = 101 points a curve, both ends included.
constexpr std::array<qsizetype, 6> kAllDrawn{101, 101, 101, 101, 101, 101};

}  // namespace

// Each test gets a freshly built window, so no typed text, ticked box or drawn curve passes from
// one test to the next.
class Unit1Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

 private slots:
  // The default locale reaches only QLocale objects made after it is set, so this comes before
  // init() builds the first window. The tests type and expect decimal commas.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

  // Waits until the window is exposed, so that the clicks, keys and focus checks act on a window
  // that is really on screen. If the wait fails, Qt Test does not run the test function.
  void init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

  void cleanup() { form.reset(); }

  void startsIdleWithTheInitialValues() {
    MessageBoxCloser closer(*form);
    // Ten ticks of the closer's 5 ms timer, enough for a box opened at start-up to be noted.
    QTest::qWait(50);
    QCOMPARE(closer.boxes.size(), 0);  // no run at start-up
    QCOMPARE(form->windowTitle(), QString("Form1"));
    QCOMPARE(form->Edit1->text(), QString("100"));
    QCOMPARE(form->Edit2->text(), QString("50"));
    QCOMPARE(form->Edit3->text(), QString("0,01"));
    for (QCheckBox* box : {form->CheckBox1, form->CheckBox2, form->CheckBox3, form->CheckBox4,
                           form->CheckBox5, form->CheckBox6, form->CheckBox7})
      QVERIFY(box->isChecked());
    QVERIFY(form->Label2->text().isEmpty());
    QVERIFY(form->Label3->text().isEmpty());
    // Empty braces make six zeros: no curve has a point yet.
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{}));
    QCOMPARE(form->Chart1->chart()->title(), QString("Графики"));
    const QStringList titles{"Y", "Z", "Y точное", "Z точное", "Y неявное", "Z неявное"};
    const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 128, 0),   QColor(255, 255, 0),
                                QColor(0, 0, 255), QColor(255, 128, 0), QColor(0, 0, 0)};
    const auto series = AllSeries(*form);
    QCOMPARE(form->Chart1->chart()->series().size(), 6);
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(form->Chart1->chart()->series()[i], series[i]);
      QCOMPARE(series[i]->name(), titles[i]);
      QCOMPARE(series[i]->pen().color(), colours[i]);
      QCOMPARE(series[i]->pen().width(), 3);
    }
    QCOMPARE(form->Chart1->chart()->legend()->alignment(), Qt::AlignRight);
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
  }

  void tabOrderFollowsTheDesign() {
    // Edit1 comes last because the walk starts there, where the focus is at start-up. The
    // thirteenth Tab returns to it, which shows that the order is a closed ring with no other
    // stop.
    const QList<QWidget*> expected{
        form->Button1,   form->Chart1,    form->CheckBox1, form->CheckBox2, form->CheckBox3,
        form->CheckBox4, form->CheckBox5, form->CheckBox6, form->Button2,   form->Edit2,
        form->Edit3,     form->CheckBox7, form->Edit1};
    for (QWidget* next : expected) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
  }

  void defaultRunFillsTheChartBeforeTheFirstMessage() {
    MessageBoxCloser closer(*form);
    Click(form->Button1);
    QCOMPARE(closer.Texts(), kDefaultMessages);
    for (const ShownBox& box : closer.boxes) {
      QCOMPARE(box.title, QString("Project1"));
      QCOMPARE(box.icon, QMessageBox::NoIcon);
      // Counted while each box was open, the first included, so this proves that the drawing was
      // finished before any message.
      QCOMPARE(box.seriesCounts, kAllDrawn);
      QVERIFY(!box.waitCursor);
    }
    // CheckBox7 is on, so the run goes to the tolerance and overwrites the 50 with the iterations
    // it took: one for Eps = 0,01.
    QCOMPARE(form->Edit2->text(), QString("1"));
    QCOMPARE(form->Label2->text(), QString("Е = 0,0003633"));
    QCOMPARE(form->Label3->text(), QString("Е = 0,0003593"));
    QVERIFY(form->Label2->width() > 7);  // the caption grew to fit
    for (QLineSeries* s : AllSeries(*form)) {
      QCOMPARE(s->at(0).x(), 1.0);
      QCOMPARE(s->at(100).x(), 2.0);
    }
    QCOMPARE(form->Series1->at(0).y(), 0.5);
    QCOMPARE(form->Series2->at(0).y(), 0.25);
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void axesFollowThePointsOfEachRun() {
    MessageBoxCloser closer(*form);
    Click(form->Button1);
    // The axis pointers are fetched once and read again after three more runs, so this test also
    // relies on the window keeping the same axis objects.
    auto* x = qobject_cast<QValueAxis*>(form->Chart1->chart()->axes(Qt::Horizontal).first());
    auto* y = qobject_cast<QValueAxis*>(form->Chart1->chart()->axes(Qt::Vertical).first());
    QCOMPARE(x->min(), 1.0);
    QCOMPARE(x->max(), 2.0);
    // The bounds are loose to leave room for a margin or rounding. The axis must reach past the
    // extreme results, 0,22217 and 0,66739, but not far past them.
    QVERIFY(y->min() <= 0.2221 && y->min() > 0.1);
    QVERIFY(y->max() >= 0.6674 && y->max() < 0.8);
    // Only the Y curves left: the vertical axis shrinks to them.
    Click(form->CheckBox2);
    Click(form->CheckBox4);
    Click(form->CheckBox6);
    // With the Z curves gone the lowest point left is the start of Y at 0.5, so the axis may begin
    // a little below it but no longer near 0.22.
    QVERIFY(y->min() >= 0.4 && y->min() <= 0.5);
  }

  void uncheckingACurveRerunsWithoutIt() {
    MessageBoxCloser closer(*form);
    Click(form->Button1);
    closer.boxes.clear();
    Click(form->CheckBox2);
    QVERIFY(!form->CheckBox2->isChecked());
    // The messages stay the same four: hiding a curve empties its series but does not change the
    // results reported.
    QCOMPARE(closer.Texts(), kDefaultMessages);
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{101, 0, 101, 101, 101, 101}));
  }

  void spaceOnACurveBoxTogglesAndRuns() {
    MessageBoxCloser closer(*form);
    form->CheckBox5->setFocus();
    QTest::keyClick(form->CheckBox5, Qt::Key_Space);
    QVERIFY(!form->CheckBox5->isChecked());
    QCOMPARE(closer.Texts(), kDefaultMessages);
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{101, 101, 101, 101, 0, 101}));
  }

  // Unlike the curve boxes, this one starts no run: after two clicks there is no message, no
  // point, and Edit2 still holds its initial 50.
  void stopOnConditionBoxOnlyToggles() {
    MessageBoxCloser closer(*form);
    Click(form->CheckBox7);
    QVERIFY(!form->CheckBox7->isChecked());
    Click(form->CheckBox7);
    QVERIFY(form->CheckBox7->isChecked());
    QTest::qWait(30);
    QCOMPARE(closer.boxes.size(), 0);
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{}));
    QCOMPARE(form->Edit2->text(), QString("50"));
  }

  void fixedCountRun() {
    MessageBoxCloser closer(*form);
    Click(form->CheckBox7);
    // With CheckBox7 off Edit2 is an input. The leading zero shows that the text is read as a
    // number and written back, 050 becoming 50.
    form->Edit2->setText("050");
    Click(form->Button1);
    QCOMPARE(form->Edit2->text(), QString("50"));
    QCOMPARE(form->Label3->text(), QString("Е = 0,0003597"));
  }

  // seriesEmptied tells how far a run gets before it fails. A bad N leaves the earlier curves
  // standing, while a bad Eps or K is reported when they are already cleared. The k column is used
  // only where toTolerance is false; elsewhere Edit2 keeps the 1 written by the good run.
  void errorsShowAnErrorBoxAndLeaveTheWindowUsable_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("toTolerance");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("eps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("seriesEmptied");
    QTest::addColumn<QString>("edit2");

    QTest::newRow("N empty") << "" << true << "50"
                             << "0,01"
                             << "'' is not a valid integer value" << false << "1";
    QTest::newRow("N abc") << "abc" << true << "50"
                           << "0,01"
                           << "'abc' is not a valid integer value" << false << "1";
    // Zero is a valid integer, so it passes the parsing and gets a message of its own, not the
    // range message of the next row.
    QTest::newRow("N zero") << "0" << true << "50"
                            << "0,01"
                            << "Floating point division by zero" << false << "1";
    QTest::newRow("N too large") << "1000001" << true << "50"
                                 << "0,01"
                                 << "N must be from 1 to 1000000" << false << "1";
    QTest::newRow("Eps abc") << "100" << true << "50"
                             << "abc"
                             << "'abc' is not a valid floating point value" << true << "1";
    QTest::newRow("Eps with a point")
        << "100" << true << "50"
        << "0.01"
        << "'0.01' is not a valid floating point value" << true << "1";
    // Well formed but above the largest double, about 1.8e308, so it is an overflow and not an
    // invalid value.
    QTest::newRow("Eps beyond a double") << "100" << true << "50"
                                         << "1e400"
                                         << "Floating point overflow" << true << "1";
    QTest::newRow("Eps zero") << "100" << true << "50"
                              << "0"
                              << "Eps must be greater than 0" << true << "1";
    QTest::newRow("K abc") << "100" << false << "abc"
                           << "0,01"
                           << "'abc' is not a valid integer value" << true << "abc";
  }

  void errorsShowAnErrorBoxAndLeaveTheWindowUsable() {
    QFETCH(QString, n);
    QFETCH(bool, toTolerance);
    QFETCH(QString, k);
    QFETCH(QString, eps);
    QFETCH(QString, message);
    QFETCH(bool, seriesEmptied);
    QFETCH(QString, edit2);

    MessageBoxCloser closer(*form);
    Click(form->Button1);  // a good run first, whose results must survive where the table says
    closer.boxes.clear();

    form->Edit1->setText(n);
    form->Edit3->setText(eps);
    if (!toTolerance) {
      // Turns the box off, so that the run reads the count from Edit2.
      Click(form->CheckBox7);
      form->Edit2->setText(k);
    }
    Click(form->Button1);
    QCOMPARE(closer.boxes.size(), 1);
    QCOMPARE(closer.boxes[0].text, message);
    QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(closer.boxes[0].title, QString("Project1"));
    const std::array<qsizetype, 6> none{};
    QCOMPARE(SeriesCounts(*form), seriesEmptied ? none : kAllDrawn);
    QCOMPARE(form->Edit2->text(), edit2);
    // The captions still show the good run's errors, even in the rows where the curves were
    // cleared.
    QCOMPARE(form->Label2->text(), QString("Е = 0,0003633"));
    QCOMPARE(form->Label3->text(), QString("Е = 0,0003593"));
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Still usable: mend the input and run again.
    closer.boxes.clear();
    form->Edit1->setText("100");
    form->Edit3->setText("0,01");
    // Needed after the K row, where CheckBox7 is still off and Edit2 holds abc. That last run then
    // makes 50 iterations, and its four messages are the same as those of a run to the tolerance.
    form->Edit2->setText("50");
    Click(form->Button1);
    QCOMPARE(closer.Texts(), kDefaultMessages);
    QCOMPARE(SeriesCounts(*form), kAllDrawn);
  }

  // What the user typed is echoed as typed, never read as markup.
  void messageBoxesShowTypedTextAsPlainText_data() {
    QTest::addColumn<QString>("n");
    QTest::newRow("bold") << "<b>1</b>";
    QTest::newRow("huge image") << "<img width=3000 height=3000>";
  }

  void messageBoxesShowTypedTextAsPlainText() {
    QFETCH(QString, n);
    MessageBoxCloser closer(*form);
    form->Edit1->setText(n);
    Click(form->Button1);
    QCOMPARE(closer.boxes.size(), 1);
    QCOMPARE(closer.boxes[0].text, "'" + n + "' is not a valid integer value");
    QCOMPARE(closer.boxes[0].textFormat, Qt::PlainText);
    // Read as markup, the image row would ask for 3000 x 3000 pixels and break these limits, so
    // the size backs up the check of the text format.
    QVERIFY2(closer.boxes[0].size.width() < 700 && closer.boxes[0].size.height() < 300,
             qPrintable(QString("box of %1 x %2")
                            .arg(closer.boxes[0].size.width())
                            .arg(closer.boxes[0].size.height())));
  }

  void unreachedToleranceIsTheLastMessage() {
    MessageBoxCloser closer(*form);
    form->Edit3->setText("1e-300");
    Click(form->Button1);
    // The four results come first and the notice fifth. Edit2 then shows 100, the iteration limit
    // that was used up.
    QCOMPARE(closer.boxes.size(), 5);
    QCOMPARE(closer.boxes[4].text,
             QString("Eps = 1E-300 was not reached in 100 Newton iterations; the last iterates "
                     "were kept"));
    QCOMPARE(form->Edit2->text(), QString("100"));
  }

  void exitButtonClosesBeforeAnyRun() {
    MessageBoxCloser closer(*form);
    Click(form->Button2);
    QVERIFY(!form->isVisible());
    QCOMPARE(closer.boxes.size(), 0);
  }

  void resizingGrowsTheChartAndKeepsTheColumnAtTheRight() {
    const QRect chart = form->Chart1->geometry();
    const QRect button = form->Button1->geometry();
    const QRect edit = form->Edit3->geometry();
    form->resize(form->width() + 200, form->height() + 100);
    // Retried, because the layout may settle only after resize() has returned.
    QTRY_COMPARE(form->Chart1->size(), chart.size() + QSize(200, 100));
    // Moved by 200 to the right and by nothing down, with its size unchanged: the extra height
    // goes to the chart alone.
    QCOMPARE(form->Button1->geometry(), button.translated(200, 0));
    QCOMPARE(form->Edit3->geometry(), edit.translated(200, 0));
    form->resize(form->width() - 200, form->height() - 100);
    QTRY_COMPARE(form->Chart1->geometry(), chart);
    QCOMPARE(form->Button1->geometry(), button);
  }

  void largeRunIsDrawnDecimated() {
    MessageBoxCloser closer(*form);
    // The largest N accepted, one less than the row that fails in the error table.
    form->Edit1->setText("1000000");
    Click(form->Button1);
    QCOMPARE(closer.boxes.size(), 4);
    // Thinned to the plot area's pixel columns, not the screen's.
    const int columns = int(form->Chart1->chart()->plotArea().width() *
                            form->Chart1->devicePixelRatioF());
    QVERIFY(columns > 100 && columns < 1000);
    for (QLineSeries* s : AllSeries(*form)) {
      QVERIFY(s->count() > 2);
      // Two points a column and the two ends: 300 columns would allow 602 points out of 1000001.
      QVERIFY(s->count() <= 2 * columns + 2);
      QCOMPARE(s->at(0).x(), 1.0);
      QCOMPARE(s->at(s->count() - 1).x(), 2.0);
    }
    QCOMPARE(form->Series1->at(0).y(), 0.5);
    // The count under the first box equals the final one, so the curves were already thinned when
    // the messages began.
    QCOMPARE(closer.boxes[0].seriesCounts[0], form->Series1->count());
  }
};

// The class is defined in this source file, so other files get the test through this function. The
// caller owns the object.
QObject* NewUnit1Test() { return new Unit1Test; }

#include "Unit1Test.moc"
