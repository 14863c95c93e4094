#include "window/views/ErrorChart.h"

#include <QCoreApplication>
#include <QPen>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/PinnedRuns.h"
#include "experiment/TextConversions.h"
#include "window/chart/ChartFonts.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/CurveLook.h"
#include "window/chart/SeriesOrder.h"
#include "window/common/UserLocale.h"

namespace {

QLineSeries* AddCurve(QChart* chart, const QString& name, QColor colour, Qt::PenStyle style) {
  auto* series = new QLineSeries(chart);
  series->setName(name);
  QPen pen(colour);
  pen.setWidth(2);
  pen.setStyle(style);
  series->setPen(pen);
  chart->addSeries(series);
  return series;
}

// Labels the ticks that the range and the tick count of `axis` give, as a
// value axis of its label format would in `locale`, but for the sign: a
// negative error begins with the minus sign of the legend's formulas
// (−0,005, WithMinusSign), where the locale may write a hyphen.
void LabelTicks(QCategoryAxis& axis, const QLocale& locale) {
  for (const QString& label : axis.categoriesLabels()) axis.remove(label);
  axis.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis.setStartValue(axis.min());
  const int ticks = std::max(axis.tickCount(), 2);
  const double step = (axis.max() - axis.min()) / (ticks - 1);
  for (int i = 0; i < ticks; ++i) {
    double value = axis.min() + i * step;
    if (std::abs(value) < step * 1e-9) value = 0;  // not -4,3E-19 for the zero line's tick
    const QString written = locale.toString(value, 'G', 3);
    axis.append(QString::fromStdString(WithMinusSign(written.toStdString())), value);
  }
}

}  // namespace

QString ErrorCurveName(const ErrorCurveOf& curve) {
  const std::size_t c = static_cast<std::size_t>(curve.component);
  return QCoreApplication::translate("ErrorChart", "%1 %2 − %3",
                                     "an error curve's name: Y явный − Y точное")
      .arg(TextOf(NameOf(curve.component)), CurveText(curve.method->legendName),
           CurveText(kExactSolution.curves[c].title));
}

ErrorChart::ErrorChart(QGraphicsItem* parent) : QChart(parent) {
  setTitle(tr("Погрешность вдоль t: решение минус точное решение"));
  legend()->setAlignment(Qt::AlignBottom);
  // The kept runs' entries make the legend longer than designed.
  connect(this, &QChart::plotAreaChanged, this, [this] { FitLegendToChart(*this); });
  setLocale(NumbersLocale());  // whichever language the texts are in
  setLocalizeNumbers(true);    // the axes with the locale's decimal separator
  zero_ = AddCurve(this, QStringLiteral("0"), QColor(128, 128, 128), Qt::DashLine);
  for (QLegendMarker* marker : legend()->markers(zero_)) marker->setVisible(false);
  auto* axisX = new QValueAxis(this);
  auto* axisY = new QCategoryAxis(this);  // its ticks labelled by LabelTicks
  axisX->setTitleText(QStringLiteral("t"));
  axisY->setTitleText(tr("погрешность"));
  axisX->setLabelFormat(QStringLiteral("%.2f"));
  axisY->setLabelFormat(QStringLiteral("%.3G"));  // an exponent after a capital E in every locale
  addAxis(axisX, Qt::AlignBottom);
  addAxis(axisY, Qt::AlignLeft);
  zero_->attachAxis(axisX);
  zero_->attachAxis(axisY);
  ShowMethods(ShippedMethods());
  UseChartFontFamily(*this);
}

