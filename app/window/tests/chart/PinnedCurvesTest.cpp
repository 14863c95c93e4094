// Runs kept on the chart for comparison: their curves under the later runs',
// lighter and thinner, named after their runs; the check boxes, the range,
// the tooltip, the error view, the data file and the lab report follow them;
// removed, the chart is as designed.

#include <QFile>
#include <QGraphicsTextItem>
#include <QScreen>
#include <QTemporaryDir>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtTest/QtTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/Curves.h"
#include "experiment/LabReport.h"
#include "experiment/ResultsCsv.h"
#include "experiment/RunPasses.h"
#include "experiment/TextConversions.h"
#include "window/chart/ChartAppearance.h"
#include "window/chart/ChartExplorer.h"
#include "window/chart/ChartExport.h"
#include "window/chart/CurveLook.h"
#include "window/chart/CurveTooltip.h"
#include "window/chart/PinnedCurves.h"
#include "window/chart/SeriesDecimation.h"
#include "window/form/FormControls.h"
#include "window/labreport/LabReportDocument.h"
#include "window/labreport/LabReportMenu.h"
#include "window/look/PresentationMode.h"
#include "window/run/LastRun.h"
#include "window/views/ErrorChart.h"
#include "window/views/ErrorChartView.h"

namespace {

QString Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QStringList Names(const QList<QAbstractSeries*>& series) {
  QStringList names;
  for (const QAbstractSeries* s : series) names << s->name();
  return names;
}

// The labels of the visible legend markers, in the legend's order.
QStringList LegendLabels(const QChart& chart) {
  QStringList labels;
  for (const QLegendMarker* marker : chart.legend()->markers())
    if (marker->isVisible()) labels << marker->label();
  return labels;
}

// The entries the legend draws whole, inside its own rectangle, each with
// its label's text; an entry cut off at the legend's edge, or a label cut
// short, is missing.
QStringList WholeLegendEntries(const QChart& chart) {
  const QLegend& legend = *chart.legend();
  const QRectF inside = legend.sceneBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
  QStringList whole;
  std::function<void(const QGraphicsItem&)> visit = [&](const QGraphicsItem& item) {
    const QGraphicsObject* object = item.toGraphicsObject();
    if (object != nullptr && object->inherits("LegendMarkerItem")) {
      if (!item.isVisible() || !inside.contains(item.sceneBoundingRect())) return;
      for (const QGraphicsItem* part : item.childItems())
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(part))
          whole << text->toPlainText();
      return;
    }
    for (const QGraphicsItem* child : item.childItems()) visit(*child);
  };
  visit(legend);
  return whole;
}

// The lightness of a colour, 0 for black to 255 for white.
int Lightness(const QColor& colour) { return colour.toHsl().lightness(); }

}  // namespace

class PinnedCurvesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

  PinnedCurves& Pinned() const { return form->Additions->Pinned(); }
  QChart& Chart() const { return *form->Chart1->chart(); }

  // Runs N = `n` and keeps the run with Ctrl+K.
  void RunAndPin(const QString& n) {
    RunWithSteps(*form, n);
    Press(*form, Qt::CTRL | Qt::Key_K);
  }

  // A run with every input typed, each message box answered.
  void RunWith(const QString& n, bool toTolerance, const QString& k, const QString& eps) {
    form->Edit2->setText(k);
    form->Edit3->setText(eps);
    if (form->CheckBox7->isChecked() != toTolerance)
      QTest::mouseClick(form->CheckBox7, Qt::LeftButton);
    QCOMPARE(form->CheckBox7->isChecked(), toTolerance);
    RunWithSteps(*form, n);
  }

  // N = 10 and N = 20 kept, N = 40 the last run.
  void TwoKeptUnderALaterRun() {
    RunAndPin("10");
    RunAndPin("20");
    RunWithSteps(*form, "40");
  }

 private slots:
  void init() { form = ShownForm(); }
  void cleanup() { form.reset(); }

  // With three runs kept the legend beside the main chart and the error
  // view's chart still shows every entry whole, the run's own last, as
  // designed and presented.
  void theLegendShowsEveryEntryWithThreeKeptRuns_data() {
    QTest::addColumn<bool>("presented");
    QTest::newRow("as designed") << false;
    QTest::newRow("presented") << true;
  }
  void theLegendShowsEveryEntryWithThreeKeptRuns() {
    QFETCH(bool, presented);
    PartOf<PresentationMode>(*form).SetOn(presented);
    // The presented window fills the screen, its legend's font with it.
    if (presented) QTRY_COMPARE(form->frameGeometry(), form->screen()->availableGeometry());
    const QFont font = Chart().legend()->font();
    RunAndPin("10");
    RunAndPin("20");
    RunAndPin("40");
    RunWithSteps(*form, "80");
    QCOMPARE(LegendLabels(Chart()).size(), 24);
    QTRY_COMPARE(WholeLegendEntries(Chart()), LegendLabels(Chart()));
    auto* errors = qobject_cast<ErrorChartView*>(OpenByKey(*form, 1));
    QVERIFY(errors != nullptr);
    QChart& errorChart = *Named<QChartView>(*errors, "chart")->chart();
    QCOMPARE(LegendLabels(errorChart).size(), 16);
    QTRY_COMPARE(WholeLegendEntries(errorChart), LegendLabels(errorChart));
    errors->close();
    // Without the kept runs, the legend's font is as before them.
    QVERIFY(Activate(*form));
    Press(*form, Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    QCOMPARE(LegendLabels(Chart()).size(), 6);
    QTRY_COMPARE(Chart().legend()->font(), font);
    PartOf<PresentationMode>(*form).SetOn(false);
  }

  // Each kept run adds its six curves under the run's own six, named after
  // the curve and the run, in the curve's colour made lighter and with a
  // thinner pen; the legend names them all.
  void keptRunsAreDrawnUnderTheLaterOne() {
    TwoKeptUnderALaterRun();
    const QList<QAbstractSeries*> series = Chart().series();
    QCOMPARE(series.size(), 18);
    QStringList expected;
    for (const char* n : {"10", "20"})
      for (const CurveDescription& curve : kCurves)
        expected << Text(curve.title) + ", N = " + QString::fromLatin1(n);
    for (const CurveDescription& curve : kCurves) expected << Text(curve.title);
    QCOMPARE(Names(series), expected);
    QCOMPARE(LegendLabels(Chart()), expected);
    // The run's own last, drawn over the kept ones.
    for (std::size_t c = 0; c < kCurves.size(); ++c)
      QCOMPARE(series[12 + qsizetype(c)], SeriesOf(*form, kCurves[c].series));
    QCOMPARE(Pinned().Series().size(), std::size_t(2));
    for (std::size_t r = 0; r < 2; ++r) {
      for (std::size_t c = 0; c < kCurves.size(); ++c) {
        QLineSeries* kept = Pinned().Series()[r][c];
        const QLineSeries* own = SeriesOf(*form, kCurves[c].series);
        const QByteArray name = kept->name().toUtf8();
        QCOMPARE(series[qsizetype(6 * r + c)], kept);
        QVERIFY2(kept->pen().widthF() < own->pen().widthF(), name.constData());
        QVERIFY2(Lightness(kept->pen().color()) > Lightness(own->pen().color()), name.constData());
        if (own->pen().color().hslHue() >= 0)  // black has no hue
          QCOMPARE(kept->pen().color().hslHue(), own->pen().color().hslHue());
        QCOMPARE(kept->count(), 10 * (qsizetype(r) + 1) + 1);
        QCOMPARE(kept->attachedAxes().size(), 2);
      }
    }
  }

  // The kept copies follow the run's own pens: the line styles of
  // "Различать линии" and the presentation's wider, darker lines, on and off
  // again, stay one definition (PinnedPenOf) away from the curve's pen.
  void keptCopiesFollowTheRunsPens() {
    TwoKeptUnderALaterRun();
    const auto expectFollowing = [this](const char* when) {
      for (const auto& run : Pinned().Series())
        for (std::size_t c = 0; c < kCurves.size(); ++c) {
          const QPen own = SeriesOf(*form, kCurves[c].series)->pen();
          const QPen kept = run[c]->pen();
          const QByteArray name = when + (": " + run[c]->name()).toUtf8();
          QVERIFY2(kept == PinnedPenOf(own), name.constData());
        }
    };
    const QPen designedYellow = SeriesOf(*form, kCurves[2].series)->pen();
    PartOf<ChartAppearance>(*form).SetDistinguishesLines(true);
    expectFollowing("distinguished");
    PartOf<PresentationMode>(*form).SetOn(true);
    expectFollowing("presented");
    QVERIFY(SeriesOf(*form, kCurves[2].series)->pen() != designedYellow);
    PartOf<PresentationMode>(*form).SetOn(false);
    PartOf<ChartAppearance>(*form).SetDistinguishesLines(false);
    expectFollowing("as designed");
    QCOMPARE(SeriesOf(*form, kCurves[2].series)->pen(), designedYellow);
  }

  // A curve's check box shows and hides its kept copies with the curve.
  void aCheckBoxHidesTheKeptCopies_data() {
    QTest::addColumn<int>("curve");
    for (std::size_t c = 0; c < kCurves.size(); ++c)
      QTest::newRow(QByteArray::number(int(c) + 1).prepend("Series").constData()) << int(c);
  }
  void aCheckBoxHidesTheKeptCopies() {
    QFETCH(int, curve);
    TwoKeptUnderALaterRun();
    QCheckBox* box = CurveBoxes(*form)[std::size_t(curve)];
    const auto visible = [this](std::size_t c) {
      return Pinned().Series()[0][c]->isVisible() && Pinned().Series()[1][c]->isVisible();
    };
    for (const bool checked : {false, true}) {
      {
        MessageBoxCloser closer(*form);
        QTest::mouseClick(box, Qt::LeftButton);  // a run, as every click on a box
      }
      QCOMPARE(box->isChecked(), checked);
      for (std::size_t c = 0; c < kCurves.size(); ++c)
        QCOMPARE(visible(c), c != std::size_t(curve) || checked);
      const QString hidden = Pinned().Series()[0][std::size_t(curve)]->name();
      QCOMPARE(LegendLabels(Chart()).contains(hidden), checked);
    }
  }

  // Up to three runs are kept, a fourth dropping the oldest; a run kept
  // already, or no run yet, cannot be kept.
  void aFourthRunDropsTheOldest() {
    QVERIFY(!Named<QAction>(*form, "pinAction")->isEnabled());
    QVERIFY(!Named<QAction>(*form, "clearPinnedAction")->isEnabled());
    Press(*form, Qt::CTRL | Qt::Key_K);
    QCOMPARE(Chart().series().size(), 6);
    RunAndPin("10");
    QVERIFY(!Named<QAction>(*form, "pinAction")->isEnabled());  // kept already
    QVERIFY(Named<QAction>(*form, "clearPinnedAction")->isEnabled());
    Pinned().PinLastRun();
    RunWithSteps(*form, "10");  // the same inputs again: the same run
    QVERIFY(!Named<QAction>(*form, "pinAction")->isEnabled());
    QCOMPARE(Pinned().Runs().Size(), std::size_t(1));
    for (const char* n : {"20", "40", "80"}) RunAndPin(QString::fromLatin1(n));
    QStringList labels;
    for (const LabelledRun& run : Pinned().Labelled()) labels << QString::fromStdString(run.label);
    QCOMPARE(labels, QStringList({"N = 20", "N = 40", "N = 80"}));
    QCOMPARE(Chart().series().size(), 24);
    QCOMPARE(Chart().series().first()->name(), QString::fromUtf8("Y, N = 20"));
  }

  // "Закрепить расчёт" is offered exactly when the last run differs from
  // every kept one in N, in the stopping rule or in the K or Eps that rule
  // reads; the field the rule does not read counts for nothing. A tolerance
  // run and a fixed run of the same N are two runs, whatever their fields.
  void thePinItemFollowsWhatMakesRunsTheSame_data() {
    QTest::addColumn<QStringList>("kept");  // N, "tolerance" or "fixed", K, Eps
    QTest::addColumn<QStringList>("later");
    QTest::addColumn<bool>("pinnable");
    const QStringList tolerance{"10", "tolerance", "50", "0,01"};
    const QStringList fixed{"10", "fixed", "3", "0,01"};
    QTest::newRow("tolerance again") << tolerance << tolerance << false;
    QTest::newRow("tolerance, another K typed")
        << tolerance << QStringList{"10", "tolerance", "7", "0,01"} << false;
    QTest::newRow("tolerance, another Eps")
        << tolerance << QStringList{"10", "tolerance", "50", "0,001"} << true;
    QTest::newRow("tolerance, another N")
        << tolerance << QStringList{"11", "tolerance", "50", "0,01"} << true;
    QTest::newRow("fixed after tolerance, the same fields")
        << tolerance << QStringList{"10", "fixed", "50", "0,01"} << true;
    QTest::newRow("fixed again") << fixed << fixed << false;
    QTest::newRow("fixed, another Eps typed")
        << fixed << QStringList{"10", "fixed", "3", "0,5"} << false;
    QTest::newRow("fixed, another K") << fixed << QStringList{"10", "fixed", "4", "0,01"} << true;
    QTest::newRow("fixed, another N") << fixed << QStringList{"20", "fixed", "3", "0,01"} << true;
    QTest::newRow("tolerance after fixed, the same fields")
        << fixed << QStringList{"10", "tolerance", "3", "0,01"} << true;
    // K = 0 is what a tolerance run, which reads no K, holds.
    QTest::newRow("tolerance after fixed K = 0")
        << QStringList{"10", "fixed", "0", "0,01"} << tolerance << true;
  }
  void thePinItemFollowsWhatMakesRunsTheSame() {
    QFETCH(QStringList, kept);
    QFETCH(QStringList, later);
    QFETCH(bool, pinnable);
    const auto run = [this](const QStringList& in) {
      RunWith(in[0], in[1] == "tolerance", in[2], in[3]);
    };
    run(kept);
    QVERIFY(Named<QAction>(*form, "pinAction")->isEnabled());
    Press(*form, Qt::CTRL | Qt::Key_K);
    QCOMPARE(Pinned().Runs().Size(), std::size_t(1));
    QVERIFY(!Named<QAction>(*form, "pinAction")->isEnabled());
    run(later);
    QCOMPARE(Named<QAction>(*form, "pinAction")->isEnabled(), pinnable);
    Press(*form, Qt::CTRL | Qt::Key_K);
    QCOMPARE(Pinned().Runs().Size(), std::size_t(pinnable ? 2 : 1));
    QVERIFY(!Named<QAction>(*form, "pinAction")->isEnabled());
  }

  // Ctrl+Shift+K, in the main window or a view, removes every kept run: the
  // chart has its six series again, in their order, with the legend's look
  // and the range the last run gives alone.
  void removingLeavesTheDesignedSix_data() {
    QTest::addColumn<bool>("fromTheErrorView");
    QTest::newRow("main window") << false;
    QTest::newRow("error view") << true;
  }
  void removingLeavesTheDesignedSix() {
    QFETCH(bool, fromTheErrorView);
    const auto alone = ShownForm();
    form->CheckBox3->setChecked(false);
    alone->CheckBox3->setChecked(false);
    RunWithSteps(*alone, "40");
    RunAndPin("2");  // far from the later runs, so that the range changes
    RunWithSteps(*form, "40");
    QVERIFY(!(Ranges(*form) == Ranges(*alone)));
    QWidget* from = form.get();
    if (fromTheErrorView) from = OpenByKey(*form, 1);
    QVERIFY(from != nullptr && Activate(*from));
    Press(*from, Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    QVERIFY(Pinned().Runs().Empty());
    QVERIFY(!Named<QAction>(*form, "clearPinnedAction")->isEnabled());
    QVERIFY(Named<QAction>(*form, "pinAction")->isEnabled());
    const QList<QAbstractSeries*> series = Chart().series();
    QList<QAbstractSeries*> designed;
    for (QLineSeries* own : AllSeries(*form)) designed << own;
    QCOMPARE(series, designed);
    QCOMPARE(Names(series), Names(alone->Chart1->chart()->series()));
    QCOMPARE(Ranges(*form), Ranges(*alone));
    for (std::size_t c = 0; c < kCurves.size(); ++c) {
      const QLegendMarker* marker = Chart().legend()->markers(series[qsizetype(c)]).first();
      const QLegendMarker* designed = alone->Chart1->chart()
                                          ->legend()
                                          ->markers(alone->Chart1->chart()->series()[qsizetype(c)])
                                          .first();
      QCOMPARE(marker->brush(), designed->brush());
      QCOMPARE(marker->labelBrush(), designed->labelBrush());
    }
  }

  // The automatic range, which a run and a return to it give, takes in the
  // kept curves shown; zooming moves them with the run's.
  void theRangeTakesInTheKeptCurves() {
    RunAndPin("2");
    RunWithSteps(*form, "100");
    const auto inRange = [this](const QLineSeries* series) {
      const AxisRanges r = Ranges(*form);
      const QList<QPointF> points = series->points();
      return std::all_of(points.begin(), points.end(), [&r](QPointF p) {
        return r.minX <= p.x() && p.x() <= r.maxX && r.minY <= p.y() && p.y() <= r.maxY;
      });
    };
    for (QLineSeries* kept : Pinned().Series()[0]) QVERIFY(inRange(kept));
    const AxisRanges automatic = Ranges(*form);
    PartOf<ChartExplorer>(*form).ZoomAbout(PlotPoint(*form, 0.5, 0.5), 0.5);
    QVERIFY(Ranges(*form).Height() < automatic.Height());
    const QPointF end = Pinned().Series()[0][0]->points().back();
    const QPoint drawn = ViewportPointOf(*form, end, Pinned().Series()[0][0]);
    QCOMPARE(ViewportPointOf(*form, end, form->Series1), drawn);  // the same axes
    PartOf<ChartExplorer>(*form).ResetZoom();
    QCOMPARE(Ranges(*form), automatic);
  }

  // The tooltip near a kept curve names the curve and its run, with the
  // kept run's values.
  void theTooltipNamesTheRun() {
    ShowOnlyCurve(*form, 0);
    RunAndPin("2");
    RunWithSteps(*form, "40");
    const QLineSeries* kept = Pinned().Series()[0][0];
    const QPointF end = kept->points().back();
    const QPoint at = ViewportPointOf(*form, end, form->Series1);
    const QPoint ownEnd = ViewportPointOf(*form, form->Series1->points().back(), form->Series1);
    QVERIFY((at - ownEnd).manhattanLength() > 4 * CurveTooltip::kReach);
    const CurveTooltip& tooltip = PartOf<CurveTooltip>(*form);
    QCOMPARE(tooltip.TextAt(at),
             QString::fromUtf8("Y, N = 2\nt = 2\nY = ") +
                 QString::fromStdString(
                     FullNumberText(Pinned().Runs().Runs()[0]->Of(kExplicitMethod).end[0], ",")));
    QCOMPARE(tooltip.TextAt(ownEnd).section('\n', 0, 0), QString::fromUtf8("Y"));
  }

  // A kept run's curve hidden by its check box is not named, there or
  // anywhere near; shown again, it is.
  void theTooltipPassesOverAHiddenKeptCurve() {
    RunAndPin("2");
    RunWithSteps(*form, "40");
    CurveTooltip& tooltip = PartOf<CurveTooltip>(*form);
    const std::size_t c = 0;  // Y of the explicit method
    QLineSeries* kept = Pinned().Series()[0][c];
    const QString name = kept->name();
    // Its point at t = 1,5, away from the others and within the range the
    // other curves give, found through a series shown on the same axes: the
    // range changes with the curves shown.
    QCOMPARE(kept->count(), 3);
    const auto keptMiddle = [this, kept] {
      return ViewportPointOf(*form, kept->at(1), form->Series3);
    };
    QCOMPARE(tooltip.TextAt(keptMiddle()).section('\n', 0, 0), name);
    QCheckBox* box = CurveBoxes(*form)[c];
    {
      MessageBoxCloser closer(*form);
      QTest::mouseClick(box, Qt::LeftButton);  // a run, as every click on a box
    }
    QVERIFY(!box->isChecked());
    QVERIFY(!kept->isVisible());
    QVERIFY(kept->count() > 0);  // hidden, not emptied
    const QPoint at = keptMiddle();
    QVERIFY(form->Chart1->chart()->plotArea().contains(
        form->Chart1->chart()->mapFromScene(form->Chart1->mapToScene(at))));
    for (const QPoint near : {at, at + QPoint(0, 3), at - QPoint(0, 3), at - QPoint(3, 0)}) {
      const QString text = tooltip.TextAt(near);
      QVERIFY2(!text.startsWith(name + '\n'), qPrintable(text));
    }
    {
      MessageBoxCloser closer(*form);
      QTest::mouseClick(box, Qt::LeftButton);
    }
    QVERIFY(kept->isVisible());
    QCOMPARE(tooltip.TextAt(keptMiddle()).section('\n', 0, 0), name);
  }

  // A kept run holds nothing of the last run's arrays, which a new run can
  // then set aside while it computes: the window holds one run's arrays at a
  // time however many runs are kept.
  void keptRunsLeaveTheLastRunsArraysFree() {
    RunAndPin("3000");
    RunAndPin("5000");
    QCOMPARE(Pinned().Runs().Size(), std::size_t(2));
    for (const auto& kept : Pinned().Runs().Runs()) {
      QVERIFY(kept->T.empty());
      for (const CurveDescription& curve : kCurves) QVERIFY(CurveValues(*kept, curve).empty());
    }
    LastRun& last = PartOf<LastRun>(*form);
    QVERIFY(last.SetArraysAside());
    QVERIFY(last.Results()->T.empty());
    last.TakeBackArrays();
    QVERIFY(!last.ArraysSetAside());
    QCOMPARE(last.Results()->T.size(), std::size_t(5001));
  }

  // A kept run holds none of its arrays, yet shows and writes what it did as
  // the last run: the data file's columns, the error view's and the lab
  // report's curves of the same run as the last one, and on the chart its
  // curves thinned to the chart's width from the run's values.
  void aKeptRunShowsWhatItShowedAsTheLastRun() {
    ErrorChartView* view = qobject_cast<ErrorChartView*>(OpenByKey(*form, 1));
    if (view == nullptr) QFAIL("F3 opened no error view");
    QVERIFY(Activate(*view));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto dataFileLines = [&folder, this] {
      const QString path = folder.filePath("data.csv");
      PartOf<ChartExport>(*form).SaveData(path);
      QFile file(path);
      return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split("\r\n")
                                            : QStringList();
    };
    const auto pointsOf = [](const std::vector<QLineSeries*>& curves) {
      QList<QList<QPointF>> points;
      for (const QLineSeries* curve : curves) points << curve->points();
      return points;
    };
    const auto reportErrorPoints = [this, &pointsOf](bool kept) {
      const auto document = PartOf<LabReportMenu>(*form).Document();
      const auto& errors = static_cast<ErrorChart&>(document->Chart(LabReportChart::Errors));
      if (!kept) return pointsOf(errors.Curves());
      return errors.KeptCurves().empty() ? QList<QList<QPointF>>()
                                         : pointsOf(errors.KeptCurves()[0]);
    };
    const auto shows = [view](const char* inputs) {
      return view->InputsText().contains(QLatin1String(inputs));
    };

    // N = 20000 as the last run: more grid points than any chart has pixel
    // columns, in many stretches of the pass.
    RunWithSteps(*form, "20000");
    QTRY_VERIFY(shows("N = 20000"));
    const QStringList ownFile = dataFileLines();
    const QList<QList<QPointF>> ownErrors = pointsOf(view->Curves());
    const QList<QList<QPointF>> ownReportErrors = reportErrorPoints(false);
    QCOMPARE(ownFile.size(), 1 + 20001 + 1);  // the header, the rows, nothing after the last end
    Press(*form, Qt::CTRL | Qt::Key_K);
    RunWithSteps(*form, "40");
    QTRY_VERIFY(shows("N = 40"));
    const RunInputs inputs = Pinned().Runs().Runs()[0]->inputs;
    QCOMPARE(inputs.N, 20000);
    // Drawn again at the width the chart has now, which its legend of the
    // kept run made narrower.
    const int columns = PlotColumns(*form->Chart1);
    Press(*form, Qt::CTRL | Qt::Key_K);
    QCOMPARE(Pinned().Runs().Size(), std::size_t(2));

    const RunResults again = ComputePasses(inputs);
    const auto count = qsizetype(again.T.size());
    for (std::size_t c = 0; c < kCurves.size(); ++c)
      QCOMPARE(Pinned().Series()[0][c]->points(),
               DecimateForColumns(again.T.data(), CurveValues(again, kCurves[c]).data(), count,
                                  columns));
    const QStringList keptFile = dataFileLines();
    QCOMPARE(keptFile.size(), ownFile.size());
    for (qsizetype row = 1; row < keptFile.size() - 1; ++row) {
      const QStringList fields = keptFile[row].split(',');
      QCOMPARE(fields.size(), 3 * 7);
      QCOMPARE(fields.mid(7, 7).join(','), ownFile[row]);
    }
    QTRY_COMPARE(view->KeptCurves().size(), std::size_t(2));
    QCOMPARE(pointsOf(view->KeptCurves()[0]), ownErrors);
    QCOMPARE(reportErrorPoints(true), ownReportErrors);
  }

  // The tooltip near a kept run's thinned curve gives a grid point of that
  // run near the pointer and its value there, computed again without the
  // run's arrays as the arrays held them.
  void theTooltipReadsAKeptRunsGridPoints() {
    ShowOnlyCurve(*form, 0);
    RunAndPin("200000");
    RunWithSteps(*form, "1");  // its line far from the kept one's from t = 1,3 on
    const RunResults kept = ComputePasses(Pinned().Runs().Runs()[0]->inputs);
    QLineSeries* drawn = Pinned().Series()[0][0];
    for (const std::size_t i : {std::size_t(70001), std::size_t(123456), std::size_t(199999)}) {
      const QString text = PartOf<CurveTooltip>(*form).TextAt(
          ViewportPointOf(*form, {kept.T[i], kept.Of(kExplicitMethod).Y[i]}, drawn));
      const QStringList lines = text.split('\n');
      QCOMPARE(lines.size(), 3);
      QCOMPARE(lines[0], QString::fromUtf8("Y, N = 200000"));
      const double t = QString(lines[1]).mid(4).replace(',', '.').toDouble();
      const auto k = std::size_t(std::llround((t - 1) * 200000));
      QVERIFY2(k + 500 > i && k < i + 500, qPrintable(lines[1]));  // within a pixel or two
      QCOMPARE(lines[1], "t = " + QString::fromStdString(FloatToStr(kept.T[k], ",")));
      QCOMPARE(lines[2],
               "Y = " + QString::fromStdString(FloatToStr(kept.Of(kExplicitMethod).Y[k], ",")));
    }
  }

  // F3 shows the kept runs' errors under the last run's, lighter, thinner
  // and named after their runs, following as runs are kept and removed;
  // halving the step about halves the explicit method's error.
  void theErrorViewShowsTheKeptErrors() {
    RunAndPin("10");
    ErrorChartView* view = qobject_cast<ErrorChartView*>(OpenByKey(*form, 1));
    QVERIFY(view != nullptr);
    QCOMPARE(view->KeptCurves().size(), std::size_t(1));
    QVERIFY(Activate(*view));
    RunAndPin("20");
    RunWithSteps(*form, "40");
    QTRY_COMPARE(view->KeptCurves().size(), std::size_t(2));
    QTRY_COMPARE(view->InputsText().contains(QLatin1String("N = 40")), true);
    const QList<QAbstractSeries*> series = Named<QChartView>(*view, "chart")->chart()->series();
    QCOMPARE(series.size(), 2 * 4 + 4 + 1);
    QCOMPARE(series.back(), view->ZeroLine());
    for (std::size_t r = 0; r < 2; ++r)
      for (std::size_t c = 0; c < 4; ++c) {
        const QLineSeries* kept = view->KeptCurves()[r][c];
        const QLineSeries* own = view->Curves()[c];
        QCOMPARE(kept->name(), own->name() + (r == 0 ? ", N = 10" : ", N = 20"));
        QVERIFY(kept->pen().widthF() < own->pen().widthF());
        QVERIFY(Lightness(kept->pen().color()) > Lightness(own->pen().color()));
      }
    const double at10 = std::abs(view->KeptCurves()[0][0]->points().back().y());
    const double at20 = std::abs(view->KeptCurves()[1][0]->points().back().y());
    const double at40 = std::abs(view->Curves()[0]->points().back().y());
    QVERIFY2(at10 / at20 > 1.7 && at10 / at20 < 2.3, qPrintable(QString::number(at10 / at20)));
    QVERIFY2(at20 / at40 > 1.7 && at20 / at40 < 2.3, qPrintable(QString::number(at20 / at40)));
    const auto* axis = qobject_cast<QValueAxis*>(
        Named<QChartView>(*view, "chart")->chart()->axes(Qt::Vertical).first());
    for (const QPointF& p : view->KeptCurves()[0][0]->points())
      QVERIFY(axis->min() <= p.y() && p.y() <= axis->max());
    // The legend beside the chart, where the runs' names have room.
    QCOMPARE(Named<QChartView>(*view, "chart")->chart()->legend()->alignment(), Qt::AlignRight);
    Pinned().Clear();
    QVERIFY(view->KeptCurves().empty());
    QCOMPARE(Named<QChartView>(*view, "chart")->chart()->series().size(), 5);
    QCOMPARE(Named<QChartView>(*view, "chart")->chart()->legend()->alignment(), Qt::AlignBottom);
  }

  // The data file and the lab report hold the kept runs only while runs are
  // kept: the file their columns after the run's own, the report a section
  // "Сравнение" after the Newton steps, its last, and the kept curves in its
  // two charts.
  void theFileAndTheReportCompareWhileRunsAreKept() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto header = [&folder, this] {
      const QString path = folder.filePath("data.csv");
      PartOf<ChartExport>(*form).SaveData(path);
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) return QByteArray();
      return file.readLine();
    };
    const auto headings = [this] {
      QStringList found;
      const auto document = PartOf<LabReportMenu>(*form).Document();
      for (const LabReportSection& s : document->Report().sections)
        found << QString::fromStdString(s.heading);
      return found;
    };
    const QString comparison = QString::fromUtf8(kLabReportComparisonHeading);
    RunWithSteps(*form, "10");
    QCOMPARE(header(), QByteArray(kResultsCsvHeader.data(), qsizetype(kResultsCsvHeader.size())));
    QVERIFY(!headings().contains(comparison));
    Press(*form, Qt::CTRL | Qt::Key_K);
    RunWithSteps(*form, "20");
    const QByteArray kept = header();
    QVERIFY(kept.startsWith(
        QByteArray(kResultsCsvHeader.data(), qsizetype(kResultsCsvHeader.size()) - 2)));
    QVERIFY2(kept.contains("\"Y, N = 10\""), kept.constData());
    QVERIFY(kept.contains("\"t, N = 10\""));
    const QStringList withKept = headings();
    QCOMPARE(withKept.indexOf(comparison), withKept.size() - 1);  // after the Newton steps
    QCOMPARE(withKept.indexOf(comparison),
             withKept.indexOf(QString::fromUtf8("Итерации Ньютона")) + 1);
    const auto document = PartOf<LabReportMenu>(*form).Document();
    QCOMPARE(document->Chart(LabReportChart::Solutions).series().size(), 12);
    QVERIFY(Names(document->Chart(LabReportChart::Solutions).series())
                .contains(QString::fromUtf8("Y точное, N = 10")));
    const auto& errors = static_cast<ErrorChart&>(document->Chart(LabReportChart::Errors));
    QCOMPARE(errors.KeptCurves().size(), std::size_t(1));
    QVERIFY(QString::fromUtf8(document->Html()).contains(QString::fromUtf8("закреплённый")));
    Press(*form, Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    QCOMPARE(header(), QByteArray(kResultsCsvHeader.data(), qsizetype(kResultsCsvHeader.size())));
    QVERIFY(!headings().contains(comparison));
  }
};

QObject* NewPinnedCurvesTest() { return new PinnedCurvesTest; }

#include "PinnedCurvesTest.moc"
