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
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/ExperimentRun.h"
#include "numerics/FloatingPointFaults.h"
#include "window/common/MessageBox.h"
#include "window/common/UserLocale.h"
#include "window/form/Unit1.h"

namespace {

using CurvePoints = std::array<QList<QPointF>, 6>;

// The points of the six curves of a run with N steps and the other inputs at
// their initial values, as the run itself hands them over without a window.
CurvePoints RunPoints(const std::string& n) {
  // Stands in for the window: it answers the run's questions with fixed inputs and keeps the
  // points the run sends, so a test can compare what the chart holds with what was computed.
  class Recorder : public ExperimentWindow {
   public:
    explicit Recorder(std::string n) : n_(std::move(n)) {}
    // Edit1 gives the N under test, Edit2 gives 50 and any other field gives the tolerance 0,01.
    // These are the values a new window starts with, apart from N. The comma needs a default
    // locale whose decimal separator is a comma, which initTestCase sets.
    std::string Text(EditField field) const override {
      return field == EditField::Edit1 ? n_ : field == EditField::Edit2 ? "50" : "0,01";
    }
    // What the run writes back to a field is dropped, so Text gives the same answers throughout
    // the run.
    void SetText(EditField, const std::string&) override {}
    // All boxes count as checked, as in a new window: the six curves are all asked for and the run
    // stops by the tolerance rule.
    bool Checked(CheckBox) const override { return true; }
    void ClearSeries(Series series) override { points[static_cast<int>(series)].clear(); }
    void AddPoint(Series series, double x, double y) override {
      // The series' enumerator is the index into the six lists. Comparing these lists with
      // AllSeries by position relies on both having the same order.
      points[static_cast<int>(series)].append(QPointF(x, y));
    }
    void ShowMessage(const std::string&) override {}
    void SetCaption(CaptionLabel, const std::string&) override {}

    CurvePoints points;

   private:
    std::string n_;
  };
  Recorder recorder(n);
  RunExperiment(recorder, LocaleDecimalSeparator());
  return recorder.points;
}

// Bit for bit: QPointF's own comparison is fuzzy.
bool SamePoint(const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); }

// Empty when the series holds exactly these points; otherwise the first
// difference.
QString Difference(const QLineSeries& series, const QList<QPointF>& expected) {
  // The counts are compared first, so the loop below never reads past the end of the series.
  if (series.count() != expected.size())
    return QString("%1 holds %2 points, not %3")
        .arg(series.name())
        .arg(series.count())
        .arg(expected.size());
  for (qsizetype i = 0; i < expected.size(); ++i) {
    const QPointF p = series.at(int(i));
    // Both points are printed with 17 significant digits, which is enough to tell any two
    // different doubles apart, so even a difference in the last bit can be read from the message.
    if (!SamePoint(p, expected[i]))
      return QString("%1 point %2 is (%3, %4), not (%5, %6)")
          .arg(series.name())
          .arg(i)
          .arg(p.x(), 0, 'g', 17)
          .arg(p.y(), 0, 'g', 17)
          .arg(expected[i].x(), 0, 'g', 17)
          .arg(expected[i].y(), 0, 'g', 17);
  }
  return {};
}

// The four messages of a run with N = 100 and Eps = 0,01, in the order they appear. The first and
// the third differ by 0,000363289, which is the 0,0003633 that Label2 shows after the same run.
const QStringList kDefaultMessages{"0,667392062399073", "0,222166887141359", "0,667028773378216",
                                   "0,222194431119395"};
// 100 steps give 101 points, as both ends of the interval are drawn.
constexpr std::array<qsizetype, 6> kAllDrawn{101, 101, 101, 101, 101, 101};

}  // namespace

