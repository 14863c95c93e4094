#include "window/chart/ChartPicture.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QXYSeries>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "window/chart/ChartExport.h"
#include "window/chart/ChartPresentation.h"
#include "window/chart/LegendLines.h"
#include "window/common/SaveDialog.h"

namespace {

// The size of the inputs' line for the title's.
constexpr qreal kInputsSize = 0.9;

// The chart's title with the inputs in a line under it, a little smaller.
QString TitleWithInputs(const QChart& chart, const QString& inputs) {
  const QFont font = chart.titleFont();
  const QString size = font.pointSizeF() > 0
                           ? QString::number(font.pointSizeF() * kInputsSize) + "pt"
                           : QString::number(font.pixelSize() * kInputsSize) + "px";
  QString html = "<div align=\"center\">";
  if (!chart.title().isEmpty()) html += chart.title().toHtmlEscaped() + "<br>";
  return html +
         QString("<span style=\"font-size:%1\">%2</span></div>").arg(size, inputs.toHtmlEscaped());
}

// Lays out what has changed in the chart now, not when the event loop would:
// the picture is painted before the loop runs again.
void LayOut(QChart& chart) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  chart.layout()->activate();
}

// The legend of a picture, drawn as LegendLines: pieces long enough to show
// dashes and dots.
class PictureLegend {
 public:
  PictureLegend(const QChart& chart, QSizeF size)
      : entries_(LegendEntries(chart)),
        font_(FontFor(chart, entries_.size(), size)),
        lines_(font_),
        edge_(UnfittedLegendEdge(*chart.legend()) &
              (Qt::AlignLeft | Qt::AlignRight | Qt::AlignTop | Qt::AlignBottom)),
        vertical_(edge_ == Qt::AlignLeft || edge_ == Qt::AlignRight) {
    gap_ = lines_.Gap();
    line_ = lines_.LineHeight();
    if (vertical_) {
      qreal width = 0;
      for (const LegendEntry& e : entries_) width = std::max(width, EntryWidth(e));
      extent_ = entries_.empty() ? 0 : width + 2 * gap_;
    } else {
      rows_ = Rows(size.width() - 2 * gap_);
      extent_ = entries_.empty() ? 0 : qreal(rows_.size()) * line_ + 2 * gap_;
    }
  }

  // The edge of the chart it goes to, and the room it takes there: a width
  // beside the chart or a height under or over it.
  Qt::Alignment Edge() const { return edge_; }
  qreal Extent() const { return extent_; }

  // Paints it in `room`, the strip at the chart's edge, centred on the plot
  // area along it.
  void Paint(QPainter& painter, const QRectF& room, const QRectF& plotArea) const {
    if (entries_.empty()) return;
    painter.save();
    painter.setFont(FontOn(*painter.device()));
    if (vertical_) {
      qreal y = plotArea.center().y() - qreal(entries_.size()) * line_ / 2;
      for (const LegendEntry& e : entries_) {
        lines_.PaintEntry(painter, e, QPointF(room.left() + gap_, y + line_ / 2));
        y += line_;
      }
    } else {
      qreal y = room.top() + gap_;
      for (const auto& [first, last] : rows_) {
        qreal width = 0;
        for (std::size_t i = first; i < last; ++i) width += EntryWidth(entries_[i]) + 2 * gap_;
        // Centred on the plot area as far as the strip lets it be.
        const qreal rowWidth = width - 2 * gap_;
        qreal x = std::max(room.left() + gap_, std::min(plotArea.center().x() - rowWidth / 2,
                                                        room.right() - gap_ - rowWidth));
        for (std::size_t i = first; i < last; ++i) {
          lines_.PaintEntry(painter, entries_[i], QPointF(x, y + line_ / 2));
          x += EntryWidth(entries_[i]) + 2 * gap_;
        }
        y += line_;
      }
    }
    painter.restore();
  }

 private:
  // The legend's font as designed or presented, whatever the fit of the
  // chart's window made of it: a row under the chart (where it was designed
  // to stand, though the window moved it beside) wraps to the picture's
  // width, and a column beside it is in a smaller font only where it would be
  // higher than the picture.
  static QFont FontFor(const QChart& chart, std::size_t entries, QSizeF size) {
    QFont font = UnfittedLegendFont(*chart.legend());
    if (!(UnfittedLegendEdge(*chart.legend()) & (Qt::AlignLeft | Qt::AlignRight))) return font;
    // Each entry a line and a half, and half a line above and below them.
    const qreal needed = (1.5 * qreal(entries) + 1) * QFontMetricsF(font).height();
    const qreal room = size.height() - chart.margins().top() - chart.margins().bottom();
    if (needed <= room || room <= 0) return font;
    return ScaledFont(font, room / needed);
  }

