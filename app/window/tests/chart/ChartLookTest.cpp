// What the chart tells and how it draws: the tooltip near a curve, the axes'
// numbers, the line styles and grid points remembered between sessions, and
// the legend's greyed markers.

#include <QCheckBox>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QSettings>
#include <QToolTip>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtTest/QtTest>
#include <map>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/TextConversions.h"
#include "window/chart/ChartAppearance.h"
#include "window/chart/CurveTooltip.h"
#include "window/run/LastRun.h"

namespace {

// Shows the tooltip for `position` of the chart's viewport, as resting the
// pointer there does, and returns its text.
QString TooltipAt(const TForm1& form, QPoint position) {
  QWidget* viewport = form.Chart1->viewport();
  QHelpEvent help(QEvent::ToolTip, position, viewport->mapToGlobal(position));
  QApplication::sendEvent(viewport, &help);
  if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 1000)) return {};
  QString text = QToolTip::text();
  QToolTip::hideText();
  (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000);
  return text;
}

QStringList AxisLabels(const TForm1& form) {
  QStringList labels;
  const auto items = form.Chart1->scene()->items();
  for (QGraphicsItem* item : items)
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item))
      if (text->isVisible()) labels << text->toPlainText();
  return labels;
}

}  // namespace

class ChartLookTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

 private slots:
  void init() {
    QSettings().clear();
    form = ShownForm();
  }
  void cleanup() { form.reset(); }

  // Resting on a grid point of the implicit Y names it, with t and the value
  // written with the locale's comma; between two grid points, on the
  // segment, the nearer one's.
  void tooltipNamesTheCurveNearThePointer() {
    RunWithSteps(*form, "2");
    const QPointF point = form->Series5->at(1);
    QCOMPARE(TooltipAt(*form, ViewportPointOf(*form, point, form->Series5)),
             "Y неявное\nt = 1,5\nY = " + QString::fromStdString(FullNumberText(point.y(), ",")));
    const QPointF a = form->Series2->at(1), b = form->Series2->at(2);
    QCOMPARE(TooltipAt(*form, ViewportPointOf(*form, a + 0.7 * (b - a), form->Series2)),
             "Z\nt = 2\nZ = " + QString::fromStdString(FullNumberText(b.y(), ",")));
  }

  // Each of the six curves, resting on it, is named by its own title and
  // variable, with its own value.
  void tooltipNamesEachCurveByItsOwnTitle() {
    struct Curve {
      const char* title;
      const char* variable;
      const TGridArray& (*values)(const RunResults&);
    };
    const Curve curves[] = {
        {"Y", "Y",
         [](const RunResults& r) -> const TGridArray& { return r.Of(kExplicitMethod).Y; }},
        {"Z", "Z",
         [](const RunResults& r) -> const TGridArray& { return r.Of(kExplicitMethod).Z; }},
        {"Y точное", "Y", [](const RunResults& r) -> const TGridArray& { return r.YExact; }},
        {"Z точное", "Z", [](const RunResults& r) -> const TGridArray& { return r.ZExact; }},
        {"Y неявное", "Y",
         [](const RunResults& r) -> const TGridArray& { return r.Of(kImplicitMethod).Y; }},
        {"Z неявное", "Z",
         [](const RunResults& r) -> const TGridArray& { return r.Of(kImplicitMethod).Z; }}};
    for (int shown = 0; shown < 6; ++shown) {
      const Curve& curve = curves[shown];
      ShowOnlyCurve(*form, shown);
      RunWithSteps(*form, "10");
      const auto results = PartOf<LastRun>(*form).Results();
      QVERIFY(results);
      const std::size_t i = 5;  // t = 1.5
      const double value = curve.values(*results)[i];
      QCOMPARE(
          TooltipAt(*form, ViewportPointOf(*form, {results->T[i], value}, AllSeries(*form)[shown])),
          QString::fromUtf8(curve.title) + "\nt = 1,5\n" + curve.variable + " = " +
              QString::fromStdString(FullNumberText(value, ",")));
    }
  }

  // Away from the curves, and before any run, the chart's own hint shows.
  void elsewhereTheChartsHintShows() {
    const QPoint corner = PlotPoint(*form, 0.02, 0.02);
    QCOMPARE(TooltipAt(*form, corner), form->Chart1->toolTip());
    RunWithSteps(*form, "10");
    QVERIFY(PartOf<CurveTooltip>(*form).TextAt(corner).isEmpty());  // 0.7 at t = 1: no curve
    QCOMPARE(TooltipAt(*form, corner), form->Chart1->toolTip());
  }

  // With a million steps the chart draws a thinned curve; the tooltip still
  // gives a grid point of the run and its value (of whichever Y curve: at this
  // N they lie within a pixel of each other).
  void tooltipReadsTheRunsArraysNotTheDrawnPoints() {
    RunWithSteps(*form, "1000000");
    const auto results = PartOf<LastRun>(*form).Results();
    const std::size_t i = 612345;
    const QString text = TooltipAt(
        *form, ViewportPointOf(*form, {results->T[i], results->YExact[i]}, form->Series3));
    const QStringList lines = text.split('\n');
    QCOMPARE(lines.size(), 3);
    const std::map<QString, const TGridArray*> curves{
        {"Y", &results->Of(kExplicitMethod).Y},
        {"Y точное", &results->YExact},
        {"Y неявное", &results->Of(kImplicitMethod).Y}};
    QVERIFY2(curves.count(lines[0]) == 1, qPrintable(lines[0]));
    const double t = QString(lines[1]).mid(4).replace(',', '.').toDouble();
    const auto k = std::size_t(std::llround((t - 1) * 1000000));
    QVERIFY2(k > i - 2000 && k < i + 2000, qPrintable(lines[1]));  // within a pixel or two
    QCOMPARE(lines[1], "t = " + QString::fromStdString(FullNumberText(results->T[k], ",")));
    QCOMPARE(lines[2],
             "Y = " + QString::fromStdString(FullNumberText((*curves.at(lines[0]))[k], ",")));
  }

  void axisLabelsUseTheLocalesSeparator() {
    RunWithSteps(*form, "100");
    const QStringList labels = AxisLabels(*form);
    QVERIFY2(labels.contains("1,25") && labels.contains("0,50"), qPrintable(labels.join(' ')));
    for (const QString& label : labels)
      QVERIFY2(!label.contains(QRegularExpression("\\d\\.\\d")), qPrintable(label));
  }

  // Exact solid, explicit dashed, implicit dotted; colours and widths as
  // designed; remembered by the next window.
  void distinguishedLinesAreRemembered() {
    const auto series = AllSeries(*form);
    for (QLineSeries* s : series) QCOMPARE(s->pen().style(), Qt::SolidLine);
    MenuAction(*form, "Различать линии")->trigger();
    const Qt::PenStyle styles[] = {Qt::DashLine,  Qt::DashLine, Qt::SolidLine,
                                   Qt::SolidLine, Qt::DotLine,  Qt::DotLine};
    const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 128, 0),   QColor(255, 255, 0),
                                QColor(0, 0, 255), QColor(255, 128, 0), QColor(0, 0, 0)};
    for (int s = 0; s < 6; ++s) {
      QCOMPARE(series[s]->pen().style(), styles[s]);
      QCOMPARE(series[s]->pen().color(), colours[s]);
      QCOMPARE(series[s]->pen().width(), 3);
    }
    form = ShownForm();
    QVERIFY(MenuAction(*form, "Различать линии")->isChecked());
    for (int s = 0; s < 6; ++s) QCOMPARE(AllSeries(*form)[s]->pen().style(), styles[s]);
    MenuAction(*form, "Различать линии")->trigger();
    form = ShownForm();
    QVERIFY(!MenuAction(*form, "Различать линии")->isChecked());
    for (QLineSeries* s : AllSeries(*form)) QCOMPARE(s->pen().style(), Qt::SolidLine);
  }

  void gridPointsMarkedUpToTwoHundredSteps() {
    MenuAction(*form, "Точки сетки")->trigger();
    RunWithSteps(*form, "200");
    for (QLineSeries* s : AllSeries(*form)) QVERIFY(s->pointsVisible());
    RunWithSteps(*form, "201");
    for (QLineSeries* s : AllSeries(*form)) QVERIFY(!s->pointsVisible());
    form = ShownForm();
    QVERIFY(MenuAction(*form, "Точки сетки")->isChecked());
    RunWithSteps(*form, "4");
    for (QLineSeries* s : AllSeries(*form)) QVERIFY(s->pointsVisible());
    MenuAction(*form, "Точки сетки")->trigger();
    for (QLineSeries* s : AllSeries(*form)) QVERIFY(!s->pointsVisible());
  }

  void legendGreysTheSeriesWhoseBoxIsOff() {
    MessageBoxCloser closer(*form);
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    QLegend& legend = *form->Chart1->chart()->legend();
    for (QLineSeries* s : AllSeries(*form)) {
      QLegendMarker* marker = legend.markers(s).first();
      if (s == form->Series4) {
        QVERIFY(marker->brush().color() != s->pen().color());
        QCOMPARE(marker->brush().color().saturation(), 0);
        QVERIFY(marker->labelBrush().color() != legend.labelColor());
      } else {
        QCOMPARE(marker->brush().color(), s->pen().color());
        QCOMPARE(marker->labelBrush().color(), legend.labelColor());
      }
    }
    QTest::mouseClick(form->CheckBox4, Qt::LeftButton);
    QCOMPARE(legend.markers(form->Series4).first()->brush().color(), QColor(0, 0, 255));
  }
};

QObject* NewChartLookTest() { return new ChartLookTest; }

#include "ChartLookTest.moc"
