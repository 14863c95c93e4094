/*
 * Lays out a fixed-design window with a chart of six curves, and lets one numerical run read its
 * inputs from the window and draw into it. A click hands the form itself to RunExperiment; points
 * added through AddPoint wait in pendingPoints_ until FlushPendingPoints thins long series, fits
 * the axes and fills the chart. That flush comes before a message and at the end of a click, so a
 * series must have all its points by then, because a flush replaces it whole. Enum values index
 * the control, series and pending arrays, whose orders must therefore agree.
 */
#include "Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <limits>

#include "ExperimentRun.h"
#include "InitialInputs.h"
#include "SeriesDecimation.h"

namespace {

constexpr int kDesignedWidth = 964;  // client area; 972 x 630 with frame and title bar
constexpr int kDesignedHeight = 596;
// The chart takes up every change of the window's size, so the rest keeps its designed extent: 964
// - 729 = 235 pixels across and 596 - 577 = 19 down.
constexpr int kDesignedChartWidth = 729;
constexpr int kDesignedChartHeight = 577;

QFont Font(const char* family, int pixelHeight, bool bold) {
  QFont font(QString::fromLatin1(family));
  // A pixel size, unlike a point size, does not grow with the screen's DPI setting, so captions
  // keep fitting the fixed pixel geometry.
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

QFont TimesBold(int pixelHeight) { return Font("Times New Roman", pixelHeight, true); }

// Returns the control in its own type, so that creating, placing and storing it is one expression.
template <class Control>
Control* Place(Control* control, int left, int top, int width, int height, const QFont& font) {
  control->setGeometry(left, top, width, height);
  control->setFont(font);
  return control;
}

QLabel* MakeLabel(QWidget* parent, const char* caption, int left, int top, int width, int height,
                  const QFont& font) {
  auto* label =
      Place(new QLabel(QString::fromUtf8(caption), parent), left, top, width, height, font);
  // A label with text takes the size its font needs, which overrides the width and height passed
  // in; these stay in force only for an empty caption, until SetCaption fits it.
  if (*caption != '\0') label->adjustSize();
  return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* caption, int left, int top, int width,
                        int height, const QFont& font) {
  auto* box =
      Place(new QCheckBox(QString::fromUtf8(caption), parent), left, top, width, height, font);
  box->setChecked(true);
  return box;
}

QLineSeries* MakeSeries(QChart* chart, const char* title, QColor colour) {
  auto* series = new QLineSeries(chart);
  series->setName(QString::fromUtf8(title));
  QPen pen(colour);
  pen.setWidth(3);
  series->setPen(pen);
  // The chart takes ownership here. A series can be attached to an axis only once both belong to
  // the chart, so the constructor attaches them afterwards.
  chart->addSeries(series);
  return series;
}

// Qt keeps override cursors on a stack: the constructor pushes one and the destructor pops it,
// even when an exception leaves the scope. A copy would pop twice, hence the deleted copying.
class ScopedWaitCursor {
 public:
  ScopedWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~ScopedWaitCursor() { QApplication::restoreOverrideCursor(); }
  ScopedWaitCursor(const ScopedWaitCursor&) = delete;
  ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};

// Columns a chart can have on this screen: the decimation keeps one lowest
// and one highest point for each.
int ScreenColumns(const QWidget* widget) {
  const QScreen* screen = widget->screen();
  if (screen == nullptr) return 1920;
  // Screen geometry is in device-independent pixels: 1280 of them at a ratio of 1.5 are 1920 real
  // columns. The whole screen's width is taken, not the chart's, because resizing the window does
  // not thin the points anew.
  return std::max(1, int(screen->geometry().width() * screen->devicePixelRatio()));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setFont(Font("MS Sans Serif", 11, false));
  // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent, which
  // uses Chart1, first runs when the chart exists.
  resize(kDesignedWidth, kDesignedHeight);
  move(63, 93);
  // Gives 475 x 219. At that size resizeEvent leaves the chart 729 - (964 - 475) = 240 wide and
  // 577 - (596 - 219) = 200 high.
  setMinimumSize(kDesignedWidth - kDesignedChartWidth + 240,
                 kDesignedHeight - kDesignedChartHeight + 200);

  auto* chart = new QChart;
  chart->setTitle(QString::fromUtf8("Графики"));
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->setPlotAreaBackgroundVisible(false);
  Chart1 = new QChartView(chart, this);
  Chart1->setGeometry(8, 8, kDesignedChartWidth, kDesignedChartHeight);
  Chart1->setRenderHint(QPainter::Antialiasing);
  Chart1->setFocusPolicy(Qt::StrongFocus);

  Series1 = MakeSeries(chart, "Y", QColor(255, 0, 0));
  Series2 = MakeSeries(chart, "Z", QColor(0, 128, 0));
  Series3 = MakeSeries(chart, "Y точное", QColor(255, 255, 0));
  Series4 = MakeSeries(chart, "Z точное", QColor(0, 0, 255));
  Series5 = MakeSeries(chart, "Y неявное", QColor(255, 128, 0));
  Series6 = MakeSeries(chart, "Z неявное", QColor(0, 0, 0));
  auto* axisX = new QValueAxis(chart);
  auto* axisY = new QValueAxis(chart);
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  // All six curves share one pair of axes, so they are drawn to one scale and RescaleAxes has a
  // single range to set per direction.
  for (QLineSeries* s : {Series1, Series2, Series3, Series4, Series5, Series6}) {
    s->attachAxis(axisX);
    s->attachAxis(axisY);
  }

  const QFont checkFont = Font("MS Sans Serif", 13, true);
  Label1 = MakeLabel(this, "N=", 752, 32, 43, 37, TimesBold(33));
  Edit1 = Place(new QLineEdit(QString::fromLatin1(kInitialStepCount), this), 800, 32, 105, 39,
                TimesBold(27));
  Label4 = MakeLabel(this, "Точный", 776, 104, 71, 22, TimesBold(19));
  CheckBox3 = MakeCheckBox(this, "Y", 760, 136, 41, 17, checkFont);
  CheckBox4 = MakeCheckBox(this, "Z", 840, 136, 41, 17, checkFont);
  Label5 = MakeLabel(this, "Явный", 776, 176, 61, 22, TimesBold(19));
  CheckBox1 = MakeCheckBox(this, "Y", 760, 208, 41, 17, checkFont);
  CheckBox2 = MakeCheckBox(this, "Z", 840, 208, 41, 17, checkFont);
  Label2 = MakeLabel(this, "", 760, 240, 7, 31, TimesBold(27));
  Label6 = MakeLabel(this, "Неявный", 776, 288, 80, 22, TimesBold(19));
  CheckBox5 = MakeCheckBox(this, "Y", 760, 328, 41, 17, checkFont);
  CheckBox6 = MakeCheckBox(this, "Z", 840, 328, 41, 17, checkFont);
  Label3 = MakeLabel(this, "", 760, 360, 7, 31, TimesBold(27));
  Label7 = MakeLabel(this, "Кол-во итераций", 744, 400, 123, 19, TimesBold(16));
  Edit2 = Place(new QLineEdit(QString::fromLatin1(kInitialIterationCount), this), 872, 392, 65, 30,
                TimesBold(19));
  Label8 = MakeLabel(this, "Eps", 824, 432, 31, 22, TimesBold(19));
  Edit3 = Place(new QLineEdit(QString::fromStdString(InitialTolerance()), this), 872, 424, 65, 30,
                TimesBold(19));
  CheckBox7 = MakeCheckBox(this, "Окончание по условию", 744, 472, 193, 17, TimesBold(16));
  Button1 = Place(new QPushButton(QString::fromUtf8("Построить"), this), 784, 512, 105, 33,
                  Font("Times New Roman", 20, false));
  Button2 = Place(new QPushButton(QString::fromUtf8("Выход"), this), 784, 560, 105, 33,
                  Font("Times New Roman", 20, false));

  QWidget* const tabOrder[] = {Edit1,     Button1,   Chart1,    CheckBox1, CheckBox2,
                               CheckBox3, CheckBox4, CheckBox5, CheckBox6, Button2,
                               Edit2,     Edit3,     CheckBox7};
  // Each call puts one widget right after its predecessor, so the pairs together form the chain in
  // the array's order.
  for (std::size_t i = 1; i < std::size(tabOrder); ++i)
    QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
  Edit1->setFocus();

  // clicked comes from the user only (mouse or keyboard), never from setChecked.
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  // Toggling a curve's box performs a whole new run. CheckBox7 is not connected: its state counts
  // from the next run on.
  for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6})
    connect(box, &QCheckBox::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

// Runs synchronously: click() returns only after the run and its message boxes are done, which
// ScreenshotAfterDefaultRun relies on. No exception may leave a slot into Qt's event loop, so
// errors become text, shown once the inner scope has taken the wait cursor away.
void TForm1::Button1Click() {
  QString error;
  {
    ScopedWaitCursor wait;
    try {
      RunExperiment(*this, LocaleDecimalSeparator());
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    } catch (...) {
      error = QStringLiteral("Unexpected error");
    }
    // Reached after an error too, so the points gathered before it are still drawn.
    FlushPendingPoints();
  }
  if (!error.isEmpty()) ShowModalMessage(error, QMessageBox::Critical);
}

void TForm1::Button2Click() { close(); }

std::string TForm1::Text(EditField field) const {
  const QLineEdit* edits[] = {Edit1, Edit2, Edit3};
  return edits[static_cast<int>(field)]->text().toStdString();
}

void TForm1::SetText(EditField field, const std::string& text) {
  QLineEdit* edits[] = {Edit1, Edit2, Edit3};
  edits[static_cast<int>(field)]->setText(QString::fromStdString(text));
}

bool TForm1::Checked(CheckBox box) const {
  const QCheckBox* boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4,
                              CheckBox5, CheckBox6, CheckBox7};
  return boxes[static_cast<int>(box)]->isChecked();
}

QLineSeries* TForm1::SeriesAt(Series series) const {
  QLineSeries* all[] = {Series1, Series2, Series3, Series4, Series5, Series6};
  return all[static_cast<int>(series)];
}

void TForm1::ClearSeries(Series series) {
  // Drops the waiting points as well as the drawn ones; otherwise the next flush would bring the
  // old ones back.
  pendingPoints_[static_cast<int>(series)].clear();
  SeriesAt(series)->clear();
}

// Only gathers the point; adding it to the chart directly would make the chart update for every
// single point.
void TForm1::AddPoint(Series series, double x, double y) {
  pendingPoints_[static_cast<int>(series)].append(QPointF(x, y));
}

void TForm1::ShowMessage(const std::string& text) {
  // Brings the chart up to date before the box blocks the run.
  FlushPendingPoints();
  ShowModalMessage(QString::fromStdString(text), QMessageBox::NoIcon);
}

void TForm1::SetCaption(CaptionLabel label, const std::string& text) {
  QLabel* target = label == CaptionLabel::Label2 ? Label2 : Label3;
  target->setText(QString::fromStdString(text));
  // The label is in no layout, so without this a longer text would be cut off at the old width.
  target->adjustSize();
}

void TForm1::FlushPendingPoints() {
  // With nothing waiting, the curves and axes stay untouched, so a second flush in a row does no
  // harm.
  if (std::all_of(pendingPoints_.begin(), pendingPoints_.end(),
                  [](const QList<QPointF>& points) { return points.isEmpty(); }))
    return;
  const int columns = ScreenColumns(this);
  std::array<QList<QPointF>, 6> drawn;
  for (int s = 0; s < 6; ++s) {
    QList<QPointF>& points = pendingPoints_[s];
    // Short series are moved over whole; longer ones are reduced to what the screen's columns can
    // show.
    drawn[s] = points.size() <= kMaxPointsDrawnInFull ? std::move(points)
                                                      : DecimateForColumns(points, columns);
    points = QList<QPointF>();  // release the run's copy
  }
  // Every range change recomputes the geometry of every series: set the axes
  // while the series are still empty, then fill each in one step.
  RescaleAxes(drawn);
  // A series without new points keeps the curve it already shows.
  for (int s = 0; s < 6; ++s)
    if (!drawn[s].isEmpty()) SeriesAt(static_cast<Series>(s))->replace(drawn[s]);
}

void TForm1::RescaleAxes(const std::array<QList<QPointF>, 6>& incoming) {
  // The bounds start inverted, so the first point sets both ends of a range, and a minimum still
  // above its maximum means there was no point.
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
  double minY = minX, maxY = -minX;
  for (int s = 0; s < 6; ++s) {
    // Series that get no new points count with the ones they show, so that their curves stay
    // within the new range.
    const QList<QPointF> present =
        incoming[s].isEmpty() ? SeriesAt(static_cast<Series>(s))->points() : incoming[s];
    for (const QPointF& p : present) {
      // The bound goes first on purpose: a comparison with NaN is false, so std::min and std::max
      // then return the bound, and a NaN coordinate cannot spoil the range.
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
  }
  if (minX > maxX) return;  // nothing to draw: the axes keep their range
  // An axis needs a range of some width, which a single point or a constant curve lacks. Values
  // all at 2 give 1.9 to 2.1, values all at 0 give -1 to 1.
  const auto widen = [](double& low, double& high) {
    if (low < high) return;
    const double pad = low == 0 ? 1 : std::abs(low) * 0.05;
    low -= pad;
    high += pad;
  };
  widen(minX, maxX);
  widen(minY, maxY);
  const auto axes = Chart1->chart()->axes();
  for (QAbstractAxis* axis : axes) {
    auto* valueAxis = qobject_cast<QValueAxis*>(axis);
    if (valueAxis == nullptr) continue;
    if (axis->orientation() == Qt::Horizontal) {
      // The horizontal range stays exact, so the curves span the full width; only the vertical one
      // is rounded outwards to even tick values.
      valueAxis->setRange(minX, maxX);
    } else {
      valueAxis->setRange(minY, maxY);
      valueAxis->applyNiceNumbers();
    }
  }
}

void TForm1::ShowModalMessage(const QString& text, QMessageBox::Icon icon) {
  // The wait cursor is for computing; while the box waits for the user, the
  // normal cursor shows.
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::restoreOverrideCursor();
  QMessageBox box(icon, QString::fromLatin1(kApplicationName), text, QMessageBox::Ok, this);
  // Blocks in an event loop of its own, in which timers still fire; that is how the screenshot
  // run's timer can accept the box.
  box.exec();
  // Pushes back what was popped above, so that the ScopedWaitCursor still alive in Button1Click
  // finds its own cursor to pop.
  if (waiting) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // How far the layout is from its design now, and how far it must be.
  const int dx = (width() - kDesignedWidth) - (Chart1->width() - kDesignedChartWidth);
  const int dy = (height() - kDesignedHeight) - (Chart1->height() - kDesignedChartHeight);
  if (dx == 0 && dy == 0) return;
  Chart1->resize(Chart1->width() + dx, Chart1->height() + dy);
  // The controls follow the chart's right edge and keep their height on the form. Only direct
  // children are moved, since widgets inside them travel along.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != Chart1) child->move(child->x() + dx, child->y());
}
