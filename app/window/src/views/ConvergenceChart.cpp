#include "window/views/ConvergenceChart.h"

#include <QCoreApplication>
#include <QPen>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "window/chart/ChartFonts.h"
#include "window/chart/ChartPresentation.h"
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
  // The two methods' errors nearly coincide: the explicit one is drawn wide
  // under the implicit one, so that both show.
  const QColor explicitColour(255, 0, 0), implicitColour(0, 0, 0);
  AddSeries(this, tr("погрешность, явный"), explicitColour, 6, Qt::SolidLine, false);
  AddSeries(this, tr("погрешность, неявный"), implicitColour, 2, Qt::SolidLine, true);
  AddSeries(this, tr("оценка, явный"), explicitColour, 6, Qt::DashLine, false);
  AddSeries(this, tr("оценка, неявный"), implicitColour, 2, Qt::DashLine, true);
  AddSeries(this, tr("наклон 1"), QColor(128, 128, 128), 2, Qt::DotLine, false);
  // Richardson's corrections, second order, far below the rest.
  for (QLineSeries* richardson :
       {AddSeries(this, tr("уточнение, явный"), explicitColour, 6, Qt::DashDotLine, false),
        AddSeries(this, tr("уточнение, неявный"), implicitColour, 2, Qt::DashDotLine, true),
        AddSeries(this, tr("наклон 2"), QColor(128, 128, 128), 2, Qt::DashDotDotLine, false)})
    richardson->setVisible(false);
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
  // Three red entries and three black ones differ by their lines' styles
  // alone, which Qt's markers do not show.
  new LineLegend(*this);
  connect(this, &QChart::plotAreaChanged, this, [this] { FitLegendToChart(*this); });
  FitLegendToChart(*this);
}

void ConvergenceChart::ShowStudy(const ConvergenceStudy* study) {
  const QList<QAbstractSeries*> curves = series();
  QList<QList<QPointF>> points(curves.size());
  double lowest = std::numeric_limits<double>::infinity(), highest = 0;
  const auto plot = [&](int s, double h, double value) {
    if (!(value > 0)) return;  // a logarithmic axis has no place for 0
    points[s].append({h, value});
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  };
  const std::vector<ConvergenceLevel> noLevels;
  const std::vector<ConvergenceLevel>& levels = study != nullptr ? study->levels : noLevels;
  for (const ConvergenceLevel& level : levels) {
    plot(0, level.h, level.Of(kExplicitMethod).trueError);
    plot(1, level.h, level.Of(kImplicitMethod).trueError);
    plot(2, level.h, level.Of(kExplicitMethod).estimate);
    plot(3, level.h, level.Of(kImplicitMethod).estimate);
    if (!richardsonShown_) continue;
    plot(5, level.h, level.Of(kExplicitMethod).richardsonError);
    plot(6, level.h, level.Of(kImplicitMethod).richardsonError);
  }
  // The lines of slope 1 and 2, above the explicit method's true errors and
  // its corrections' by a factor that keeps them clear of the curves.
  constexpr double kAbove = 3;
  const double firstError = levels.empty() ? 0 : levels.front().Of(kExplicitMethod).trueError;
  const double firstCorrection =
      levels.empty() ? 0 : levels.front().Of(kExplicitMethod).richardsonError;
  points[4] = SlopeLine(levels, firstError, 1, kAbove);
  if (richardsonShown_) points[7] = SlopeLine(levels, firstCorrection, 2, kAbove);
  for (qsizetype s = 0; s < curves.size(); ++s)
    static_cast<QLineSeries*>(curves[s])->replace(points[s]);

  const auto axisX = qobject_cast<QLogValueAxis*>(axes(Qt::Horizontal).first());
  const auto axisY = qobject_cast<QLogValueAxis*>(axes(Qt::Vertical).first());
  if (!points[4].isEmpty()) highest = std::max(highest, points[4].front().y());
  for (const QPointF& point : points[7]) {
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
  const QList<QAbstractSeries*> curves = series();
  for (const int s : {5, 6, 7}) curves[s]->setVisible(shown);
  FitLegendToChart(*this);
}
