// The decimation on its own: fewer points, same outline.

#include <QtTest/QtTest>
#include <cmath>

#include "WindowTests.h"
#include "window/SeriesDecimation.h"

class SeriesDecimationTest : public QObject {
  Q_OBJECT

 private slots:
  void keepsEndsAndTheExtremesOfEachColumn() {
    QList<QPointF> points;
    for (int i = 0; i <= 100000; ++i) {
      const double x = 1 + i / 100000.0;
      points.append({x, std::sin(40 * x) + (i == 50001 ? 5 : 0)});  // one spike
    }
    const QList<QPointF> kept = DecimateForColumns(points, 200);
    QVERIFY(kept.size() <= 402);
    QCOMPARE(kept.front(), points.front());
    QCOMPARE(kept.back(), points.back());
    for (qsizetype i = 1; i < kept.size(); ++i) QVERIFY(kept[i - 1].x() < kept[i].x());
    QVERIFY(kept.contains(points[50001]));  // the spike survives
    double low = 1e9;
    for (const QPointF& p : kept) low = std::min(low, p.y());
    QVERIFY(low < -0.9999);
  }

  void shortSeriesAreKeptWhole() {
    const QList<QPointF> points{{1, 1}, {1.5, 2}, {2, 0}};
    QCOMPARE(DecimateForColumns(points, 1), points);
    QCOMPARE(DecimateForColumns(points, 100), points);
  }
};

QObject* NewSeriesDecimationTest() { return new SeriesDecimationTest; }

#include "SeriesDecimationTest.moc"
