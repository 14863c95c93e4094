/*
 * Draws the signed errors of both methods' Y and Z along t, over a dashed zero line. The
 * constructor builds the series and axes once; ShowRun only refills them and fits the ranges to
 * the points drawn, and Clear empties the series but leaves the axes as they are. The curves and
 * the error arrays are paired by index, so their orders must change together.
 */
#include "window/ErrorChart.h"

#include <QPen>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "experiment/Curves.h"
#include "experiment/SolutionErrors.h"
#include "window/CurveLook.h"
#include "window/SeriesDecimation.h"

namespace {

QLineSeries* AddCurve(QChart* chart, const char* name, QColor colour, Qt::PenStyle style) {
  auto* series = new QLineSeries(chart);
  series->setName(QString::fromUtf8(name));
  QPen pen(colour);
  pen.setWidth(2);
  pen.setStyle(style);
  series->setPen(pen);
  chart->addSeries(series);
  return series;
}

}  // namespace

ErrorChart::ErrorChart(QGraphicsItem* parent) : QChart(parent) {
  setTitle(QString::fromUtf8("Погрешность вдоль t: решение минус точное решение"));
  legend()->setAlignment(Qt::AlignBottom);
  setLocalizeNumbers(true);  // the axes with the locale's decimal separator
  // Each in the colour of the main window's curve it is the error of.
  const auto errorOf = [this](const char* name, Method method, Component component) {
    return AddCurve(this, name, ColourOf(CurveOf(method, component)), Qt::SolidLine);
  };
  curves_ = {errorOf("Y явный − Y точное", Method::Explicit, Component::Y),
             errorOf("Z явный − Z точное", Method::Explicit, Component::Z),
             errorOf("Y неявный − Y точное", Method::Implicit, Component::Y),
             errorOf("Z неявный − Z точное", Method::Implicit, Component::Z)};
  zero_ = AddCurve(this, "0", QColor(128, 128, 128), Qt::DashLine);
  // The legend has a marker for the line only once the series is in the chart, so this follows
  // AddCurve.
  for (QLegendMarker* marker : legend()->markers(zero_)) marker->setVisible(false);
  auto* axisX = new QValueAxis(this);
  auto* axisY = new QValueAxis(this);
  axisX->setTitleText(QStringLiteral("t"));
  axisY->setTitleText(QString::fromUtf8("погрешность"));
  axisX->setLabelFormat(QStringLiteral("%.2f"));
  axisY->setLabelFormat(QStringLiteral("%.3g"));
  addAxis(axisX, Qt::AlignBottom);
  addAxis(axisY, Qt::AlignLeft);
  // A series can be attached only to an axis of the same chart, so this comes after both were
  // added.
  for (QLineSeries* s : {curves_[0], curves_[1], curves_[2], curves_[3], zero_}) {
    s->attachAxis(axisX);
    s->attachAxis(axisY);
  }
}

void ErrorChart::ShowRun(const RunResults& results, int columns) {
  const ErrorCurves errors = SignedErrors(results);
  const std::vector<double>* values[] = {&errors.explicitY, &errors.explicitZ, &errors.implicitY,
                                         &errors.implicitZ};
  double low = 0, high = 0;  // the zero line is always in range
  for (std::size_t c = 0; c < curves_.size(); ++c) {
    const std::vector<double>& y = *values[c];
    // The shorter length bounds the reading of both arrays.
    const qsizetype count = qsizetype(std::min(y.size(), results.T.size()));
    const QList<QPointF> points = DecimateForColumns(results.T.data(), y.data(), count, columns);
    for (const QPointF& p : points) {
      // A NaN compares false, so it leaves both bounds unchanged.
      low = std::min(low, p.y());
      high = std::max(high, p.y());
    }
    curves_[c]->replace(points);
  }
  // A run without points still gets a range of some width, 1 to 2.
  const double first = results.T.empty() ? 1 : results.T.front();
  const double last = results.T.empty() ? 2 : results.T.back();
  zero_->replace({{first, 0}, {last, 0}});
  // When all errors are zero, low and high are both 0 and the axis would have no height; it gets 0
  // to 1 as its base.
  if (!(low < high)) high = low + 1;
  auto* axisX = qobject_cast<QValueAxis*>(axes(Qt::Horizontal).first());
  auto* axisY = qobject_cast<QValueAxis*>(axes(Qt::Vertical).first());
  axisX->setRange(first, last);
  // For errors from -0.02 to 0.06 the margin is 0.004 and the range -0.024 to 0.064, which
  // applyNiceNumbers then rounds outwards to even ticks.
  const double margin = (high - low) * 0.05;
  axisY->setRange(low - margin, high + margin);
  axisY->applyNiceNumbers();
}

void ErrorChart::Clear() {
  for (QLineSeries* s : curves_) s->clear();
  zero_->clear();
}
