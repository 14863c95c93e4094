#include "window/NewtonChangeChart.h"

#include <QPen>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "experiment/NewtonTrace.h"

namespace {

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
  change->setLabelFormat(QStringLiteral("%.0e"));
  addAxis(iterations, Qt::AlignBottom);
  addAxis(change, Qt::AlignLeft);
  changes->attachAxis(iterations);
  changes->attachAxis(change);
  ShowStep(nullptr);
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
    lowest = 1e-16;
    highest = 1;
  }
  lowest = std::max(lowest, 1e-300);  // a decade below a denormal is none
  // Whole decades around the changes, a hair beyond them so that the
  // decades at both ends keep their ticks; at least one decade.
  const double below = std::pow(10.0, std::floor(std::log10(lowest)));
  double above = std::pow(10.0, std::ceil(std::log10(highest)));
  if (above <= below) above = below * 10;
  QLogValueAxis* change = ChangeAxis(*this);
  change->setRange(below * 0.9999, above * 1.0001);
  // Minor ticks only while they stay apart.
  change->setMinorTickCount(above / below <= 1e4 ? -1 : 0);
}

QList<QPointF> NewtonChangeChart::Points() const { return Changes(*this)->points(); }
