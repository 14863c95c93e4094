#include "window/chart/ChartPresentation.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QMenu>
#include <QPen>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QXYSeries>
#include <algorithm>
#include <cmath>
#include <functional>

#include "window/chart/CurveLook.h"
#include "window/chart/LegendLines.h"
#include "window/common/WindowFit.h"

namespace {

// The dynamic properties under which an object keeps its designed look while
// it is presented.
constexpr const char* kDesignedFont = "designedFont";
constexpr const char* kDesignedTitleFont = "designedTitleFont";
constexpr const char* kDesignedPen = "designedPen";
// The legend's font before FitLegendToChart made it smaller.
constexpr const char* kUnfittedFont = "unfittedFont";
// The edge of the chart the legend goes to where it has the room.
constexpr const char* kDesignedEdge = "designedEdge";
// The scale a top-level window presents with (PresentedScaleOf).
constexpr const char* kPresentedScale = "presentedScale";
// Whether a popup had a font of its own before it was presented.
constexpr const char* kDesignedOwnFont = "designedOwnFont";

// The smallest font the legend is made smaller to, in points: 10 pixels at
// 96 dots an inch, still read without effort.
constexpr qreal kSmallestLegendPoints = 7.5;
// Qt Charts gives a legend beside the chart at most this share of the width
// inside the chart's margins, unless its minimum width asks for more, and
// cuts its labels short to it.
constexpr qreal kBesideShare = 0.4;

// The legend's font as designed or presented.
QFont UnfittedFont(const QLegend& legend) {
  const QVariant kept = legend.property(kUnfittedFont);
  return kept.isValid() ? kept.value<QFont>() : legend.font();
}

void SetUnfittedFont(QLegend& legend, const QFont& font) {
  legend.setProperty(kUnfittedFont, QVariant());
  legend.setFont(font);
}

// The height the legend's entries take in `font`: each is a line of text,
// its leading included, with a margin above and below it; the legend has its
// own margins.
qreal LegendHeight(const QFont& font, qsizetype entries) {
  return qreal(entries) * (std::ceil(QFontMetricsF(font).lineSpacing()) + 8) + 20;
}

// The width a row of entries with these labels takes in `font`: each is its
// marker, its label and margins; the legend has its own margins.
qreal LegendWidth(const QFont& font, const QStringList& labels) {
  const QFontMetricsF metrics(font);
  qreal width = 20;
  for (const QString& label : labels)
    width += std::ceil(metrics.horizontalAdvance(label)) + 15 + std::ceil(metrics.height() / 2);
  return width;
}

// The width a column of entries with these labels takes in `font`: the
// widest label, its marker and margins, and the legend's own margins.
qreal ColumnWidth(const QFont& font, const QStringList& labels) {
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (const QString& label : labels)
    widest = std::max(widest, std::ceil(metrics.horizontalAdvance(label)));
  return widest + 32 + std::ceil(metrics.height() / 2);
}

// The room inside the chart's margins, where its legend and plot go.
QSizeF InnerSize(const QChart& chart) {
  qreal left = 0, top = 0, right = 0, bottom = 0;
  if (chart.layout() != nullptr) chart.layout()->getContentsMargins(&left, &top, &right, &bottom);
  const QMargins margins = chart.margins();
  return {chart.size().width() - left - right - margins.left() - margins.right(),
          chart.size().height() - top - bottom - margins.top() - margins.bottom()};
}

// How large the chart's legend is with these entries in `font`: a column
// beside the chart, a row under it; drawn by Qt or as LegendLines.
struct LegendExtent {
  const QChart& chart;
  const QStringList& labels;

