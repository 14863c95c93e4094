#include "window/views/PhasePlaneChart.h"

#include <QGraphicsItem>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "experiment/Curves.h"
#include "window/chart/ChartFonts.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/CurveLook.h"
#include "window/chart/SeriesOrder.h"
#include "window/common/UserLocale.h"

// The arrows of a direction field, drawn in the plot area of their chart
// over its grid and under its series, placed by the chart's axes whenever
// they are painted, so that they follow any layout of the chart.
class DirectionFieldItem : public QGraphicsItem {
 public:
  explicit DirectionFieldItem(QChart& chart) : QGraphicsItem(&chart), chart_(chart) {
    // Over the grid and the axes' lines, under the series (Qt Charts'
    // stacking of a chart's items: grid 2, axes 3, series 4).
    setZValue(3.5);
  }

  void SetArrows(std::vector<PhaseArrow> arrows) {
    arrows_ = std::move(arrows);
    update();
  }
  const std::vector<PhaseArrow>& Arrows() const { return arrows_; }
  void PlotAreaChanged() {
    prepareGeometryChange();
    update();
  }

  QRectF boundingRect() const override { return chart_.plotArea(); }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/,
             QWidget* /*widget*/) override {
    if (arrows_.empty()) return;
    painter->save();
    painter->setClipRect(chart_.plotArea());
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(150, 150, 150));
    pen.setWidthF(1.2);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    for (const PhaseArrow& arrow : arrows_) {
      const QPointF from = chart_.mapToPosition({arrow.y, arrow.z});
      const QPointF to = chart_.mapToPosition({arrow.y + arrow.dy, arrow.z + arrow.dz});
      const QLineF shaft(from, to);
      if (shaft.length() < 1) continue;
      painter->drawLine(shaft);
      // The head: two strokes back from the tip, a third of the shaft long.
      const qreal head = std::min(shaft.length() / 3, qreal(6));
      for (const qreal turn : {150.0, -150.0}) {
        QLineF stroke = QLineF::fromPolar(head, shaft.angle() + turn);
        stroke.translate(to);
        painter->drawLine(stroke);
      }
    }
    painter->restore();
  }

 private:
  QChart& chart_;
  std::vector<PhaseArrow> arrows_;
};

PhasePlaneChart::PhasePlaneChart(QGraphicsItem* parent)
    : QChart(parent), field_(new DirectionFieldItem(*this)) {
  setTitle(tr("Фазовая плоскость: Z в зависимости от Y"));
  legend()->setAlignment(Qt::AlignBottom);
  setLocale(NumbersLocale());  // whichever language the texts are in
  setLocalizeNumbers(true);    // the axes with the locale's decimal separator
  auto* axisX = new QValueAxis(this);
  auto* axisY = new QValueAxis(this);
  axisX->setTitleText(QStringLiteral("Y"));
  axisY->setTitleText(QStringLiteral("Z"));
  // The ticks at multiples of a round step: short numbers, an exponent
  // after a capital E in every locale.
  axisX->setLabelFormat(QStringLiteral("%.4G"));
  axisY->setLabelFormat(QStringLiteral("%.4G"));
  addAxis(axisX, Qt::AlignBottom);
  addAxis(axisY, Qt::AlignLeft);
  connect(this, &QChart::plotAreaChanged, this, [this] {
    FitLegendToChart(*this);
    field_->PlotAreaChanged();
  });
  UseChartFontFamily(*this);
}

const std::vector<PhaseArrow>& PhasePlaneChart::Arrows() const { return field_->Arrows(); }

void PhasePlaneChart::ShowCurvesOf(const std::vector<PhaseCurve>& curves) {
  std::vector<const MethodDescription*> methods;
  methods.reserve(curves.size());
  for (const PhaseCurve& curve : curves) methods.push_back(curve.method);
  if (methods == methods_ && curves_.size() == curves.size()) return;
  for (QLineSeries* series : curves_) {
    removeSeries(series);
    delete series;
  }
  curves_.clear();
  methods_ = methods;
  for (const MethodDescription* method : methods) {
    const CurveDescription look = method != nullptr
                                      ? curves_table::CurveOfMethod(*method, Component::Y, 0)
                                      : curves_table::CurveOfExact(Component::Y);
    auto* series = new QLineSeries(this);
    series->setName(CurveText(GroupCaptionOf(method)));
    QPen pen(ColourOf(look));
    pen.setWidth(2);
    pen.setStyle(DistinguishedPenStyleOf(look));
    series->setPen(pen);
    AddOnEveryAxis(*this, *series);
    curves_.push_back(series);
  }
}

void PhasePlaneChart::ShowPlane(const PhasePlane& plane) {
  ShowCurvesOf(plane.curves);
  for (std::size_t c = 0; c < curves_.size(); ++c) {
    QList<QPointF> points;
    points.reserve(qsizetype(plane.curves[c].points.size()));
    for (const PhasePoint& p : plane.curves[c].points) points.append({p.y, p.z});
    curves_[c]->replace(points);
  }
  auto* axisY = qobject_cast<QValueAxis*>(axes(Qt::Horizontal).first());
  auto* axisZ = qobject_cast<QValueAxis*>(axes(Qt::Vertical).first());
  axisY->setRange(plane.range.yLow, plane.range.yHigh);
  axisY->setTickCount(plane.range.yTicks);
  axisZ->setRange(plane.range.zLow, plane.range.zHigh);
  axisZ->setTickCount(plane.range.zTicks);
  field_->SetArrows(plane.arrows);
}

void PhasePlaneChart::Clear() {
  for (QLineSeries* series : curves_) series->clear();
  field_->SetArrows({});
}
