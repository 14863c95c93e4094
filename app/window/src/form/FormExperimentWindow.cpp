/*
 * Lets an experiment read its inputs from the form and show its curves there. Points are not drawn
 * as they come: AddPoint() and AddPoints() gather them per series, and FlushPendingPoints() thins
 * long curves, fits the axes and fills the series in one go. The caller must flush once the run
 * ends, or the last points stay undrawn.
 */
#include "window/form/FormExperimentWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <utility>

#include "window/chart/AutomaticRange.h"
#include "window/chart/SeriesDecimation.h"
#include "window/common/MessageBox.h"
#include "window/form/FormControls.h"
#include "window/form/Unit1.h"

FormExperimentWindow::FormExperimentWindow(TForm1& form, std::function<void()> emptyingChart)
    : form_(form), chart_(MainChartOf(form)), emptyingChart_(std::move(emptyingChart)) {}

FormExperimentWindow::~FormExperimentWindow() = default;

std::string FormExperimentWindow::Text(EditField field) const {
  // What the run reads is also kept in reading_, so that it can be told later even if the user has
  // edited the field.
  return reading_.texts[field] = EditOf(form_, field)->text().toStdString();
}

void FormExperimentWindow::SetText(EditField field, const std::string& text) {
  EditOf(form_, field)->setText(QString::fromStdString(text));
}

bool FormExperimentWindow::Checked(CheckBox box) const {
  const bool checked = CheckBoxOf(form_, box)->isChecked();
  if (box == CheckBox::CheckBox7) reading_.toTolerance = checked;
  return checked;
}

QList<QPointF>& FormExperimentWindow::PendingOf(Series series) {
  const auto s = static_cast<std::size_t>(series);
  // Grows on demand, as added methods have series numbers beyond the designed ones.
  if (pendingPoints_.size() <= s) pendingPoints_.resize(s + 1);
  return pendingPoints_[s];
}

void FormExperimentWindow::ClearSeries(Series series) {
  // The callback is taken out of its member before it is called, so it runs once, just before the
  // first series is emptied. A run that stops earlier leaves the chart untouched.
  if (emptyingChart_) std::exchange(emptyingChart_, nullptr)();
  PendingOf(series).clear();
  SeriesOf(form_, series)->clear();
}

void FormExperimentWindow::AddPoint(Series series, double x, double y) {
  PendingOf(series).append(QPointF(x, y));
}

void FormExperimentWindow::AddPoints(Series series, const TGridArray& x, const TGridArray& y) {
  const qsizetype count = qsizetype(std::min(x.size(), y.size()));
  QList<QPointF>& pending = PendingOf(series);
  // A long curve is thinned straight from the arrays, without a full copy. Points added to it
  // afterwards are appended, and the flush thins again if needed.
  if (pending.isEmpty() && count > kMaxPointsDrawnInFull) {
    pending = DecimateForColumns(x.data(), y.data(), count, chart_.PlotWidth());
    return;
  }
  pending.reserve(pending.size() + count);
  for (qsizetype i = 0; i < count; ++i) pending.append({x[i], y[i]});
}

void FormExperimentWindow::ShowMessage(const std::string& text) {
  // The chart behind the message shows the curves computed so far.
  FlushPendingPoints();
  ShowMessageBox(&form_, QString::fromStdString(text), QMessageBox::NoIcon);
}

void FormExperimentWindow::SetCaption(CaptionLabel label, const std::string& text) {
  QLabel* target = CaptionOf(form_, label);
  target->setText(QString::fromStdString(text));
  target->adjustSize();
}

void FormExperimentWindow::FlushPendingPoints() {
  // With nothing pending, the axes keep their range.
  if (std::all_of(pendingPoints_.begin(), pendingPoints_.end(),
                  [](const QList<QPointF>& points) { return points.isEmpty(); }))
    return;
  std::vector<QList<QPointF>> drawn(pendingPoints_.size());
  for (std::size_t s = 0; s < drawn.size(); ++s) {
    QList<QPointF>& points = pendingPoints_[s];
    drawn[s] = points.size() <= kMaxPointsDrawnInFull
                   ? std::move(points)
                   : DecimateForColumns(points, chart_.PlotWidth());
    // Emptied whether moved or thinned, so a second flush without new points returns at the top.
    points = QList<QPointF>();
  }
  // Every range change recomputes the geometry of every series: set the axes
  // while the series are still empty, then fill each in one step.
  RescaleAxes(drawn);
  for (std::size_t s = 0; s < drawn.size(); ++s)
    if (!drawn[s].isEmpty()) SeriesOf(form_, static_cast<Series>(s))->replace(drawn[s]);
}

void FormExperimentWindow::RescaleAxes(const std::vector<QList<QPointF>>& incoming) {
  QList<QList<QPointF>> present;
  QList<const QAbstractSeries*> own;
  for (const CurveDescription& curve : chart_.Curves()) {
    const auto s = static_cast<std::size_t>(curve.series);
    const QLineSeries* series = chart_.SeriesOf(curve);
    // The new points are not in their series yet, so they are measured from `incoming`; a curve
    // without any counts with the points it shows.
    present << (s < incoming.size() && !incoming[s].isEmpty() ? incoming[s] : series->points());
    own << series;
  }
  // The kept runs' curves shown beside the run's.
  present << PointsOfOtherVisibleSeries(chart_.Chart(), own);
  FitAxesToCurves(chart_.Chart(), present);
}