  // The font on `device` at the size it has on the screen, where it was
  // measured: the painter of a device of another resolution (a PDF, a
  // printer) is scaled from the screen's pixels already, and a size in points
  // would grow with the resolution once more.
  QFont FontOn(const QPaintDevice& device) const {
    QFont font = font_;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (font.pointSizeF() > 0 && screen != nullptr && device.logicalDpiY() > 0)
      font.setPointSizeF(font.pointSizeF() * screen->logicalDotsPerInchY() / device.logicalDpiY());
    return font;
  }

  qreal EntryWidth(const LegendEntry& e) const { return lines_.EntryWidth(e.label); }

  // Entries [first, last) a row, as many as `width` holds.
  std::vector<std::pair<std::size_t, std::size_t>> Rows(qreal width) const {
    std::vector<std::pair<std::size_t, std::size_t>> rows;
    qreal used = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const qreal w = EntryWidth(entries_[i]);
      if (rows.empty() || used + 2 * gap_ + w > width) {
        rows.emplace_back(i, i + 1);
        used = w;
      } else {
        rows.back().second = i + 1;
        used += 2 * gap_ + w;
      }
    }
    return rows;
  }

  std::vector<LegendEntry> entries_;
  QFont font_;
  LegendLines lines_;
  Qt::Alignment edge_;
  bool vertical_;
  qreal gap_ = 0, line_ = 0, extent_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> rows_;
};

// The chart as a picture has it while this lives, then as it was: the axes
// titled, the inputs under the title, and room at the legend's edge for the
// picture's legend in place of the chart's own.
class PictureLook {
 public:
  PictureLook(QChart& chart, const ChartCaptions& captions, QSizeF size,
              const PictureLegend& legend)
      : chart_(chart),
        title_(chart.title()),
        legendVisible_(chart.legend()->isVisible()),
        margins_(chart.margins()),
        size_(chart.size()) {
    Title(Qt::Horizontal, captions.horizontalAxis);
    Title(Qt::Vertical, captions.verticalAxis);
    if (!captions.inputs.isEmpty()) chart.setTitle(TitleWithInputs(chart, captions.inputs));
    chart.legend()->setVisible(false);
    // The legend's strip inside the chart's edge, the chart's margin moved
    // in by as much.
    const QRectF all(QPointF(0, 0), size);
    const qreal e = legend.Extent();
    const int room = int(std::ceil(e));
    QMargins margins = margins_;
    switch (legend.Edge()) {
      case Qt::AlignLeft:
        legendRoom_ = {all.left() + margins_.left(), all.top(), e, all.height()};
        margins.setLeft(margins.left() + room);
        break;
      case Qt::AlignRight:
        legendRoom_ = {all.right() - margins_.right() - e, all.top(), e, all.height()};
        margins.setRight(margins.right() + room);
        break;
      case Qt::AlignTop:
        legendRoom_ = {all.left(), all.top() + margins_.top(), all.width(), e};
        margins.setTop(margins.top() + room);
        break;
      default:
        legendRoom_ = {all.left(), all.bottom() - margins_.bottom() - e, all.width(), e};
        margins.setBottom(margins.bottom() + room);
        break;
    }
    chart.setMargins(margins);
    chart.resize(size);
    LayOut(chart);
  }

  ~PictureLook() {
    chart_.resize(size_);
    chart_.setMargins(margins_);
    chart_.legend()->setVisible(legendVisible_);
    chart_.setTitle(title_);
    for (const AxisTitle& axis : axes_) {
      axis.axis->setTitleText(axis.text);
      axis.axis->setTitleVisible(axis.visible);
    }
    LayOut(chart_);
  }

  PictureLook(const PictureLook&) = delete;
  PictureLook& operator=(const PictureLook&) = delete;

  // Where the picture's legend goes.
  const QRectF& LegendRoom() const { return legendRoom_; }

 private:
  struct AxisTitle {
    QAbstractAxis* axis;
    QString text;
    bool visible;
  };

  void Title(Qt::Orientation orientation, const QString& text) {
    if (text.isEmpty()) return;
    for (QAbstractAxis* axis : chart_.axes(orientation)) {
      axes_.push_back({axis, axis->titleText(), axis->isTitleVisible()});
      axis->setTitleText(text);
      axis->setTitleVisible(true);
    }
  }

  QChart& chart_;
  QString title_;
  bool legendVisible_;
  QMargins margins_;
  QSizeF size_;
  QRectF legendRoom_;
  std::vector<AxisTitle> axes_;
};

}  // namespace

ChartCaptions CaptionsOfTitledAxes(const QChart& chart, const QString& inputs) {
  const auto titleOf = [&chart](Qt::Orientation orientation) {
    const QList<QAbstractAxis*> axes = chart.axes(orientation);
    return axes.isEmpty() ? QString() : axes.first()->titleText();
  };
  return {titleOf(Qt::Horizontal), titleOf(Qt::Vertical), inputs};
}