void ErrorChart::ShowMethods(const MethodTable& methods) {
  if (methods == methods_ && !curves_.empty()) return;
  for (QLineSeries* series : curves_) {
    removeSeries(series);
    delete series;
  }
  curves_.clear();
  methods_ = methods;
  const std::vector<CurveDescription> solutions = CurvesOf(methods);
  for (const ErrorCurveOf& curve : ErrorCurvesOf(methods)) {
    const auto solution =
        std::find_if(solutions.begin(), solutions.end(), [&curve](const CurveDescription& c) {
          return c.method == curve.method && c.component == curve.component;
        });
    auto* series = new QLineSeries(this);
    series->setName(ErrorCurveName(curve));
    QPen pen(ColourOf(*solution));
    pen.setWidth(2);
    series->setPen(pen);
    AddOnEveryAxis(*this, *series);
    curves_.push_back(series);
  }
  // The zero line over the errors, as it was added after them.
  DrawOverTheOthers(*this, *zero_);
  for (QLegendMarker* marker : legend()->markers(zero_)) marker->setVisible(false);
}

void ErrorChart::ShowRun(const MethodTable& methods, const ThinnedErrors& errors,
                         const std::vector<KeptErrors>& kept) {
  ShowMethods(methods);
  ShowKept(kept);
  double low = 0, high = 0;  // the zero line is always in range
  const auto show = [&](QLineSeries* series, const QList<QPointF>& points) {
    for (const QPointF& p : points) {
      low = std::min(low, p.y());
      high = std::max(high, p.y());
    }
    series->replace(points);
  };
  for (std::size_t c = 0; c < curves_.size() && c < errors.size(); ++c) show(curves_[c], errors[c]);
  for (std::size_t r = 0; r < kept.size(); ++r)
    for (std::size_t c = 0; c < kept_[r].size() && c < kept[r].curves.size(); ++c)
      show(kept_[r][c], kept[r].curves[c]);
  // A thinned curve keeps the grid's first and last point.
  const QList<QPointF> along = errors.empty() ? QList<QPointF>() : errors.front();
  const double first = along.isEmpty() ? 1 : along.front().x();
  const double last = along.isEmpty() ? 2 : along.back().x();
  zero_->replace({{first, 0}, {last, 0}});
  if (!(low < high)) high = low + 1;
  auto* axisX = qobject_cast<QValueAxis*>(axes(Qt::Horizontal).first());
  auto* axisY = qobject_cast<QCategoryAxis*>(axes(Qt::Vertical).first());
  axisX->setRange(first, last);
  const double margin = (high - low) * 0.05;
  axisY->setRange(low - margin, high + margin);
  axisY->applyNiceNumbers();
  LabelTicks(*axisY, locale());
}

void ErrorChart::ShowKept(const std::vector<KeptErrors>& kept) {
  for (const auto& run : kept_)
    for (QLineSeries* series : run) {
      removeSeries(series);
      delete series;
    }
  kept_.clear();
  for (const KeptErrors& run : kept) {
    std::vector<QLineSeries*> curves;
    const std::vector<CurveDescription> solutions = CurvesOf(run.methods);
    for (const ErrorCurveOf& curve : ErrorCurvesOf(run.methods)) {
      const auto solution =
          std::find_if(solutions.begin(), solutions.end(), [&curve](const CurveDescription& c) {
            return c.method == curve.method && c.component == curve.component;
          });
      auto* series = new QLineSeries(this);
      series->setName(
          QString::fromStdString(PinnedCurveTitle(ErrorCurveName(curve).toStdString(), run.label)));
      QPen pen(ColourOf(*solution));
      pen.setWidth(2);
      series->setPen(PinnedPenOf(pen));
      AddOnEveryAxis(*this, *series);
      curves.push_back(series);
    }
    kept_.push_back(curves);
  }
  if (!kept_.empty()) {
    // The run's own errors and the zero line over the kept runs': the chart
    // draws its series in the order they were added.
    for (QLineSeries* series : curves_) DrawOverTheOthers(*this, *series);
    DrawOverTheOthers(*this, *zero_);
    for (QLegendMarker* marker : legend()->markers(zero_)) marker->setVisible(false);
  }
  // Beside the chart the legend has room for the runs' long names, which a
  // row under it would not.
  SetLegendEdge(*this, kept_.empty() ? Qt::AlignBottom : Qt::AlignRight);
}

void ErrorChart::Clear() {
  ShowKept({});
  for (QLineSeries* s : curves_) s->clear();
  zero_->clear();
}
