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

  // Every column holds a lowest and a highest point strictly inside it, the
  // low one first in even columns and the high one first in odd columns: both
  // survive in every column, and nothing else but the two ends.
  void keepsBothExtremesOfEveryColumn() {
    constexpr int kColumns = 50;
    constexpr int kPointsPerColumn = 20;
    QList<QPointF> points{{0, 0}};
    QList<QPointF> lows, highs;
    for (int c = 0; c < kColumns; ++c) {
      const int lowAt = c % 2 == 0 ? 5 : 14;
      const int highAt = c % 2 == 0 ? 14 : 5;
      for (int j = 0; j < kPointsPerColumn; ++j) {
        const double x = (c + (j + 0.5) / kPointsPerColumn) / kColumns;  // inside column c
        double y = 0.1 * std::sin(j);                                    // between the extremes
        if (j == lowAt) y = -1 - 0.01 * c;
        if (j == highAt) y = 1 + 0.01 * c;
        points.append({x, y});
        if (j == lowAt) lows.append(points.back());
        if (j == highAt) highs.append(points.back());
      }
    }
    points.append({1, 0});

    const QList<QPointF> kept = DecimateForColumns(points, kColumns);
    for (int c = 0; c < kColumns; ++c) {
      QVERIFY2(kept.contains(lows[c]), qPrintable(QString("low of column %1").arg(c)));
      QVERIFY2(kept.contains(highs[c]), qPrintable(QString("high of column %1").arg(c)));
    }
    QCOMPARE(kept.size(), 2 * kColumns + 2);
    QCOMPARE(kept.front(), points.front());
    QCOMPARE(kept.back(), points.back());
    for (qsizetype i = 1; i < kept.size(); ++i) QVERIFY(kept[i - 1].x() < kept[i].x());
  }

  // A series is thinned from the first length whose points could not all
  // be kept, two a column and the two ends: up to 2 columns + 2 it comes
  // back whole, one point more and it comes back shorter, the ends kept.
  void thinnedFromTheFirstLengthThatDoesNotFit_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("whole");
    for (const int columns : {1, 2, 50, 729}) {
      const QByteArray name = "columns " + QByteArray::number(columns) + ", ";
      QTest::newRow(name + "2 points") << columns << 2 << true;
      QTest::newRow(name + "as many as fit") << columns << 2 * columns + 2 << true;
      QTest::newRow(name + "one more") << columns << 2 * columns + 3 << false;
      QTest::newRow(name + "ten times as many") << columns << 20 * columns + 20 << false;
    }
    QTest::newRow("no column") << 0 << 1000 << true;
  }
  void thinnedFromTheFirstLengthThatDoesNotFit() {
    QFETCH(int, columns);
    QFETCH(int, count);
    QFETCH(bool, whole);
    // Rising, and closer together towards the start, so that the first
    // columns hold more than two points, of which thinning keeps the ends.
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) {
      const double along = double(i) / (count - 1);
      points.append({1 + along * along, double(i)});
    }
    const QList<QPointF> kept = DecimateForColumns(points, columns);
    if (whole) {
      QCOMPARE(kept, points);
      return;
    }
    QVERIFY2(kept.size() < points.size(), qPrintable(QString::number(kept.size())));
    QVERIFY(kept.size() <= 2 * columns + 2);
    QCOMPARE(kept.front(), points.front());
    QCOMPARE(kept.back(), points.back());
    for (qsizetype i = 1; i < kept.size(); ++i) QVERIFY(kept[i - 1].x() < kept[i].x());
  }

  void shortSeriesAreKeptWhole() {
    const QList<QPointF> points{{1, 1}, {1.5, 2}, {2, 0}};
    QCOMPARE(DecimateForColumns(points, 1), points);
    QCOMPARE(DecimateForColumns(points, 100), points);
  }
};

QObject* NewSeriesDecimationTest() { return new SeriesDecimationTest; }

#include "SeriesDecimationTest.moc"