void PaintAnnotatedChart(QChart& chart, const ChartCaptions& captions, QSizeF size,
                         QPainter& painter, const QRectF& target) {
  if (size.isEmpty() || target.isEmpty()) return;
  QGraphicsScene own;
  const bool inAScene = chart.scene() != nullptr;
  if (!inAScene) own.addItem(&chart);
  const PictureLegend legend(chart, size);
  painter.save();
  // `size` scaled into `target`, its proportions kept, centred.
  const qreal scale = std::min(target.width() / size.width(), target.height() / size.height());
  painter.translate(target.center() - QPointF(size.width(), size.height()) * scale / 2);
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // What the chart's items draw without a font of their own is in its face,
  // as a drawing names it.
  painter.setFont(chart.titleFont());
  {
    const PictureLook look(chart, captions, size, legend);
    chart.scene()->render(&painter, QRectF(QPointF(0, 0), size),
                          chart.mapRectToScene(QRectF(QPointF(0, 0), size)), Qt::IgnoreAspectRatio);
    legend.Paint(painter, look.LegendRoom(), chart.plotArea());
  }
  painter.restore();
  if (!inAScene) own.removeItem(&chart);
}

QSize PictureSize(const QChart& chart, const ChartCaptions& captions) {
  const QList<QAbstractAxis*> axes = chart.axes();
  const QFont text = axes.isEmpty() ? chart.titleFont() : axes.first()->labelsFont();
  const qreal em = QFontInfo(text).pixelSize();
  // The title's lines as TitleWithInputs sets them, with the room the chart
  // keeps about its title: its margins and a line's height beside them.
  const QFontMetricsF title(chart.titleFont());
  const qreal lines = std::max(title.horizontalAdvance(chart.title()),
                               kInputsSize * title.horizontalAdvance(captions.inputs)) +
                      chart.margins().left() + chart.margins().right() + 2 * title.height();
  const int width = int(std::ceil(std::max(kPictureEms * em, lines) / 4)) * 4;
  return {width, width / 4 * 3};
}

ChartPicture::ChartPicture(QChartView& view, std::function<ChartCaptions()> captions,
                           std::function<QString()> fileName, QObject* parent)
    : QObject(parent),
      view_(view),
      captions_(std::move(captions)),
      fileName_(std::move(fileName)),
      target_([this]() -> ChartPicture& { return *this; }),
      save_(new QAction(tr("Сохранить график…"), this)),
      copy_(new QAction(tr("Копировать график"), this)) {
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  copy_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  for (QAction* action : {save_, copy_}) action->setShortcutContext(Qt::WindowShortcut);
  connect(save_, &QAction::triggered, this, [this] {
    ChartPicture& picture = target_();
    if (picture.save_->isEnabled()) picture.AskAndSave();
  });
  connect(copy_, &QAction::triggered, this, [this] {
    ChartPicture& picture = target_();
    if (picture.copy_->isEnabled()) picture.Copy();
  });
}

QSize ChartPicture::Size() const { return PictureSize(*view_.chart(), Captions()); }

void ChartPicture::Paint(QPaintDevice& device) const {
  const ChartCaptions captions = Captions();
  const QSize size = PictureSize(*view_.chart(), captions);
  QPainter painter(&device);
  PaintAnnotatedChart(*view_.chart(), captions, size, painter, QRectF(QPointF(0, 0), size));
}

QImage ChartPicture::Image(qreal scale) const {
  return PaintedImage(view_, Size(), scale, [this](QPaintDevice& device) { Paint(device); });
}

void ChartPicture::Save(const QString& path) const {
  SavePictureFile(path, view_, Size(), kPngScale, view_.chart()->title(),
                  [this](QPaintDevice& device) { Paint(device); });
}

void ChartPicture::Copy() const { QGuiApplication::clipboard()->setImage(Image(1)); }

void ChartPicture::AskAndSave() {
  const QString path =
      AskSaveFileName(view_.window(), tr("Сохранить график"),
                      {ChartExport::kPngFilter, ChartExport::kSvgFilter}, fileName_());
  if (!path.isEmpty()) SaveReportingFailure(view_.window(), [&] { Save(path); });
}

void ChartPicture::AddContextMenu() {
  auto* menu = new QMenu(&view_);
  menu->addAction(save_);
  menu->addAction(copy_);
  // The Menu key opens the menu of the chart that has the focus.
  view_.setFocusPolicy(Qt::StrongFocus);
  view_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&view_, &QWidget::customContextMenuRequested, menu,
          [this, menu](const QPoint& at) { menu->popup(view_.viewport()->mapToGlobal(at)); });
}

void ChartPicture::SetTarget(std::function<ChartPicture&()> target) { target_ = std::move(target); }

void ChartPicture::SetAvailable(bool available) {
  save_->setEnabled(available);
  copy_->setEnabled(available);
}
