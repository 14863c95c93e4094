#include "window/chart/UnstableCurves.h"

#include <QLabel>
#include <QStringList>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <limits>

#include "experiment/ErrorText.h"
#include "experiment/RunResults.h"
#include "window/chart/AutomaticRange.h"
#include "window/common/UserLocale.h"

namespace {

// How far beyond the stable curves' range an unstable curve is drawn, in
// that range's heights: far enough that the plot area clips it where it
// leaves, near enough that no value is beyond what the chart draws.
constexpr double kBandHeights = 2;

}  // namespace

UnstableCurves::UnstableCurves(const MainChart& chart)
    : QObject(&chart.Window()), chart_(chart), note_(new QLabel(chart.View().viewport())) {
  note_->setObjectName(QStringLiteral("unstableNote"));  // as a test finds it
  note_->setTextFormat(Qt::PlainText);
  note_->setStyleSheet(QStringLiteral("QLabel { background: rgba(255, 255, 255, 210); }"));
  note_->hide();
}

void UnstableCurves::Follow(const RunResults& results) {
  QStringList notes;
  QList<QLineSeries*> unstable;
  for (const CurveDescription& curve : chart_.Curves()) {
    QLineSeries* series = chart_.SeriesOf(curve);
    series->setProperty(kOutOfRangeProperty, false);
    if (curve.method == nullptr) continue;
    for (const MethodResults& method : results.methods) {
      if (method.method != curve.method || !method.unstableFrom) continue;
      unstable << series;
      const QString note = QString::fromStdString(UnstableMethodText(
          ToldBy::Window, *method.method, *method.unstableFrom, LocaleDecimalSeparator()));
      if (!notes.contains(note)) notes << note;
    }
  }
  note_->setVisible(false);
  if (unstable.isEmpty()) return;
  for (QLineSeries* series : unstable) series->setProperty(kOutOfRangeProperty, true);
  const QList<QList<QPointF>> stable = PointsOfOtherVisibleSeries(chart_.Chart(), {});
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (const QList<QPointF>& points : stable)
    for (const QPointF& p : points) {
      low = std::min(low, p.y());
      high = std::max(high, p.y());
    }
  if (low > high) {  // every curve shown is unstable
    for (QLineSeries* series : unstable) series->setProperty(kOutOfRangeProperty, false);
    return;
  }
  const double height = std::max(high - low, 1.0);
  const double bandLow = low - kBandHeights * height;
  const double bandHigh = high + kBandHeights * height;
  // Each unstable curve up to its first point beyond the band, drawn at the
  // band's edge there: it leaves the chart where it leaves the stable
  // curves' range and never comes back drawn as a wall of swings.
  for (QLineSeries* series : unstable) {
    QList<QPointF> points = series->points();
    for (qsizetype i = 0; i < points.size(); ++i) {
      const double y = points[i].y();
      if (y >= bandLow && y <= bandHigh) continue;
      points[i].setY(std::clamp(y, bandLow, bandHigh));
      points.resize(i + 1);
      break;
    }
    series->replace(points);
  }
  FitAxesToCurves(chart_.Chart(), stable);
  note_->setText(notes.join(QLatin1Char('\n')));
  note_->adjustSize();
  const QRectF area = chart_.Chart().plotArea();
  note_->move(chart_.View().mapFromScene(chart_.Chart().mapToScene(area.topLeft())) + QPoint(4, 4));
  note_->show();
}
