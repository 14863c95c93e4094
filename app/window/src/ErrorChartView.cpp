/*
 * Shows a run's signed errors in a view of their own and offers the chart as a picture. The
 * constructor builds the series, the axes and the picture's menu; ShowRun fills the curves, and
 * ShowNoRun empties and hides them. Both keep shown_, the inputs of the run on display, in step
 * with the chart, because the picture's captions and file name are made from it.
 */
#include "window/ErrorChartView.h"

#include <QPen>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "experiment/Curves.h"
#include "experiment/SolutionErrors.h"
#include "window/ChartPicture.h"
#include "window/CurveLook.h"
#include "window/SaveDialog.h"
#include "window/SeriesDecimation.h"

namespace {

const char* const kHorizontalTitle = "t";
const char* const kVerticalTitle = "погрешность";

QLineSeries* AddCurve(QChart* chart, const char* name, QColor colour, Qt::PenStyle style) {
  auto* series = new QLineSeries(chart);
  series->setName(QString::fromUtf8(name));
  QPen pen(colour);
  pen.setWidth(2);
  pen.setStyle(style);
  series->setPen(pen);
  // The chart takes ownership of the series here; the pointer returned is for refilling it later.
  chart->addSeries(series);
  return series;
}

}  // namespace

ErrorChartView::ErrorChartView(const LastRun& lastRun, const QWidget& mainWindow)
    : RunView(lastRun, QString::fromUtf8("Погрешность"), mainWindow), chart_(new QChartView(this)) {
  // The view's own chart: one set in its place would leave this one behind.
  QChart* chart = chart_->chart();
  chart->setTitle(QString::fromUtf8("Погрешность вдоль t: решение минус точное решение"));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setLocalizeNumbers(true);  // the axes with the locale's decimal separator
  chart_->setRenderHint(QPainter::Antialiasing);
  // Each in the colour of the main window's curve it is the error of.
  const auto errorOf = [chart](const char* name, Method method, Component component) {
    return AddCurve(chart, name, ColourOf(CurveOf(method, component)), Qt::SolidLine);
  };
  // The order is that of the `values` array in ShowRun, which fills these curves by index.
  curves_ = {errorOf("Y явный − Y точное", Method::Explicit, Component::Y),
             errorOf("Z явный − Z точное", Method::Explicit, Component::Z),
             errorOf("Y неявный − Y точное", Method::Implicit, Component::Y),
             errorOf("Z неявный − Z точное", Method::Implicit, Component::Z)};
  zero_ = AddCurve(chart, "0", QColor(128, 128, 128), Qt::DashLine);
  for (QLegendMarker* marker : chart->legend()->markers(zero_)) marker->setVisible(false);
  auto* axisX = new QValueAxis(chart);
  auto* axisY = new QValueAxis(chart);
  axisX->setTitleText(QString::fromUtf8(kHorizontalTitle));
  axisY->setTitleText(QString::fromUtf8(kVerticalTitle));
  axisX->setLabelFormat(QStringLiteral("%.2f"));
  axisY->setLabelFormat(QStringLiteral("%.3g"));
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  for (QLineSeries* s : {curves_[0], curves_[1], curves_[2], curves_[3], zero_}) {
    s->attachAxis(axisX);
    s->attachAxis(axisY);
  }
  Content()->addWidget(chart_);
  // Both functions read shown_ when they are called, so they describe the run then on display and
  // not the state at construction. Without a run the inputs are an empty text and N is 0.
  picture_ = new ChartPicture(
      *chart_,
      [this] {
        return ChartCaptions{
            QString::fromUtf8(kHorizontalTitle), QString::fromUtf8(kVerticalTitle),
            shown_ ? QString::fromStdString(DescribeInputs(*shown_, DecimalSeparator()))
                   : QString()};
      },
      [this] { return RunFileName(QStringLiteral("errors"), shown_ ? shown_->N : 0); }, this);
  picture_->AddContextMenu();
  // There is nothing to save until ShowRun has filled the chart.
  picture_->SetAvailable(false);
  resize(760, 520);
}

void ErrorChartView::ShowRun(const RunResults& results) {
  const ErrorCurves errors = SignedErrors(results);
  const std::vector<double>* values[] = {&errors.explicitY, &errors.explicitZ, &errors.implicitY,
                                         &errors.implicitZ};
  // The width to thin the points for, in device pixels: the wider of plot area and view, times the
  // screen's ratio. A width of 760 at a ratio of 1.5 gives 1140 columns; the outer max keeps at
  // least one.
  const int columns =
      std::max(1, int(std::max(chart_->chart()->plotArea().width(), qreal(chart_->width())) *
                      chart_->devicePixelRatioF()));
  double low = 0, high = 0;  // the zero line is always in range
  for (std::size_t c = 0; c < curves_.size(); ++c) {
    const std::vector<double>& y = *values[c];
    const qsizetype count = qsizetype(std::min(y.size(), results.T.size()));
    const QList<QPointF> points = DecimateForColumns(results.T.data(), y.data(), count, columns);
    // The range comes from the thinned points, the ones really drawn, so any extreme that
    // DecimateForColumns dropped would not count.
    for (const QPointF& p : points) {
      low = std::min(low, p.y());
      high = std::max(high, p.y());
    }
    curves_[c]->replace(points);
  }
  // Without grid points the axis and the zero line still need two different ends, here 1 and 2.
  const double first = results.T.empty() ? 1 : results.T.front();
  const double last = results.T.empty() ? 2 : results.T.back();
  zero_->replace({{first, 0}, {last, 0}});
  // Only a run whose errors are all zero gets here with low equal to high, as both start at 0 and
  // move apart.
  if (!(low < high)) high = low + 1;
  auto* axisX = qobject_cast<QValueAxis*>(chart_->chart()->axes(Qt::Horizontal).first());
  auto* axisY = qobject_cast<QValueAxis*>(chart_->chart()->axes(Qt::Vertical).first());
  axisX->setRange(first, last);
  const double margin = (high - low) * 0.05;
  axisY->setRange(low - margin, high + margin);
  // Comes after setRange, since it rounds the range already set.
  axisY->applyNiceNumbers();
  chart_->show();
  // Set before the picture is made available, so that a picture on offer has its inputs to
  // describe.
  shown_ = results.inputs;
  picture_->SetAvailable(true);
}

// Takes back what ShowRun set. The axes keep their old ranges, unseen while the chart is hidden,
// until the next run sets them.
void ErrorChartView::ShowNoRun() {
  for (QLineSeries* s : curves_) s->clear();
  zero_->clear();
  chart_->hide();
  shown_.reset();
  picture_->SetAvailable(false);
}