// Each test gets a window of its own from init and loses it in cleanup. A test that starts a run
// creates its MessageBoxCloser before the click, because the boxes come up and are closed while
// the click is still being handled; the checks that follow read what the closer noted.
class Unit1Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

 private slots:
  // Runs once, before the first window is made. The inputs and the expected texts in these tests
  // are written with a decimal comma, so under a locale with a decimal point they would not match.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

  void init() {
    form = std::make_unique<TForm1>();
    form->show();
    // Clicks, focus and geometry mean little before the window is on the screen. When this check
    // fails in init, Qt Test does not go on to the test function.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  }

  void cleanup() { form.reset(); }

  void startsIdleWithTheInitialValues() {
    MessageBoxCloser closer(*form);
    QVERIFY(QueueRunsDry());           // whatever showing the window set going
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
    // The empty braces make an array of six zeros: no series holds a point yet.
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{}));
    QCOMPARE(form->Chart1->chart()->title(), QString("Графики"));
    const QStringList titles{"Y", "Z", "Y точное", "Z точное", "Y неявное", "Z неявное"};
    const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 128, 0),   QColor(255, 255, 0),
                                QColor(0, 0, 255), QColor(255, 128, 0), QColor(0, 0, 0)};
    const auto series = AllSeries(*form);
    QCOMPARE(form->Chart1->chart()->series().size(), 6);
    for (int i = 0; i < 6; ++i) {
      // The chart's own order must be that of AllSeries, since the other tests find a curve by its
      // position there.
      QCOMPARE(form->Chart1->chart()->series()[i], series[i]);
      QCOMPARE(series[i]->name(), titles[i]);
      QCOMPARE(series[i]->pen().color(), colours[i]);
      QCOMPARE(series[i]->pen().width(), 3);
    }
    QCOMPARE(form->Chart1->chart()->legend()->alignment(), Qt::AlignRight);
    // The tab order test starts from this focus.
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
  }

  // Tab runs down the column as the controls stand, from N to "Выход", then
  // to the chart on the left and back to N.
  void tabOrderRunsTopToBottom() {
    // Thirteen stops. The walk starts at Edit1, which has the focus in a new window, so Edit1
    // stands last: reaching it shows that the order closes into a ring.
    const QList<QWidget*> expected{
        form->CheckBox3, form->CheckBox4, form->CheckBox1, form->CheckBox2, form->CheckBox5,
        form->CheckBox6, form->Edit2,     form->Edit3,     form->CheckBox7, form->Button1,
        form->Button2,   form->Chart1,    form->Edit1};
    for (QWidget* next : expected) {
      // The key goes to whichever widget has the focus now, so every step starts where the one
      // before it ended.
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
      // The counts were noted while the box was up, not after the run, which is what shows that
      // the curves were complete before the first message.
      QCOMPARE(box.seriesCounts, kAllDrawn);
      QVERIFY(!box.waitCursor);
    }
    // Under the tolerance rule the 50 in the field is replaced by the iterations the run took: 1
    // here, and 100 in unreachedToleranceIsTheLastMessage.
    QCOMPARE(form->Edit2->text(), QString("1"));
    QCOMPARE(form->Label2->text(), QString("Е = 0,0003633"));
    QCOMPARE(form->Label3->text(), QString("Е = 0,0003593"));
    QVERIFY(form->Label2->width() > 7);  // the caption grew to fit
    for (QLineSeries* s : AllSeries(*form)) {
      QCOMPARE(s->at(0).x(), 1.0);
      QCOMPARE(s->at(100).x(), 2.0);
    }
    // The initial values at t = 1: t / (t + 1) = 1/2 and t / (t + 1)^2 = 1/4.
    QCOMPARE(form->Series1->at(0).y(), 0.5);
    QCOMPARE(form->Series2->at(0).y(), 0.25);
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // Each series is drawn from its own curve: the exact ones are the closed
  // form; y = t / (t + 1) is concave, so explicit Euler's Y, stepping along
  // the slope at a step's start, runs above it and implicit Euler's, along the
  // slope at its end, below; at t = 2 their Z end below and above the exact Z.
  void eachSeriesHoldsItsOwnCurve() {
    MessageBoxCloser closer(*form);
    Click(form->Button1);
    const auto series = AllSeries(*form);
    const QStringList titles{"Y", "Z", "Y точное", "Z точное", "Y неявное", "Z неявное"};
    // The same run is computed a second time without a window. The chart must hold its points bit
    // for bit, so a curve drawn from another's data, or rounded on the way, is caught.
    const CurvePoints expected = RunPoints("100");
    for (int s = 0; s < 6; ++s) {
      QCOMPARE(series[s]->name(), titles[s]);
      const QString difference = Difference(*series[s], expected[s]);
      QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
    for (int i = 0; i <= 100; ++i) {
      // The quotients are worked out in long double and rounded to double once, at the end. Worked
      // out in double they could differ in the last bit, and the checks use == because QCOMPARE
      // lets doubles differ slightly.
      const long double t = form->Series3->at(i).x();
      QVERIFY(form->Series3->at(i).y() == static_cast<double>(t / (t + 1)));
      QVERIFY(form->Series4->at(i).y() == static_cast<double>(t / ((t + 1) * (t + 1))));
      // All the Y curves start from the same 0.5, so the strict comparisons hold only from the
      // first step on. There explicit Euler gives 0.5 + 0.01 * 0.25 = 0.5025, above the exact 1.01
      // / 2.01 = 0.50249.
      if (i == 0) continue;
      QVERIFY2(form->Series1->at(i).y() > form->Series3->at(i).y(), qPrintable(QString::number(i)));
      QVERIFY2(form->Series5->at(i).y() < form->Series3->at(i).y(), qPrintable(QString::number(i)));
    }
    QVERIFY(form->Series3->at(100).y() == 2.0 / 3.0);
    QVERIFY(form->Series4->at(100).y() == 2.0 / 9.0);
    QVERIFY(form->Series2->at(100).y() < 2.0 / 9.0);
    QVERIFY(form->Series6->at(100).y() > 2.0 / 9.0);
  }

  // Up to N = 5500 every point is drawn as computed; one step more and the
  // curves are thinned to the screen's columns, their points still the run's.
  void drawsInFullUpToFiftyFiveHundredSteps_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("inFull");
    // 5500 steps make 5501 points, the longest curve drawn whole; the next row has one point more.
    QTest::newRow("5500") << "5500" << true;
    QTest::newRow("5501") << "5501" << false;
  }

  void drawsInFullUpToFiftyFiveHundredSteps() {
    QFETCH(QString, n);
    QFETCH(bool, inFull);
    const int columns =
        int(form->screen()->geometry().width() * form->screen()->devicePixelRatio());
    // A thinned curve may keep up to 2 * columns + 2 points. With 2750 columns that is 5502, the
    // whole curve, so there would be no thinning to see; with 2749 it is 5500 and the test can
    // run.
    if (!inFull && 2 * columns + 2 >= 5502) QSKIP("a screen this wide shows 5502 points whole");
    MessageBoxCloser closer(*form);
    form->Edit1->setText(n);
    Click(form->Button1);
    QCOMPARE(closer.boxes.size(), 4);
    const CurvePoints expected = RunPoints(n.toStdString());
    const auto series = AllSeries(*form);
    for (int s = 0; s < 6; ++s) {
      if (inFull) {
        QCOMPARE(series[s]->count(), 5501);
        const QString difference = Difference(*series[s], expected[s]);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        continue;
      }
      QVERIFY(series[s]->count() <= 2 * columns + 2);
      // Each drawn point is one of the run's, in order, the ends included.
      qsizetype next = 0;
      // Both lists are walked once, and next only moves forward. A drawn point that is not in the
      // run, or is out of order, uses up the expected points and fails the check. The step after a
      // match keeps one computed point from standing for two drawn ones.
      for (const QPointF& p : series[s]->points()) {
        while (next < expected[s].size() && !SamePoint(expected[s][next], p)) ++next;
        QVERIFY2(next < expected[s].size(), qPrintable(series[s]->name()));
        ++next;
      }
      QVERIFY(SamePoint(series[s]->at(0), expected[s].front()));
      QVERIFY(SamePoint(series[s]->at(series[s]->count() - 1), expected[s].back()));
    }
  }

  // Unchecking the curves one by one runs each time; with the last one gone
  // the chart is empty, the axes keep their range and the window still works.
  void everyCurveUncheckedLeavesAnEmptyChart() {
    MessageBoxCloser closer(*form);
    // Box b must govern series b, as the expected counts below are built from the position in this
    // list.
    const QList<QCheckBox*> boxes{form->CheckBox1, form->CheckBox2, form->CheckBox3,
                                  form->CheckBox4, form->CheckBox5, form->CheckBox6};
    AxisRanges beforeLast{};
    for (int b = 0; b < 6; ++b) {
      // Taken while the sixth curve is still drawn: once it goes there are no points to fit the
      // axes to, and this range has to stay.
      if (b == 5) beforeLast = Ranges(*form);
      closer.boxes.clear();
      Click(boxes[b]);
      QVERIFY(!boxes[b]->isChecked());
      QCOMPARE(closer.Texts(), kDefaultMessages);  // a full run
      std::array<qsizetype, 6> drawn{};
      // The curves after box b are still drawn. For b = 2 the counts are 0, 0, 0, 101, 101, 101.
      for (int s = b + 1; s < 6; ++s) drawn[s] = 101;
      for (const ShownBox& box : closer.boxes) QCOMPARE(box.seriesCounts, drawn);
      QCOMPARE(SeriesCounts(*form), drawn);
    }
    QVERIFY(Ranges(*form) == beforeLast);
    QCOMPARE(form->Edit2->text(), QString("1"));
    QCOMPARE(form->Label2->text(), QString("Е = 0,0003633"));
    QCOMPARE(form->Label3->text(), QString("Е = 0,0003593"));

    closer.boxes.clear();
    // A run with no curve checked still computes and reports everything, but draws nothing and
    // leaves the axes alone.
    Click(form->Button1);
    QCOMPARE(closer.Texts(), kDefaultMessages);
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{}));
    QVERIFY(Ranges(*form) == beforeLast);
    // Checking a box runs again too, and brings back its own curve alone.
    Click(form->CheckBox3);
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{0, 0, 101, 0, 0, 0}));
  }

  void axesFollowThePointsOfEachRun() {
    MessageBoxCloser closer(*form);
    Click(form->Button1);
    auto* x = qobject_cast<QValueAxis*>(form->Chart1->chart()->axes(Qt::Horizontal).first());
    auto* y = qobject_cast<QValueAxis*>(form->Chart1->chart()->axes(Qt::Vertical).first());
    QCOMPARE(x->min(), 1.0);
    QCOMPARE(x->max(), 2.0);
    // The bounds lie just outside the run's extremes at t = 2, explicit Euler's Z of 0,222167 and
    // its Y of 0,667392, so the axis must hold both without leaving much empty space.
    QVERIFY(y->min() <= 0.2221 && y->min() > 0.1);
    QVERIFY(y->max() >= 0.6674 && y->max() < 0.8);
    // Only the Y curves left: the vertical axis shrinks to them.
    Click(form->CheckBox2);
    Click(form->CheckBox4);
    Click(form->CheckBox6);
    // The lowest point left is the Y curves' starting value 0.5, so the axis may no longer reach
    // down to the Z curves near 0.22. This holds only after the third click, as one Z curve is
    // enough to keep the axis low.
    QVERIFY(y->min() >= 0.4 && y->min() <= 0.5);
  }

  void uncheckingACurveRerunsWithoutIt() {
    MessageBoxCloser closer(*form);
    Click(form->Button1);
    // Forgets the first run's boxes, so that the texts below are those of the run the click
    // started.
    closer.boxes.clear();
    Click(form->CheckBox2);
    QVERIFY(!form->CheckBox2->isChecked());
    QCOMPARE(closer.Texts(), kDefaultMessages);
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{101, 0, 101, 101, 101, 101}));
  }

  void spaceOnACurveBoxTogglesAndRuns() {
    MessageBoxCloser closer(*form);
    form->CheckBox5->setFocus();
    // The keyboard has to do what the mouse does: toggle the box and start a run.
    QTest::keyClick(form->CheckBox5, Qt::Key_Space);
    QVERIFY(!form->CheckBox5->isChecked());
    QCOMPARE(closer.Texts(), kDefaultMessages);
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{101, 101, 101, 101, 0, 101}));
  }

  void stopOnConditionBoxOnlyToggles() {
    MessageBoxCloser closer(*form);
    Click(form->CheckBox7);
    QVERIFY(!form->CheckBox7->isChecked());
    Click(form->CheckBox7);
    QVERIFY(form->CheckBox7->isChecked());
    QVERIFY(QueueRunsDry());  // a run the clicks might have queued
    QCOMPARE(closer.boxes.size(), 0);
    QCOMPARE(SeriesCounts(*form), (std::array<qsizetype, 6>{}));
    // A run would have replaced the 50 with its own count, so the unchanged field is one more sign
    // that none took place.
    QCOMPARE(form->Edit2->text(), QString("50"));
  }

  void fixedCountRun() {
    MessageBoxCloser closer(*form);
    Click(form->CheckBox7);
    // With the tolerance rule off, Edit2 is the input for the iteration count. The leading zero
    // shows that the run writes back the number it read, 50, and not the typed text.
    form->Edit2->setText("050");
    Click(form->Button1);
    QCOMPARE(form->Edit2->text(), QString("50"));
    // The fixed 50 iterations give 0,0003597, where stopping at Eps = 0,01 gives 0,0003593, so the
    // caption shows which rule was used.
    QCOMPARE(form->Label3->text(), QString("Е = 0,0003597"));
  }

  void errorsShowAnErrorBoxAndLeaveTheWindowUsable_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("toTolerance");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("eps");
    QTest::addColumn<QString>("message");
    // Tells how far the run got. A bad N is found before the curves are cleared, so the earlier
    // ones stay; a bad Eps or K is found later, when they are already empty.
    QTest::addColumn<bool>("seriesEmptied");
    QTest::addColumn<QString>("edit2");

    QTest::newRow("N empty") << "" << true << "50"
                             << "0,01"
                             << "'' is not a valid integer value" << false << "1";
    QTest::newRow("N abc") << "abc" << true << "50"
                           << "0,01"
                           << "'abc' is not a valid integer value" << false << "1";
    // Zero is reported as a division by zero, not with the range message that the next row
    // expects.
    QTest::newRow("N zero") << "0" << true << "50"
                            << "0,01"
                            << "Floating point division by zero" << false << "1";
    // One more than the largest N accepted; largeRunIsDrawnDecimated runs that largest one.
    QTest::newRow("N too large") << "1000001" << true << "50"
                                 << "0,01"
                                 << "N must be from 1 to 1000000" << false << "1";
    QTest::newRow("Eps abc") << "100" << true << "50"
                             << "abc"
                             << "'abc' is not a valid floating point value" << true << "1";
    // The decimal separator is a comma here, so a number with a point is rejected rather than read
    // another way.
    QTest::newRow("Eps with a point")
        << "100" << true << "50"
        << "0.01"
        << "'0.01' is not a valid floating point value" << true << "1";
    // Well-formed, but above the largest double, about 1.8e308, so it is reported as an overflow
    // and not as a bad number.
    QTest::newRow("Eps beyond a double") << "100" << true << "50"
                                         << "1e400"
                                         << "Floating point overflow" << true << "1";
    QTest::newRow("Eps zero") << "100" << true << "50"
                              << "0"
                              << "Eps must be greater than 0" << true << "1";
    // The one row with the tolerance rule off, as K is an input only then. In the other rows the k
    // column is not typed, and Edit2 keeps the 1 that the good run left.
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
      // The box starts checked, so one click turns the tolerance rule off and makes Edit2 an
      // input.
      Click(form->CheckBox7);
      form->Edit2->setText(k);
    }
    Click(form->Button1);
    // One box only: the error ends the run, and none of the four result messages follows or
    // precedes it. The checks below can then index the first box.
    QCOMPARE(closer.boxes.size(), 1);
    QCOMPARE(closer.boxes[0].text, message);
    QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(closer.boxes[0].title, QString("Project1"));
    const std::array<qsizetype, 6> none{};
    QCOMPARE(SeriesCounts(*form), seriesEmptied ? none : kAllDrawn);
    QCOMPARE(form->Edit2->text(), edit2);
    // The captions still show the good run's figures, whichever input was wrong.
    QCOMPARE(form->Label2->text(), QString("Е = 0,0003633"));
    QCOMPARE(form->Label3->text(), QString("Е = 0,0003593"));
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Still usable: mend the input and run again.
    closer.boxes.clear();
    form->Edit1->setText("100");
    form->Edit3->setText("0,01");
    // In the K row the tolerance rule is still off, so this run makes the 50 iterations typed
    // here; in the others 50 is overwritten. The four messages are the same either way.
    form->Edit2->setText("50");
    Click(form->Button1);
    QCOMPARE(closer.Texts(), kDefaultMessages);
    QCOMPARE(SeriesCounts(*form), kAllDrawn);
  }

  // What the user typed is echoed as typed, never read as markup.
  void messageBoxesShowTypedTextAsPlainText_data() {
    QTest::addColumn<QString>("n");
    QTest::newRow("bold") << "<b>1</b>";
    // Read as markup, this would make the box thousands of pixels wide and high, which the size
    // limit in the test would catch.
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
    // Room for a line of text and a button, far less than the 3000 by 3000 image would need.
    QVERIFY2(closer.boxes[0].size.width() < 700 && closer.boxes[0].size.height() < 300,
             qPrintable(QString("box of %1 x %2")
                            .arg(closer.boxes[0].size.width())
                            .arg(closer.boxes[0].size.height())));
  }

  // What ends a run that is not the input: the rejected input and the
  // floating-point faults in the run's words, running out of memory and the
  // program's own faults in the window's Russian, the latter also logged.
  void failuresAreToldInTheWindowsWords() {
    // The prefix tells the user that the fault is the program's and not in the data typed. Only
    // the last two cases, an unexpected standard exception and a value that is no exception
    // object, carry it.
    const std::string internal = "Внутренняя ошибка (сбой в программе, а не в ваших данных): ";
    const struct {
      std::exception_ptr failure;
      std::string message;
      const char* logged;  // nullptr: nothing
    } cases[] = {
        {std::make_exception_ptr(
             InputError(EditField::Edit1, ConversionError(InputFault::NotAnInteger, "x"))),
         "'x' is not a valid integer value", nullptr},
        {std::make_exception_ptr(FloatingPointError(FloatingPointFault::Overflow)),
         "Floating point overflow", nullptr},
        {std::make_exception_ptr(std::bad_alloc()),
         "Недостаточно памяти для этого расчёта; попробуйте меньшее N", nullptr},
        {std::make_exception_ptr(std::out_of_range("vector::at")), internal + "vector::at",
         "internal error in a run: vector::at"},
        {std::make_exception_ptr(42), internal + "исключение неизвестного типа",
         "internal error in a run: an exception of unknown type"},
    };
    for (const auto& c : cases) {
      // Has to be announced before the call. Qt Test also fails the test if the announced message
      // never comes, so this checks the logging as well as keeping it out of the output.
      if (c.logged != nullptr) QTest::ignoreMessage(QtCriticalMsg, c.logged);
      QCOMPARE(FailureMessage(c.failure, "a run"), QString::fromStdString(c.message));
    }
  }

  void unreachedToleranceIsTheLastMessage() {
    MessageBoxCloser closer(*form);
    form->Edit3->setText("1e-300");
    Click(form->Button1);
    // The four usual results come first and the notice is the fifth, so a tolerance that is not
    // reached does not cost the user the results.
    QCOMPARE(closer.boxes.size(), 5);
    QCOMPARE(closer.boxes[4].text,
             QString("Eps = 1E-300 was not reached in 100 Newton iterations; the last iterates "
                     "were kept"));
    QCOMPARE(form->Edit2->text(), QString("100"));
  }

  void exitButtonClosesBeforeAnyRun() {
    MessageBoxCloser closer(*form);
    Click(form->Button2);
    // The window is only closed; the form object lives on until cleanup, so it can still be asked.
    QVERIFY(!form->isVisible());
    QCOMPARE(closer.boxes.size(), 0);
  }

  void resizingGrowsTheChartAndKeepsTheColumnAtTheRight() {
    const QRect chart = form->Chart1->geometry();
    const QRect button = form->Button1->geometry();
    const QRect edit = form->Edit3->geometry();
    form->resize(form->width() + 200, form->height() + 100);
    // Waits for the layout to settle, which may take a turn of the event loop. Once the chart has
    // its new size, the geometry of the column can be read directly.
    QTRY_COMPARE(form->Chart1->size(), chart.size() + QSize(200, 100));
    // The column moves right by the added width and keeps its size and height on the window; the
    // extra room goes to the chart alone.
    QCOMPARE(form->Button1->geometry(), button.translated(200, 0));
    QCOMPARE(form->Edit3->geometry(), edit.translated(200, 0));
    form->resize(form->width() - 200, form->height() - 100);
    // Shrinking back must restore the first geometry exactly, so that resizing does not shift the
    // layout little by little.
    QTRY_COMPARE(form->Chart1->geometry(), chart);
    QCOMPARE(form->Button1->geometry(), button);
  }

  void largeRunIsDrawnDecimated() {
    MessageBoxCloser closer(*form);
    form->Edit1->setText("1000000");
    Click(form->Button1);
    QCOMPARE(closer.boxes.size(), 4);
    // Thinned to the plot area's pixel columns, not the screen's.
    const int columns =
        int(form->Chart1->chart()->plotArea().width() * form->Chart1->devicePixelRatioF());
    // Guards the limit below: a plot area with no real width, or one as wide as a large screen,
    // would make it meaningless. Within these bounds at most 2000 of the 1000001 points may be
    // left.
    QVERIFY(columns > 100 && columns < 1000);
    for (QLineSeries* s : AllSeries(*form)) {
      QVERIFY(s->count() > 2);
      QVERIFY(s->count() <= 2 * columns + 2);
      QCOMPARE(s->at(0).x(), 1.0);
      QCOMPARE(s->at(s->count() - 1).x(), 2.0);
    }
    QCOMPARE(form->Series1->at(0).y(), 0.5);
    // The count noted at the first message equals the final one, so the thinned curve was already
    // in place before the first box appeared.
    QCOMPARE(closer.boxes[0].seriesCounts[0], form->Series1->count());
  }
};

// The object is made without a parent, so deleting it is up to the caller.
QObject* NewUnit1Test() { return new Unit1Test; }

#include "Unit1Test.moc"