  qreal Row(const QFont& font) const {
    if (LineLegend::Of(chart) == nullptr) return LegendWidth(font, labels);
    const LegendLines lines(font);
    qreal width = 2 * lines.Gap();
    for (const QString& label : labels) width += lines.EntryWidth(label) + 2 * lines.Gap();
    return width;
  }
  qreal ColumnWidth(const QFont& font) const {
    return LineLegend::Of(chart) == nullptr ? ::ColumnWidth(font, labels)
                                            : LegendLines(font).ColumnWidth(labels);
  }
  qreal ColumnHeight(const QFont& font) const {
    if (LineLegend::Of(chart) == nullptr) return LegendHeight(font, labels.size());
    const LegendLines lines(font);
    return qreal(labels.size()) * lines.LineHeight() + 2 * lines.Gap();
  }
};

// The labels of the legend's entries whose series show. By their series: a
// marker shows only once the legend has been laid out.
QStringList ShownLabels(const QLegend& legend) {
  QStringList shown;
  for (QLegendMarker* marker : legend.markers())
    if (marker->series() != nullptr && marker->series()->isVisible()) shown << marker->label();
  return shown;
}

bool Beside(Qt::Alignment edge) { return (edge & (Qt::AlignLeft | Qt::AlignRight)) != 0; }

Qt::Alignment DesignedEdge(QLegend& legend) {
  const QVariant kept = legend.property(kDesignedEdge);
  if (kept.isValid()) return Qt::Alignment(kept.toInt());
  legend.setProperty(kDesignedEdge, int(legend.alignment()));
  return legend.alignment();
}

// The designed value of an object's look, noted on first use.
template <class Value>
Value Designed(QObject& object, const char* property, const Value& now) {
  const QVariant kept = object.property(property);
  if (kept.isValid()) return kept.value<Value>();
  object.setProperty(property, QVariant::fromValue(now));
  return now;
}

// Gives the designed value back and forgets it; nothing when the object was
// not presented.
template <class Value>
void Restore(QObject& object, const char* property, const std::function<void(const Value&)>& set) {
  const QVariant kept = object.property(property);
  if (!kept.isValid()) return;
  set(kept.value<Value>());
  object.setProperty(property, QVariant());
}

// The scale of the nearest window under `popup` that says how it presents
// (a popup over a popup over a view takes the view's), 0 when none presents.
qreal ScaleUnder(const QWidget& popup) {
  for (const QWidget* under = popup.parentWidget(); under != nullptr;
       under = under->window()->parentWidget()) {
    const QVariant scale = under->window()->property(kPresentedScale);
    if (scale.isValid()) return scale.toReal();
  }
  return 0;
}

// A popup's text in the scale of the window under it, or as it was.
void PresentPopup(QWidget& popup) {
  const qreal scale = ScaleUnder(popup);
  if (scale == 0 && !popup.property(kPresentedScale).isValid()) return;
  if (scale > 0) {
    const bool ownFont = popup.testAttribute(Qt::WA_SetFont);
    popup.setFont(ScaledFont(Designed(popup, kDesignedFont, popup.font()), scale));
    if (!popup.property(kDesignedOwnFont).isValid()) popup.setProperty(kDesignedOwnFont, ownFont);
  } else if (popup.property(kDesignedFont).isValid()) {
    const bool ownFont = popup.property(kDesignedOwnFont).toBool();
    Restore<QFont>(popup, kDesignedFont,
                   [&](const QFont& f) { popup.setFont(ownFont ? f : QFont()); });
    if (!ownFont) popup.setAttribute(Qt::WA_SetFont, false);
    popup.setProperty(kDesignedOwnFont, QVariant());
  }
  SetPresentedScale(popup, scale);
}

bool IsPopup(const QWidget& widget) {
  return widget.isWindow() && widget.parentWidget() != nullptr &&
         (qobject_cast<const QDialog*>(&widget) != nullptr ||
          qobject_cast<const QMenu*>(&widget) != nullptr || widget.windowType() == Qt::ToolTip);
}

// Sees each popup before it is first laid out, and each dialog before it is
// placed on the screen.
class PopupPresentation : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Polish && type != QEvent::Show) || !watched->isWidgetType()) return false;
    auto& widget = static_cast<QWidget&>(*watched);
    if (!IsPopup(widget)) return false;
    if (type == QEvent::Polish) {
      PresentPopup(widget);
      // A menu kept for the next time sizes itself anew when it opens.
      if (auto* menu = qobject_cast<QMenu*>(&widget))
        connect(menu, &QMenu::aboutToShow, menu, [menu] { PresentPopup(*menu); });
    } else if (qobject_cast<QDialog*>(&widget) != nullptr && PresentedScaleOf(widget) > 0) {
      // Before the dialog centres itself, within the screen.
      const QScreen* screen = widget.screen();
      if (screen != nullptr)
        widget.resize(
            widget.size().boundedTo(screen->availableGeometry().size().shrunkBy(FrameOf(widget))));
    }
    return false;
  }
};

}  // namespace

qreal ScreenPresentationScale(const QScreen& screen) {
  return PresentationScale(screen.availableGeometry().height());
}

qreal PresentedScaleOf(const QWidget& window) { return window.property(kPresentedScale).toReal(); }

void SetPresentedScale(QWidget& window, qreal scale) {
  if (window.property(kPresentedScale) != QVariant(scale))
    window.setProperty(kPresentedScale, scale);
}

void PresentPopupsOverPresentedWindows() {
  // One for the application, which goes with it.
  static QPointer<PopupPresentation> installed;
  if (installed != nullptr) return;
  installed = new PopupPresentation(qApp);
  qApp->installEventFilter(installed);
}

qreal PresentationScale(int windowHeight) {
  return std::clamp(kLeastPresentationScale * windowHeight / kPresentationBaseHeight,
                    kLeastPresentationScale, kGreatestPresentationScale);
}

QFont ScaledFont(const QFont& designed, qreal scale) {
  QFont font = designed;
  if (designed.pointSizeF() > 0)
    font.setPointSizeF(designed.pointSizeF() * scale);
  else
    font.setPixelSize(std::max(1, qRound(designed.pixelSize() * scale)));
  return font;
}

