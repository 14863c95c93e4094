// The axes of the views' charts at both ends of each range of their tables:
// the Newton view's iteration axis, whose ticks are whole iterations, as
// close as their labels allow.

#include <QtCharts/QValueAxis>
#include <QtTest/QtTest>
#include <cmath>

#include "WindowTests.h"
#include "experiment/NewtonTrace.h"
#include "window/views/NewtonChangeChart.h"

class ChartAxesTest : public QObject {
  Q_OBJECT

 private slots:
  // A tick every iteration up to 12 iterations, every second up to 24, every
  // fifth up to 60, every tenth up to 120, and every twentieth beyond: at
  // most 12 intervals and the closest such ticks. Each range's first and
  // last count, and the longest a trace lists.
  void theIterationTicksFollowTheLastIteration_data() {
    QTest::addColumn<int>("last");
    QTest::addColumn<double>("interval");
    const struct {
      int last;
      double interval;
    } rows[] = {{1, 1},    {2, 1},   {12, 1},
                {13, 2},   {24, 2},  {25, 5},
                {60, 5},   {61, 10}, {kNewtonTraceIterations, 10},
                {120, 10}, {121, 20}};
    for (const auto& row : rows)
      QTest::newRow(QByteArray::number(row.last).prepend("last ").constData())
          << row.last << row.interval;
  }
  void theIterationTicksFollowTheLastIteration() {
    QFETCH(int, last);
    QFETCH(double, interval);
    NewtonTraceStep step;
    step.step = 1;
    step.iterates.push_back({0, 0.5, 0.25, std::nullopt, std::nullopt});
    for (int i = 1; i <= last; ++i)
      step.iterates.push_back({i, 0.5, 0.25, std::pow(0.5, i), std::nullopt});
    NewtonChangeChart chart;
    chart.ShowStep(&step);
    QCOMPARE(chart.Points().size(), qsizetype(last));
    const auto* axis = qobject_cast<QValueAxis*>(chart.axes(Qt::Horizontal).first());
    QVERIFY(axis != nullptr);
    QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
    QCOMPARE(axis->tickInterval(), interval);
    QCOMPARE(axis->min(), 0.0);
    QCOMPARE(axis->max(), std::max(last, 2) + 0.5);  // room for a first iteration's point
    QVERIFY(axis->max() / interval <= 12.5);
  }
};

QObject* NewChartAxesTest() { return new ChartAxesTest; }

#include "ChartAxesTest.moc"
