// The phase plane (F6) as a person sees it: a curve of Z against Y for each
// method of the last run and for the exact solution, in the colours, line
// styles and names of the main window's curves, the run's grid whole or
// thinned to the chart's width; the direction field only where the
// problem's right-hand sides do not depend on t; a new run followed.

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest/QtTest>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/Curves.h"
#include "experiment/PhasePlane.h"
#include "experiment/ProblemPresets.h"
#include "window/chart/CurveLook.h"
#include "window/form/Unit1.h"
#include "window/run/LastRun.h"
#include "window/views/PhasePlaneView.h"

namespace {

// A run of the preset `key` with its N, as the form runs the problem the
// problem's dialog applied.
void RunPreset(TForm1& form, const char* key) {
  const ProblemPreset* preset = FindProblemPreset(key);
  if (preset == nullptr) qFatal("no preset %s", key);
  form.SetRunProblem(PresetProblem(*preset));
  RunWithSteps(form, QString::number(preset->defaultN));
}

}  // namespace

class PhasePlaneTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;

  PhasePlaneView* OpenedByKey() {
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) return nullptr;
    Press(*form, ViewKey(View::PhasePlane)[0]);
    PhasePlaneView* view = Opened<PhasePlaneView>();
    return view != nullptr && QTest::qWaitFor([view] { return view->isVisible(); }) ? view
                                                                                    : nullptr;
  }

 private slots:
  void init() { form = ShownForm(); }
  void cleanup() { form.reset(); }

  // Each curve: the method's solution (Y, Z) at every grid point, or, for a
  // long run, fewer points from the first to the last, at most four a pixel
  // column of the chart and two more; drawn and named as the table says.
  void oneCurveEachMethodAndTheExactSolution_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("whole");
    QTest::newRow("N10") << "10" << true;
    QTest::newRow("N100") << "100" << true;
    QTest::newRow("N1000000") << "1000000" << false;
  }
  void oneCurveEachMethodAndTheExactSolution() {
    QFETCH(QString, n);
    QFETCH(bool, whole);
    RunWithSteps(*form, n);
    PhasePlaneView* view = OpenedByKey();
    QVERIFY(view != nullptr);
    QTRY_VERIFY(view->InputsText().contains("N = " + n));
    const RunResults& r = *PartOf<LastRun>(*form).Results();
    const std::vector<QLineSeries*>& curves = view->Curves();
    QCOMPARE(int(curves.size()), 3);
    const MethodDescription* methods[] = {&kExplicitMethod, nullptr, &kImplicitMethod};
    const QChartView* chart = Named<QChartView>(*view, "chart");
    const int columns = int(chart->width() * chart->devicePixelRatioF());
    for (std::size_t c = 0; c < curves.size(); ++c) {
      const QLineSeries& curve = *curves[c];
      const TGridArray& Y = methods[c] ? r.Of(*methods[c]).Y : r.YExact;
      const TGridArray& Z = methods[c] ? r.Of(*methods[c]).Z : r.ZExact;
      const int points = r.inputs.N + 1;
      if (whole) {
        QCOMPARE(curve.count(), points);
        for (int i = 0; i < points; ++i) QCOMPARE(curve.at(i), QPointF(Y[i], Z[i]));
      } else {
        QVERIFY2(curve.count() > 100 && curve.count() <= 4 * columns + 2,
                 qPrintable(QString::number(curve.count())));
        QCOMPARE(curve.at(0), QPointF(Y.front(), Z.front()));
        QCOMPARE(curve.at(curve.count() - 1), QPointF(Y.back(), Z.back()));
      }
      const CurveDescription& look = CurveOf(methods[c], Component::Y);
      QCOMPARE(curve.pen().color(), ColourOf(look));
      QCOMPARE(curve.pen().style(), DistinguishedPenStyleOf(look));
      QCOMPARE(curve.name(), CurveText(GroupCaptionOf(methods[c])));
      const auto markers = chart->chart()->legend()->markers(curves[c]);
      QVERIFY(!markers.isEmpty() && markers.first()->isVisible());
    }
    // Every curve's points within the axes' ranges.
    const auto* y = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).first());
    const auto* z = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).first());
    QCOMPARE(y->titleText(), QString("Y"));
    QCOMPARE(z->titleText(), QString("Z"));
    for (const QLineSeries* curve : curves)
      for (const QPointF& p : curve->points()) {
        QVERIFY(y->min() < p.x() && p.x() < y->max());
        QVERIFY(z->min() < p.y() && p.y() < z->max());
      }
    // The exercise's right-hand sides depend on t: no direction field.
    QVERIFY(view->Arrows().empty());
  }

  // The direction field under the curves exactly where the problem's
  // right-hand sides do not depend on t; the curves of its run whichever.
  void directionFieldExactlyWhereTheSystemDoesNotDependOnT_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("field");
    QTest::newRow("exercise") << "exercise" << false;
    QTest::newRow("stiff") << "stiff" << true;
    QTest::newRow("oscillator") << "oscillator" << true;
    QTest::newRow("nonlinear") << "nonlinear" << true;
  }
  void directionFieldExactlyWhereTheSystemDoesNotDependOnT() {
    QFETCH(QString, preset);
    QFETCH(bool, field);
    PhasePlaneView* view = OpenedByKey();
    QVERIFY(view != nullptr);
    RunPreset(*form, qPrintable(preset));
    const RunResults& r = *PartOf<LastRun>(*form).Results();
    // The exact solution's curve whole; an unstable method's (the stiff
    // problem's explicit one at its N) up to where it leaves the plot.
    QTRY_VERIFY(view->Curves().size() == 3 && view->Curves()[1]->count() == r.inputs.N + 1);
    QCOMPARE(view->Curves()[1]->at(r.inputs.N), QPointF(r.YExact.back(), r.ZExact.back()));
    for (const std::size_t c : {std::size_t(0), std::size_t(2)}) {
      const MethodResults& method = r.methods[c / 2];
      if (method.unstableFrom)
        QVERIFY(view->Curves()[c]->count() < r.inputs.N + 1);
      else
        QCOMPARE(view->Curves()[c]->count(), r.inputs.N + 1);
    }
    if (!field) {
      QVERIFY(view->Arrows().empty());
      return;
    }
    const std::optional<PhaseField> system = AutonomousFieldOf(r.inputs);
    QVERIFY(system.has_value());
    QVERIFY(view->Arrows().size() >= std::size_t(kPhaseFieldSize * kPhaseFieldSize - 1));
    // Over the plotted range: each arrow's middle a cell's centre inside the axes.
    const QChartView* chart = Named<QChartView>(*view, "chart");
    const auto* y = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Horizontal).first());
    const auto* z = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).first());
    const std::vector<PhaseArrow> expected =
        DirectionField(*system, {y->min(), y->max(), z->min(), z->max()});
    QCOMPARE(view->Arrows().size(), expected.size());
    for (std::size_t a = 0; a < expected.size(); ++a) {
      QCOMPARE(view->Arrows()[a].y + view->Arrows()[a].dy / 2, expected[a].y + expected[a].dy / 2);
      QCOMPARE(view->Arrows()[a].dz, expected[a].dz);
    }
    // A run of the exercise next: the field goes with it.
    form->SetRunProblem(SharedExerciseProblem());
    RunWithSteps(*form, "10");
    QTRY_COMPARE(view->Curves().front()->count(), 11);
    QVERIFY(view->Arrows().empty());
  }

  // Opened from the chart's menu, the view shows the run; it follows the
  // next one, its curves those of the new grid.
  void opensFromTheMenuAndFollowsTheRuns() {
    RunWithSteps(*form, "10");
    QAction* item = nullptr;
    for (QAction* action : Named<QMenu>(*form, "chartMenu")->actions())
      if (action->shortcut() == ViewKey(View::PhasePlane)) item = action;
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), ViewMenuText(View::PhasePlane));
    item->trigger();
    PhasePlaneView* view = Opened<PhasePlaneView>();
    QVERIFY(view != nullptr);
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->windowTitle(), QString("Фазовая плоскость"));
    QCOMPARE(view->Curves().front()->count(), 11);
    RunWithSteps(*form, "40");
    QTRY_COMPARE(view->Curves().front()->count(), 41);
    const RunResults& r = *PartOf<LastRun>(*form).Results();
    QCOMPARE(view->Curves().back()->at(40),
             QPointF(r.Of(kImplicitMethod).Y.back(), r.Of(kImplicitMethod).Z.back()));
  }
};

QObject* NewPhasePlaneTest() { return new PhasePlaneTest; }

#include "PhasePlaneTest.moc"