void PresentChart(QChart& chart, qreal scale, bool lines) {
  chart.setTitleFont(ScaledFont(Designed(chart, kDesignedFont, chart.titleFont()), scale));
  QLegend& legend = *chart.legend();
  SetUnfittedFont(legend, ScaledFont(Designed(legend, kDesignedFont, UnfittedFont(legend)), scale));
  for (QAbstractAxis* axis : chart.axes()) {
    axis->setLabelsFont(ScaledFont(Designed(*axis, kDesignedFont, axis->labelsFont()), scale));
    axis->setTitleFont(ScaledFont(Designed(*axis, kDesignedTitleFont, axis->titleFont()), scale));
  }
  FitLegendToChart(chart);
  if (!lines) return;
  for (QAbstractSeries* series : chart.series())
    if (auto* line = qobject_cast<QXYSeries*>(series))
      line->setPen(PresentedPen(Designed(*line, kDesignedPen, line->pen())));
}

void ShowChartAsDesigned(QChart& chart) {
  Restore<QFont>(chart, kDesignedFont, [&](const QFont& f) { chart.setTitleFont(f); });
  QLegend& legend = *chart.legend();
  Restore<QFont>(legend, kDesignedFont, [&](const QFont& f) { SetUnfittedFont(legend, f); });
  for (QAbstractAxis* axis : chart.axes()) {
    Restore<QFont>(*axis, kDesignedFont, [&](const QFont& f) { axis->setLabelsFont(f); });
    Restore<QFont>(*axis, kDesignedTitleFont, [&](const QFont& f) { axis->setTitleFont(f); });
  }
  for (QAbstractSeries* series : chart.series())
    if (auto* line = qobject_cast<QXYSeries*>(series))
      Restore<QPen>(*line, kDesignedPen, [&](const QPen& p) { line->setPen(p); });
  FitLegendToChart(chart);
}

void SetLegendEdge(QChart& chart, Qt::Alignment edge) {
  chart.legend()->setProperty(kDesignedEdge, int(edge));
  FitLegendToChart(chart);
}

void FitLegendToChart(QChart& chart) {
  QLegend& legend = *chart.legend();
  const QFont wanted = UnfittedFont(legend);
  const Qt::Alignment designed = DesignedEdge(legend);
  const QStringList shown = ShownLabels(legend);
  const LegendExtent extent{chart, shown};
  const QSizeF inner = InnerSize(chart);
  const bool fits = legend.isVisible() && !inner.isEmpty() && wanted.pointSizeF() > 0;
  // A row under the chart too long for its width goes beside the chart,
  // where each label has its width, rather than have its labels cut short.
  const bool beside = Beside(designed) || (fits && extent.Row(wanted) > inner.width());
  const Qt::Alignment edge = beside && !Beside(designed) ? Qt::AlignRight : designed;
  QFont font = wanted;
  // A column as high as the chart: its entries in a smaller font rather
  // than its last ones cut off, down to a size still read without effort.
  // Beside the chart already, it has the height Qt gives it under the
  // chart's title; going there, that inside the chart's margins.
  const qreal laidOut = legend.geometry().height();
  const qreal room = Beside(legend.alignment()) && laidOut > 0 ? laidOut : inner.height();
  if (fits && beside)
    while (font.pointSizeF() > kSmallestLegendPoints && extent.ColumnHeight(font) > room)
      font.setPointSizeF(std::max(kSmallestLegendPoints, font.pointSizeF() - 0.25));
  // As wide as its labels, where Qt would give it less and cut them short.
  qreal least = 0;
  if (beside) {
    const qreal width = extent.ColumnWidth(font);
    if (LineLegend::Of(chart) != nullptr || width > kBesideShare * inner.width()) least = width;
  }
  legend.setProperty(kUnfittedFont, font == wanted ? QVariant() : QVariant::fromValue(wanted));
  if (legend.alignment() != edge) legend.setAlignment(edge);
  if (legend.font() != font) legend.setFont(font);
  if (legend.minimumWidth() != least) {
    legend.setMinimumWidth(least);
    // The legend keeps the width it was laid out in until told.
    if (legend.layout() != nullptr) legend.layout()->invalidate();
  }
}

QSize LeastChartSizeForLegend(const QChart& chart) {
  const QLegend& legend = *chart.legend();
  const QStringList shown = ShownLabels(legend);
  const LegendExtent extent{chart, shown};
  QFont smallest = UnfittedFont(legend);
  if (smallest.pointSizeF() > 0) smallest.setPointSizeF(kSmallestLegendPoints);
  const QSizeF inner = InnerSize(chart);
  const QSizeF margins = chart.size() - inner;
  return QSize(int(std::ceil(extent.ColumnWidth(smallest) / kBesideShare + margins.width())),
               int(std::ceil(extent.ColumnHeight(smallest) + margins.height())));
}

QFont UnfittedLegendFont(const QLegend& legend) { return UnfittedFont(legend); }

Qt::Alignment UnfittedLegendEdge(const QLegend& legend) {
  const QVariant kept = legend.property(kDesignedEdge);
  return kept.isValid() ? Qt::Alignment(kept.toInt()) : legend.alignment();
}
