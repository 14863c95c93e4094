// The presentation mode: the colour rule for a projector, and the look it
// gives the main window and the views through F11, remembered, and taken back
// exactly.

#include <QHeaderView>
#include <QSettings>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtTest/QtTest>
#include <cmath>
#include <vector>

#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/Curves.h"
#include "window/ChartPresentation.h"
#include "window/CurveLook.h"
#include "window/CurveTooltip.h"
#include "window/PresentationMode.h"

namespace {

// What the look of a chart is made of.
struct ChartLook {
  QFont title, legend;
  std::vector<QFont> axisLabels, axisTitles;
  std::vector<QPen> pens;
  std::vector<QColor> markers;

  bool operator==(const ChartLook& o) const {
    return title == o.title && legend == o.legend && axisLabels == o.axisLabels &&
           axisTitles == o.axisTitles && pens == o.pens && markers == o.markers;
  }
};

ChartLook LookOf(const QChart& chart) {
  ChartLook look{chart.titleFont(), chart.legend()->font(), {}, {}, {}, {}};
  for (const QAbstractAxis* axis : chart.axes()) {
    look.axisLabels.push_back(axis->labelsFont());
    look.axisTitles.push_back(axis->titleFont());
  }
  for (QAbstractSeries* series : chart.series()) {
    if (const auto* line = qobject_cast<const QXYSeries*>(series)) look.pens.push_back(line->pen());
    for (const QLegendMarker* marker : chart.legend()->markers(series))
      look.markers.push_back(marker->brush().color());
  }
  return look;
}

// The main window's look: its chart, the captions' fonts and places.
struct FormLook {
  ChartLook chart;
  QFont caption2, caption3;
  QRect place2, place3;
  bool operator==(const FormLook& o) const {
    return chart == o.chart && caption2 == o.caption2 && caption3 == o.caption3 &&
           place2 == o.place2 && place3 == o.place3;
  }
};

FormLook LookOf(const TForm1& form) {
  return {LookOf(*form.Chart1->chart()), form.Label2->font(), form.Label3->font(),
          form.Label2->geometry(), form.Label3->geometry()};
}

// A view's look: its fonts, its tables' headers and rows, its charts.
struct ViewLook {
  QFont font;
  std::vector<QFont> headers;
  std::vector<int> rowHeights;
  std::vector<ChartLook> charts;
  bool operator==(const ViewLook& o) const {
    return font == o.font && headers == o.headers && rowHeights == o.rowHeights &&
           charts == o.charts;
  }
};

ViewLook LookOf(const QWidget& window) {
  ViewLook look{window.font(), {}, {}, {}};
  for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
    look.headers.push_back(header->font());
    look.rowHeights.push_back(header->defaultSectionSize());
  }
  for (const QChartView* view : window.findChildren<QChartView*>())
    look.charts.push_back(LookOf(*view->chart()));
  return look;
}

qreal PointSize(const QFont& font) { return QFontInfo(font).pointSizeF(); }

bool Presenting(const TForm1& form) { return form.Additions->Presentation().IsOn(); }

// The hue of a colour in degrees, as QColor has it (-1 for a grey).
qreal Hue(const QColor& colour) { return colour.hsvHueF() * 360; }

}  // namespace

class PresentationTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form;

 private slots:
  void init() {
    QSettings().clear();
    form = ShownForm();
  }
  void cleanup() { form.reset(); }

  // Each curve's colour in a presentation: a contrast of at least 3:1 on
  // white, the hue and saturation kept; those that had the contrast keep
  // their colour, the others are darkened only as far as it takes.
  void projectedColoursKeepTheHueAndReachTheContrast_data() {
    QTest::addColumn<int>("curve");
    QTest::addColumn<bool>("darkened");
    const bool darkened[] = {false, false, true, false, true, false};
    for (std::size_t c = 0; c < kCurves.size(); ++c)
      QTest::newRow(kCurves[c].csvColumn.data()) << int(c) << darkened[c];
  }
  void projectedColoursKeepTheHueAndReachTheContrast() {
    QFETCH(int, curve);
    QFETCH(bool, darkened);
    const CurveDescription& description = kCurves[std::size_t(curve)];
    const QColor designed = ColourOf(description);
    const QColor projected = ColourOf(description, Look::Presentation);
    QCOMPARE(projected, ProjectedColour(designed));
    QVERIFY2(ContrastAgainstWhite(projected) >= kProjectedContrast,
             qPrintable(QString::number(ContrastAgainstWhite(projected))));
    QCOMPARE(ContrastAgainstWhite(designed) < kProjectedContrast, darkened);
    QCOMPARE(projected != designed, darkened);
    if (!darkened) return;
    QVERIFY(projected.value() < designed.value());
    QVERIFY2(qAbs(Hue(projected) - Hue(designed)) <= 2,
             qPrintable(QString("%1 -> %2").arg(Hue(designed)).arg(Hue(projected))));
    QVERIFY(qAbs(projected.saturation() - designed.saturation()) <= 3);
    // One step lighter would not reach the contrast.
    const QColor lighter =
        QColor::fromHsv(projected.hsvHue(), projected.hsvSaturation(), projected.value() + 2);
    QVERIFY(ContrastAgainstWhite(lighter) < kProjectedContrast);
  }

  void theRuleMeasuresContrastAsWcagDoes_data() {
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<double>("contrast");
    QTest::newRow("white") << QColor(255, 255, 255) << 1.0;
    QTest::newRow("black") << QColor(0, 0, 0) << 21.0;
    QTest::newRow("yellow") << QColor(255, 255, 0) << 1.07;
    QTest::newRow("red") << QColor(255, 0, 0) << 4.0;
    QTest::newRow("blue") << QColor(0, 0, 255) << 8.59;
  }
  void theRuleMeasuresContrastAsWcagDoes() {
    QFETCH(QColor, colour);
    QFETCH(double, contrast);
    QVERIFY2(qAbs(ContrastAgainstWhite(colour) - contrast) < 0.01,
             qPrintable(QString::number(ContrastAgainstWhite(colour))));
  }

  // F11 turns the look of the main window on: wider lines, the yellow
  // darker in the chart, the legend and the tooltip, larger text; F11 again
  // gives back exactly what was designed.
  void f11PresentsAndTakesBackTheMainWindow() {
    RunWithSteps(*form, "10");
    const FormLook designed = LookOf(*form);
    QVERIFY(!Presenting(*form));
    QVERIFY(Activate(*form));
    Press(*form, Qt::Key_F11);
    QVERIFY(Presenting(*form));
    QVERIFY(MenuAction(*form, "Режим презентации")->isChecked());
    QCOMPARE(QSettings().value(PresentationMode::kPresentationKey).toBool(), true);

    const FormLook presented = LookOf(*form);
    QLegend& legend = *form->Chart1->chart()->legend();
    for (std::size_t s = 0; s < kCurves.size(); ++s) {
      const QPen pen = AllSeries(*form)[s]->pen();
      QCOMPARE(pen.widthF(), designed.chart.pens[s].widthF() + kPresentedExtraWidth);
      QCOMPARE(pen.color(), ColourOf(kCurves[s], Look::Presentation));
      QCOMPARE(pen.style(), designed.chart.pens[s].style());
      QCOMPARE(legend.markers(AllSeries(*form)[s]).first()->brush().color(), pen.color());
    }
    QVERIFY(ContrastAgainstWhite(form->Series3->pen().color()) >= kProjectedContrast);
    QVERIFY(PointSize(presented.chart.title) > PointSize(designed.chart.title));
    QVERIFY(PointSize(presented.chart.legend) > PointSize(designed.chart.legend));
    for (std::size_t a = 0; a < designed.chart.axisLabels.size(); ++a)
      QVERIFY(PointSize(presented.chart.axisLabels[a]) > PointSize(designed.chart.axisLabels[a]));
    // The captions larger, within the window, above the row below them as
    // designed.
    for (const auto& [before, after, label] :
         {std::tuple{designed.caption2, presented.caption2, form->Label2},
          std::tuple{designed.caption3, presented.caption3, form->Label3}}) {
      QVERIFY2(after.pixelSize() > before.pixelSize(), qPrintable(label->text()));
      QVERIFY(label->geometry().right() < form->width());
      QVERIFY(!label->text().isEmpty());
    }
    QCOMPARE(presented.place2.bottom(), designed.place2.bottom());
    QCOMPARE(presented.place3.bottom(), designed.place3.bottom());
    QVERIFY(presented.place3.top() > form->CheckBox5->geometry().bottom());
    // The tooltip's title in the curve's colour, larger.
    const QPoint onYExact = ViewportPointOf(*form, form->Series3->at(5), form->Series3);
    const CurveTooltip& tooltip = form->Additions->Tooltip();
    const QString shown = tooltip.Shown(tooltip.TextAt(onYExact));
    QVERIFY2(shown.contains(form->Series3->pen().color().name()) && shown.contains("Y точное") &&
                 shown.contains("font-size"),
             qPrintable(shown));

    Press(*form, Qt::Key_F11);
    QVERIFY(!Presenting(*form));
    QVERIFY(LookOf(*form) == designed);
    QCOMPARE(tooltip.Shown(tooltip.TextAt(onYExact)), tooltip.TextAt(onYExact));
    QCOMPARE(QSettings().value(PresentationMode::kPresentationKey).toBool(), false);
  }

  // "Различать линии" and a new run while presenting: the styles follow, and
  // off the window is as designed with them.
  void otherChoicesWhilePresentingStayWhenItEnds() {
    MenuAction(*form, "Режим презентации")->trigger();
    MenuAction(*form, "Различать линии")->trigger();
    RunWithSteps(*form, "20");
    QCOMPARE(form->Series1->pen().style(), Qt::DashLine);
    QCOMPARE(form->Series1->pen().widthF(), kDesignedLineWidth + kPresentedExtraWidth);
    MenuAction(*form, "Режим презентации")->trigger();
    const FormLook after = LookOf(*form);
    QSettings().setValue(PresentationMode::kPresentationKey, false);
    form = ShownForm();
    RunWithSteps(*form, "20");
    QVERIFY(LookOf(*form) == after);
  }

  // The mode is remembered: a new window starts in it, and so do its views.
  void theModeIsRememberedByTheNextWindow() {
    MenuAction(*form, "Режим презентации")->trigger();
    form = ShownForm();
    QVERIFY(Presenting(*form));
    QCOMPARE(form->Series3->pen().color(), ColourOf(CurveOf(Series::Series3), Look::Presentation));
    RunWithSteps(*form, "10");
    ViewWindow* errors = OpenByKey(*form, *form, 1);
    QVERIFY(errors != nullptr);
    QVERIFY(errors->Presents());
    QVERIFY(PointSize(errors->font()) > PointSize(QApplication::font()));
  }

  // F11 works in every window; each view's text and charts take the look and
  // give it back exactly.
  void f11PresentsEveryView_data() { AddOwnWindowRows(); }
  void f11PresentsEveryView() {
    QFETCH(int, window);
    RunWithSteps(*form, "10");
    ViewWindow* view = OpenByKey(*form, *form, std::size_t(window));
    QVERIFY(view != nullptr);
    const ViewLook designed = LookOf(*view);
    QVERIFY(Activate(*view));
    Press(*view, Qt::Key_F11);
    QVERIFY(Presenting(*form) && view->Presents());
    const ViewLook presented = LookOf(*view);
    QVERIFY(PointSize(presented.font) > PointSize(designed.font));
    for (std::size_t h = 0; h < designed.headers.size(); ++h) {
      QVERIFY(PointSize(presented.headers[h]) > PointSize(designed.headers[h]));
      QVERIFY(presented.rowHeights[h] >= designed.rowHeights[h]);
    }
    for (std::size_t c = 0; c < designed.charts.size(); ++c) {
      const ChartLook& before = designed.charts[c];
      const ChartLook& after = presented.charts[c];
      QVERIFY(PointSize(after.title) > PointSize(before.title));
      for (std::size_t p = 0; p < before.pens.size(); ++p) {
        QCOMPARE(after.pens[p].widthF(), before.pens[p].widthF() + kPresentedExtraWidth);
        QCOMPARE(after.pens[p].color(), ProjectedColour(before.pens[p].color()));
      }
    }
    QVERIFY(Activate(*view));
    Press(*view, Qt::Key_F11);
    QVERIFY(!Presenting(*form) && !view->Presents());
    QVERIFY(LookOf(*view) == designed);
  }

  // The text grows with the window's height, between a least and a greatest
  // scale of its design.
  void theTextGrowsWithTheWindow() {
    const qreal designedLegend = PointSize(form->Chart1->chart()->legend()->font());
    MenuAction(*form, "Режим презентации")->trigger();
    RunWithSteps(*form, "10");
    ViewWindow* results = OpenByKey(*form, *form, 0);
    QVERIFY(results != nullptr);
    const qreal designedView = PointSize(QApplication::font());
    qreal lastLegend = 0, lastView = 0;
    for (const int height : {400, 600, 800, 1000}) {
      form->resize(form->width(), height);
      results->resize(results->width(), height);
      const qreal legend = PointSize(form->Chart1->chart()->legend()->font());
      const qreal view = PointSize(results->font());
      QVERIFY2(legend >= lastLegend && view >= lastView, qPrintable(QString::number(height)));
      QVERIFY(legend >= designedLegend * kLeastPresentationScale - 0.5);
      QVERIFY(legend <= designedLegend * kGreatestPresentationScale + 0.5);
      QVERIFY(view >= designedView * kLeastPresentationScale - 0.5);
      lastLegend = legend;
      lastView = view;
    }
    QVERIFY(lastLegend > designedLegend * kLeastPresentationScale + 1);
    QCOMPARE(PresentationScale(200), kLeastPresentationScale);
    QCOMPARE(PresentationScale(100000), kGreatestPresentationScale);
  }

  // The scale at both ends of its range of heights and a pixel beyond each:
  // the least up to the designed main window's height, then in proportion
  // to the height, up to the greatest at twice as high (as the two scales
  // stand to each other), and the greatest above.
  void theScaleEndsWhereItsRangeDoes_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<qreal>("scale");
    const int base = kPresentationBaseHeight;
    const int top = int(std::lround(base * kGreatestPresentationScale / kLeastPresentationScale));
    QCOMPARE(top, 2 * base);
    const auto proportional = [base](int height) {
      return kLeastPresentationScale * height / base;
    };
    QTest::newRow("one pixel high") << 1 << kLeastPresentationScale;
    QTest::newRow("a pixel below the design") << base - 1 << kLeastPresentationScale;
    QTest::newRow("as designed") << base << kLeastPresentationScale;
    QTest::newRow("a pixel above the design") << base + 1 << proportional(base + 1);
    QTest::newRow("a pixel below the greatest") << top - 1 << proportional(top - 1);
    QTest::newRow("at the greatest") << top << kGreatestPresentationScale;
    QTest::newRow("a pixel above the greatest") << top + 1 << kGreatestPresentationScale;
  }
  void theScaleEndsWhereItsRangeDoes() {
    QFETCH(int, height);
    QFETCH(qreal, scale);
    QCOMPARE(PresentationScale(height), scale);
    // Strictly inside the range, a pixel more is a larger scale.
    const qreal here = PresentationScale(height);
    if (here > kLeastPresentationScale && here < kGreatestPresentationScale) {
      QVERIFY(PresentationScale(height - 1) < here);
      QVERIFY(PresentationScale(height + 1) > here);
    }
  }
};

QObject* NewPresentationTest() { return new PresentationTest; }

#include "PresentationTest.moc"
