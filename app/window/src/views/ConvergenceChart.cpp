#include "window/views/ConvergenceChart.h"

#include <QCoreApplication>
#include <QHash>
#include <QPen>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "window/chart/ChartFonts.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/CurveLook.h"
#include "window/chart/LegendLines.h"
#include "window/common/UserLocale.h"

namespace {

QLineSeries* AddSeries(QChart* chart, const QString& name, QColor colour, int width,
                       Qt::PenStyle style, bool markers) {
  auto* series = new QLineSeries(chart);
  series->setName(name);
  QPen pen(colour);
  pen.setWidth(width);
  pen.setStyle(style);
  series->setPen(pen);
  series->setPointsVisible(markers);
  chart->addSeries(series);
  return series;
}

// The two points of a line of `slope` on log-log axes through the levels'
// largest and smallest steps, `above` times the first level's value there.
QList<QPointF> SlopeLine(const std::vector<ConvergenceLevel>& levels, double firstValue, int slope,
                         double above) {
  if (levels.empty() || !(firstValue > 0)) return {};
  const double first = levels.front().h, smallest = levels.back().h;
  const double scale = above * firstValue / std::pow(first, slope);
  return {{first, scale * std::pow(first, slope)}, {smallest, scale * std::pow(smallest, slope)}};
}

}  // namespace

QString DescribeStudy(const ConvergenceStudy& study, const std::string& decimalSeparator) {
  const QString inputs = QString::fromStdString(DescribeInputs(study.inputs, decimalSeparator));
  if (study.cancelled)
    return QCoreApplication::translate("ConvergenceChart", "%1; прервано: уровней %2 из %3")
        .arg(inputs)
        .arg(study.levels.size())
        .arg(study.levelCount);
  return QCoreApplication::translate("ConvergenceChart", "%1; уровней: %2")
      .arg(inputs)
      .arg(study.levels.size());
}

ConvergenceChart::ConvergenceChart(QGraphicsItem* parent) : QChart(parent) {
  setTitle(tr("Погрешность при t = 2 в зависимости от шага h"));
  legend()->setAlignment(Qt::AlignRight);
  setLocale(NumbersLocale());  // whichever language the texts are in
  setLocalizeNumbers(true);
  AddLines(ShippedMethods());
  auto* axisX = new QLogValueAxis(this);
  auto* axisY = new QLogValueAxis(this);
  axisX->setTitleText(QStringLiteral("h"));
  axisY->setTitleText(tr("погрешность"));
  for (QLogValueAxis* axis : {axisX, axisY}) {
    axis->setBase(10);
    // A capital E in every locale, as the tables write the exponent.
    axis->setLabelFormat(QStringLiteral("%.0E"));
    axis->setMinorTickCount(-1);
  }
  addAxis(axisX, Qt::AlignBottom);
  addAxis(axisY, Qt::AlignLeft);
  for (QAbstractSeries* s : series()) {
    s->attachAxis(axisX);
    s->attachAxis(axisY);
  }
  UseChartFontFamily(*this);
  // Three entries of a colour differ by their lines' styles alone, which
  // Qt's markers do not show.
  lineLegend_ = new LineLegend(*this);
  connect(this, &QChart::plotAreaChanged, this, [this] { FitLegendToChart(*this); });
  FitLegendToChart(*this);
}

void ConvergenceChart::AddLines(const MethodTable& methods) {
  methods_ = methods;
  errors_.clear();
  estimates_.clear();
  corrections_.clear();
  // The methods' errors nearly coincide: the first is drawn wide under the
  // others, which have their points marked, so that all show.
  const auto add = [this](const QString& quantity, const MethodDescription& method, bool first,
                          Qt::PenStyle style) {
    const Rgb& colour = method.studyColour;
    return AddSeries(this, quantity.arg(CurveText(method.legendName)),
                     QColor(colour.red, colour.green, colour.blue), first ? 6 : 2, style, !first);
  };
  for (std::size_t m = 0; m < methods.size(); ++m)
    errors_.push_back(add(tr("погрешность, %1"), *methods[m], m == 0, Qt::SolidLine));
  for (std::size_t m = 0; m < methods.size(); ++m)
    estimates_.push_back(add(tr("оценка, %1"), *methods[m], m == 0, Qt::DashLine));
  slopeOne_ = AddSeries(this, tr("наклон 1"), QColor(128, 128, 128), 2, Qt::DotLine, false);
  // Richardson's corrections, second order, far below the rest.
  for (std::size_t m = 0; m < methods.size(); ++m)
    corrections_.push_back(add(tr("уточнение, %1"), *methods[m], m == 0, Qt::DashDotLine));
  slopeTwo_ = AddSeries(this, tr("наклон 2"), QColor(128, 128, 128), 2, Qt::DashDotDotLine, false);
  for (QLineSeries* richardson : corrections_) richardson->setVisible(richardsonShown_);
  slopeTwo_->setVisible(richardsonShown_);
}

