// The runs of a problem other than the exercise in the main window: the stiff
// preset's explicit method, unstable at N = 100, leaves the chart to the
// stable curves with a note from which t it left, and at N = 1000 is drawn as
// computed; a method a fault ends is told of by name, step and t while the
// other's curves still show.

#include <QLabel>
#include <QSettings>
#include <QtTest/QtTest>
#include <memory>

#include "experiment/ErrorText.h"
#include "experiment/Problem.h"
#include "experiment/ProblemPresets.h"

#include "WindowTestSupport.h"
#include "WindowTests.h"

namespace {

// A run of `problem` with N steps, every message box answered; what they said.
QStringList RunProblem(TForm1& form, const std::shared_ptr<const Problem>& problem, int n) {
  form.SetRunProblem(problem);
  MessageBoxCloser closer(form);
  RunWithSteps(form, QString::number(n));
  return closer.Texts();
}

// The largest |y| of a series' points.
double LargestOf(const QLineSeries& series) {
  double largest = 0;
  for (const QPointF& p : series.points()) largest = std::max(largest, std::abs(p.y()));
  return largest;
}

}  // namespace

class ProblemRunTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QSettings().clear(); }

  void anUnstableCurveLeavesTheChartToTheStableOnes() {
    const auto form = ShownForm();
    const auto stiff = PresetProblem(*FindProblemPreset("stiff"));
    RunProblem(*form, stiff, 100);
    auto* note = Named<QLabel>(*form, "unstableNote");
    QVERIFY(note->isVisible());
    QVERIFY2(note->text().contains(QStringLiteral("t = ")), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("Явный")), qPrintable(note->text()));
    // The exact solution stays within [0, 1]: the range is about it, the
    // explicit curve cut at a band beyond it, the implicit one drawn whole.
    const AxisRanges ranges = Ranges(*form);
    QVERIFY2(ranges.maxY < 10 && ranges.minY > -10,
             qPrintable(QString("%1 %2").arg(ranges.minY).arg(ranges.maxY)));
    QVERIFY(LargestOf(*form->Series1) > ranges.maxY);  // it leaves the chart
    QVERIFY(LargestOf(*form->Series1) < 10);
    QVERIFY(LargestOf(*form->Series5) <= ranges.maxY);
    // Back to the original zoom: the same range.
    const AxisRanges fitted = Ranges(*form);
    QAction* reset = MenuAction(*form, "Исходный масштаб");
    reset->trigger();
    QCOMPARE(Ranges(*form), fitted);
    // Below the threshold the explicit method is stable: no note, its curve
    // as computed.
    RunProblem(*form, stiff, 1000);
    QVERIFY(!note->isVisible());
    QVERIFY(LargestOf(*form->Series1) <= Ranges(*form).maxY);
  }

  void aFaultEndsOneMethodAndIsToldOf() {
    const auto form = ShownForm();
    ProblemText text{"", "1/(1 - t)", "0", "0", "2", "0", "0", "", ""};
    const QStringList said = RunProblem(*form, ReadProblem(text), 10);
    bool told = false;
    for (const QString& message : said)
      told = told || (message.contains(QStringLiteral("шаге")) &&
                      message.contains(QStringLiteral("t = 1")) &&
                      message.contains(QStringLiteral("division by zero")));
    QVERIFY2(told, qPrintable(said.join('\n')));
    // The curves of the method up to its fault still show, the exact
    // solution's, which the problem has not, not at all.
    QVERIFY(form->Series1->count() > 1);
    QCOMPARE(form->Series3->count(), 0);
  }

  // A problem without an exact solution: F2, F3 and F4 open and say so,
  // showing what they can; the pictures' line of the inputs names the problem.
  void theViewsSayWhenThereIsNoExactSolution() {
    const auto form = ShownForm();
    ProblemText text{"без точного", "z", "-y", "0", "3", "1", "0", "", ""};
    RunProblem(*form, ReadProblem(text), 30);
    const QString none = QString::fromStdString(NoExactSolutionText(ToldBy::Window));
    for (std::size_t w : {0, 1, 2}) {
      ViewWindow* view = OpenByKey(*form, w);
      QVERIFY2(view != nullptr, kOwnWindows[w].name);
      QStringList shown;
      for (const QLabel* label : view->findChildren<QLabel*>()) shown << label->text();
      for (const QChartView* chart : view->findChildren<QChartView*>())
        shown << chart->chart()->title();
      QVERIFY2(shown.join('\n').contains(none),
               qPrintable(QString(kOwnWindows[w].name) + ": " + shown.join('\n')));
      view->close();
    }
    QVERIFY(PartOf<ChartExport>(*form).Captions().inputs.startsWith(
        QStringLiteral("без точного: N = 30")));
  }
};

QObject* NewProblemRunTest() { return new ProblemRunTest; }

#include "ProblemRunTest.moc"
