#include "window/views/NewtonChangeChart.h"

#include <QFontMetricsF>
#include <QPen>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "experiment/NewtonTrace.h"
#include "window/chart/ChartFonts.h"
#include "window/common/UserLocale.h"

namespace {

// The height a label of the change axis takes, in lines of its font.
constexpr double kLabelSpacing = 1.5;

QLineSeries* Changes(const QChart& chart) {
  return static_cast<QLineSeries*>(chart.series().first());
}

QValueAxis* IterationAxis(const QChart& chart) {
  return qobject_cast<QValueAxis*>(chart.axes(Qt::Horizontal).first());
}

QLogValueAxis* ChangeAxis(const QChart& chart) {
  return qobject_cast<QLogValueAxis*>(chart.axes(Qt::Vertical).first());
}

// Whole iterations apart, few enough that their labels stay apart.
double IterationTickInterval(double last) {
  for (const double interval : {1.0, 2.0, 5.0, 10.0})
    if (last / interval <= 12) return interval;
  return 20;
}

}  // namespace

NewtonChangeChart::NewtonChangeChart(QGraphicsItem* parent) : QChart(parent) {
  legend()->hide();
  setLocale(NumbersLocale());  // whichever language the texts are in
  setLocalizeNumbers(true);
  auto* changes = new QLineSeries(this);
  changes->setName(tr("изменение"));
  QPen pen(QColor(0, 0, 0));
  pen.setWidth(2);
  changes->setPen(pen);
  changes->setPointsVisible(true);
  addSeries(changes);
  auto* iterations = new QValueAxis(this);
  iterations->setTitleText(tr("итерация"));
  iterations->setLabelFormat(QStringLiteral("%.0f"));
  iterations->setTickType(QValueAxis::TicksDynamic);
  iterations->setTickAnchor(0);
  auto* change = new QLogValueAxis(this);
  change->setTitleText(tr("изменение"));
  change->setBase(10);
  change->setLabelFormat(QStringLiteral("%.0E"));  // a capital E in every locale
  addAxis(iterations, Qt::AlignBottom);
  addAxis(change, Qt::AlignLeft);
  changes->attachAxis(iterations);
  changes->attachAxis(change);
  UseChartFontFamily(*this);
  ShowStep(nullptr);
  // A taller or shorter plot has room for more or fewer labels.
  connect(this, &QChart::plotAreaChanged, this, &NewtonChangeChart::FitChangeAxis);
}

void NewtonChangeChart::ShowStep(const NewtonTraceStep* step) {
  QList<QPointF> points;
  double lowest = std::numeric_limits<double>::infinity(), highest = 0;
  if (step != nullptr)
    for (const NewtonIterate& it : step->iterates)
      if (it.change && *it.change > 0) {
        points.append({double(it.iteration), *it.change});
        lowest = std::min(lowest, *it.change);
        highest = std::max(highest, *it.change);
      }
  Changes(*this)->replace(points);

  if (step == nullptr)
    setTitle(tr("Выберите строку в таблице: здесь появятся изменения её шага по итерациям"));
  else if (points.isEmpty())
    setTitle(tr("Шаг %1: ни одного ненулевого изменения, показывать нечего").arg(step->step));
  else
    setTitle(tr("Шаг %1: изменение по итерациям").arg(step->step));

  // An empty chart keeps axes of a first iteration and the changes a
  // double can resolve.
  const double last = points.isEmpty() ? 1 : std::max(points.last().x(), 2.0);
  QValueAxis* iterations = IterationAxis(*this);
  iterations->setRange(0, last + 0.5);
  iterations->setTickInterval(IterationTickInterval(last));
  if (points.isEmpty()) {
    lowest = 1e-10;
    highest = 1;
  }
  lowest = std::max(lowest, 1e-300);  // a decade below a denormal is none
  // Whole decades around the changes.
  lowDecade_ = int(std::floor(std::log10(lowest)));
  highDecade_ = std::max(int(std::ceil(std::log10(highest))), lowDecade_ + 1);
  FitChangeAxis();
}

void NewtonChangeChart::FitChangeAxis() {
  QLogValueAxis* change = ChangeAxis(*this);
  // A label every `stride` decades, as many as the axis's height has room
  // for: more would each be cut to an ellipsis.
  const double labelHeight = QFontMetricsF(change->labelsFont()).height() * kLabelSpacing;
  const int room = std::max(2, int(plotArea().height() / labelHeight) + 1);
  const int decades = highDecade_ - lowDecade_;
  const int stride = std::max(1, (decades + room - 2) / (room - 1));
  const int first = stride * int(std::floor(double(lowDecade_) / stride));
  const int last = std::max(first + stride * int(std::ceil(double(highDecade_ - first) / stride)),
                            first + stride);
  const double below = std::pow(10.0, first), above = std::pow(10.0, last);
  change->setBase(std::pow(10.0, stride));
  // A hair beyond the ends, so that the labels at both ends keep their ticks.
  change->setRange(below * 0.9999, above * 1.0001);
  // Minor ticks only while they stay apart.
  change->setMinorTickCount(stride == 1 && last - first <= 4 ? -1 : 0);
}

QList<QPointF> NewtonChangeChart::Points() const { return Changes(*this)->points(); }