void ConvergenceChart::ShowMethods(const MethodTable& methods) {
  if (methods == methods_) return;
  const QList<QAbstractAxis*> onAxes = axes();
  removeAllSeries();
  AddLines(methods);
  for (QAbstractSeries* s : series())
    for (QAbstractAxis* axis : onAxes) s->attachAxis(axis);
  lineLegend_->FollowSeries(series());
  FitLegendToChart(*this);
}

void ConvergenceChart::ShowStudy(const ConvergenceStudy* study) {
  if (study != nullptr) ShowMethods(study->inputs.methods);
  const QList<QAbstractSeries*> curves = series();
  QHash<const QAbstractSeries*, QList<QPointF>> points;
  double lowest = std::numeric_limits<double>::infinity(), highest = 0;
  const auto plot = [&](const QLineSeries* s, double h, double value) {
    if (!(value > 0)) return;  // a logarithmic axis has no place for 0
    points[s].append({h, value});
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  };
  const std::vector<ConvergenceLevel> noLevels;
  const std::vector<ConvergenceLevel>& levels = study != nullptr ? study->levels : noLevels;
  for (const ConvergenceLevel& level : levels) {
    for (std::size_t m = 0; m < methods_.size(); ++m) {
      const auto& of = level.Of(*methods_[m]);
      plot(errors_[m], level.h, of.trueError);
      plot(estimates_[m], level.h, of.estimate);
      if (richardsonShown_) plot(corrections_[m], level.h, of.richardsonError);
    }
  }
  // The lines of slope 1 and 2, above the first method's true errors and its
  // corrections' by a factor that keeps them clear of the curves.
  constexpr double kAbove = 3;
  const bool any = !levels.empty() && !methods_.empty();
  const double firstError = any ? levels.front().Of(*methods_.front()).trueError : 0;
  const double firstCorrection = any ? levels.front().Of(*methods_.front()).richardsonError : 0;
  points[slopeOne_] = SlopeLine(levels, firstError, 1, kAbove);
  if (richardsonShown_) points[slopeTwo_] = SlopeLine(levels, firstCorrection, 2, kAbove);
  for (QAbstractSeries* s : curves) static_cast<QLineSeries*>(s)->replace(points.value(s));

  const auto axisX = qobject_cast<QLogValueAxis*>(axes(Qt::Horizontal).first());
  const auto axisY = qobject_cast<QLogValueAxis*>(axes(Qt::Vertical).first());
  if (!points[slopeOne_].isEmpty()) highest = std::max(highest, points[slopeOne_].front().y());
  for (const QPointF& point : points[slopeTwo_]) {
    lowest = std::min(lowest, point.y());
    highest = std::max(highest, point.y());
  }
  if (!levels.empty() && highest > 0) {
    // Whole decades around the data, so that every axis has its labels.
    const auto decadeBelow = [](double v) { return std::pow(10.0, std::floor(std::log10(v))); };
    const auto decadeAbove = [](double v) { return std::pow(10.0, std::ceil(std::log10(v))); };
    // A hair beyond them, so that the decades at both ends keep their ticks.
    axisX->setRange(decadeBelow(levels.back().h) * 0.9999, decadeAbove(levels.front().h) * 1.0001);
    axisY->setRange(decadeBelow(lowest) * 0.9999, decadeAbove(highest) * 1.0001);
  }
}

void ConvergenceChart::SetRichardsonShown(bool shown) {
  richardsonShown_ = shown;
  for (QLineSeries* richardson : corrections_) richardson->setVisible(shown);
  slopeTwo_->setVisible(shown);
  FitLegendToChart(*this);
}
