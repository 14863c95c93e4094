// The decimation on its own: fewer points, same outline; and the same points
// however a curve comes, whole or in pieces, from a run's arrays or computed
// again.

#include <QtTest/QtTest>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "WindowTests.h"
#include "experiment/Curves.h"
#include "experiment/RecomputedPass.h"
#include "experiment/RunPasses.h"
#include "experiment/SolutionErrors.h"
#include "window/chart/SeriesDecimation.h"
#include "window/chart/ThinnedCurves.h"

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

  // A series thinned in pieces, the pieces joined in order, keeps the points
  // the series thinned whole keeps: cut inside a column and between
  // columns, into pieces of one point, before the first and the last point;
  // for curves with spikes, with ties, short enough to keep whole, and with
  // no width at all.
  void piecesJoinedAreThinnedAsTheWhole_data() {
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("columns");
    const auto series = [](int count, const std::function<QPointF(int)>& at) {
      QList<QPointF> points;
      for (int i = 0; i < count; ++i) points.append(at(i));
      return points;
    };
    QTest::newRow("wave with a spike") << series(20001, [](int i) {
      const double x = 1 + i / 20000.0;
      return QPointF(x, std::sin(40 * x) + (i == 10001 ? 5 : 0));
    }) << 150;
    QTest::newRow("ties everywhere")
        << series(5000, [](int i) { return QPointF(i / 4999.0, (i / 7) % 3); }) << 97;
    QTest::newRow("short, kept whole") << series(30, [](int i) { return QPointF(i, i % 4); }) << 20;
    QTest::newRow("no width") << series(1000, [](int i) { return QPointF(2, i % 5); }) << 10;
  }
  void piecesJoinedAreThinnedAsTheWhole() {
    QFETCH(QList<QPointF>, points);
    QFETCH(int, columns);
    const qsizetype count = points.size();
    const QList<QPointF> whole = DecimateForColumns(points, columns);
    for (const QList<qsizetype>& cuts : {QList<qsizetype>{},
                                         {1},
                                         {count - 1},
                                         {1, 2, 3, count - 2},
                                         {count / 3, count / 3 + 1},
                                         {37, 501, 502, 1999, 2000, 2001},
                                         {count / 2, count / 2 + 7, count - 1}}) {
      QList<qsizetype> bounds{0};
      for (const qsizetype cut : cuts)
        if (cut > bounds.back() && cut < count) bounds.append(cut);
      bounds.append(count);
      const auto pieceOf = [&](qsizetype p) {
        SeriesThinning piece(count, columns, points.front().x(), points.back().x(), bounds[p]);
        for (qsizetype i = bounds[p]; i < bounds[p + 1]; ++i)
          piece.Add(points[i].x(), points[i].y());
        return piece;
      };
      SeriesThinning joined = pieceOf(0);
      for (qsizetype p = 1; p + 1 < bounds.size(); ++p) joined.Append(pieceOf(p));
      QCOMPARE(joined.Take(), whole);
    }
  }

  // A run's curves computed again, cut into pieces on any number of threads,
  // are those its arrays give; the errors are those of SignedErrors, in the
  // error chart's order.
  void aRecomputedPassIsThinnedAsItsArrays_data() {
    QTest::addColumn<bool>("toTolerance");
    QTest::addColumn<int>("steps");
    QTest::newRow("N 20000, Eps 0,001") << true << 20000;
    QTest::newRow("N 7000, K 3") << false << 7000;
    QTest::newRow("N 300, Eps 0,001") << true << 300;
  }
  void aRecomputedPassIsThinnedAsItsArrays() {
    QFETCH(bool, toTolerance);
    QFETCH(int, steps);
    RunInputs inputs;
    inputs.N = steps;
    inputs.toTolerance = toTolerance;
    inputs.K = 3;
    inputs.Eps = 0.001;
    const RunResults run = ComputePasses(inputs);
    const RecomputedPass pass(run);
    for (const int columns : {1, 140, 4000}) {
      const ThinnedSolutions solutions = ThinnedSolutionsOf(run, columns);
      const ThinnedErrors errors = ThinnedErrorsOf(run, columns);
      const std::vector<ErrorCurves> signedErrors = SignedErrors(run);
      const auto count = qsizetype(run.T.size());
      const std::array<const std::vector<double>*, 4> byOrder{
          &signedErrors.at(0).Y, &signedErrors.at(0).Z, &signedErrors.at(1).Y,
          &signedErrors.at(1).Z};
      for (std::size_t e = 0; e < errors.size(); ++e)
        QCOMPARE(errors[e], DecimateForColumns(run.T.data(), byOrder[e]->data(), count, columns));
      for (std::size_t c = 0; c < kCurves.size(); ++c)
        QCOMPARE(solutions[c], DecimateForColumns(run.T.data(), CurveValues(run, kCurves[c]).data(),
                                                  count, columns));
      for (const int workers : {0, 1, 3, 8, kAutomaticWorkers}) {
        ThinnedSolutions again;
        ThinnedErrors errorsAgain;
        ThinRecomputedPass(pass, columns, &again, columns, &errorsAgain, workers);
        QCOMPARE(again, solutions);
        QCOMPARE(errorsAgain, errors);
        ThinRecomputedPass(RecomputedPass(inputs), std::nullopt, nullptr, columns, &errorsAgain,
                           workers);
        QCOMPARE(errorsAgain, errors);
      }
    }
  }

  void shortSeriesAreKeptWhole() {
    const QList<QPointF> points{{1, 1}, {1.5, 2}, {2, 0}};
    QCOMPARE(DecimateForColumns(points, 1), points);
    QCOMPARE(DecimateForColumns(points, 100), points);
  }
};

QObject* NewSeriesDecimationTest() { return new SeriesDecimationTest; }

#include "SeriesDecimationTest.moc"
