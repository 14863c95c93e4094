/*
 * Builds the main form at a fixed pixel design and runs the experiment when its button or a
 * curve's box is clicked. Methods without designed controls get theirs from MakeAddedControls(),
 * in a second column. Button1Click() runs the experiment through a FormExperimentWindow and
 * reports the outcome to Additions. The chart takes up changes of width: resizeEvent() stretches
 * it and moves the column, while FitAddedColumn() and SetColumnWidening() take room from it and
 * record that in addedWidth_ and columnWidening_, which the next resize honours.
 */
#include "window/form/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "experiment/Curves.h"
#include "experiment/ExperimentRun.h"
#include "experiment/InitialInputs.h"
#include "experiment/RunMessages.h"
#include "window/chart/CurveLook.h"
#include "window/common/MessageBox.h"
#include "window/common/UserLocale.h"
#include "window/common/WaitCursor.h"
#include "window/form/FormControls.h"
#include "window/form/FormExperimentWindow.h"
#include "window/form/InputFeedback.h"
#include "window/form/WindowAdditions.h"
#include "window/problem/ProblemMenu.h"

namespace {

constexpr int kDesignedWidth = 964;  // client area; 972 x 630 with frame and title bar
constexpr int kDesignedHeight = 596;
constexpr int kDesignedChartWidth = 729;
constexpr int kDesignedChartHeight = 577;

QFont Font(const char* family, int pixelHeight, bool bold) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  return font;
}

QFont TimesBold(int pixelHeight) { return Font("Times New Roman", pixelHeight, true); }

// Returns the control with its own type, so that making and placing it fit in one expression.
template <class Control>
Control* Place(Control* control, int left, int top, int width, int height, const QFont& font) {
  control->setGeometry(left, top, width, height);
  control->setFont(font);
  return control;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                  const QFont& font) {
  auto* label = Place(new QLabel(caption, parent), left, top, width, height, font);
  // Captions and results, never markup.
  label->setTextFormat(Qt::PlainText);
  // A caption takes the size its text needs in the font at hand, whatever size was passed; an
  // empty label keeps the passed size until it gets a text.
  if (!caption.isEmpty()) label->adjustSize();
  return label;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& caption, int left, int top, int width,
                        int height, const QFont& font) {
  auto* box = Place(new QCheckBox(caption, parent), left, top, width, height, font);
  box->setChecked(true);
  return box;
}

// Whether the form's design has the curve's series and box: the exact
// solution's and those of a method with designed controls.
bool Designed(const CurveDescription& curve) {
  return curve.method == nullptr || curve.method->controls.has_value();
}

QLineSeries* MakeSeries(QChart* chart, const CurveDescription& curve) {
  auto* series = new QLineSeries(chart);
  series->setName(CurveText(curve.title));
  series->setPen(PenOf(curve, Look::Design, false));
  chart->addSeries(series);
  return series;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Form1"));
  setFont(Font("MS Sans Serif", 11, false));
  // The form is still hidden, so Qt holds the resize event back until it is shown; by then
  // resizeEvent() finds Chart1 made.
  resize(kDesignedWidth, kDesignedHeight);
  move(63, 93);
  // Leaves the chart 240 x 200 when the column has its designed width: 964 - 729 + 240 = 475 wide
  // and 596 - 577 + 200 = 219 high.
  setMinimumSize(kDesignedWidth - kDesignedChartWidth + 240,
                 kDesignedHeight - kDesignedChartHeight + 200);

  auto* chart = new QChart;
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->setPlotAreaBackgroundVisible(false);
  Chart1 = new QChartView(chart, this);
  Chart1->setGeometry(8, 8, kDesignedChartWidth, kDesignedChartHeight);
  Chart1->setRenderHint(QPainter::Antialiasing);
  Chart1->setFocusPolicy(Qt::StrongFocus);

  for (const CurveDescription& curve : kCurves)
    if (Designed(curve)) SeriesField(*this, curve.series) = MakeSeries(chart, curve);
  auto* axisX = new QValueAxis(chart);
  auto* axisY = new QValueAxis(chart);
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  // A second pass, because a series can be attached to an axis only when the chart has both.
  for (const CurveDescription& curve : kCurves) {
    if (!Designed(curve)) continue;
    SeriesOf(*this, curve.series)->attachAxis(axisX);
    SeriesOf(*this, curve.series)->attachAxis(axisY);
  }

  const QFont checkFont = Font("MS Sans Serif", 13, true);
  Label1 = MakeLabel(this, QStringLiteral("N="), 752, 32, 43, 37, TimesBold(33));
  Edit1 = Place(new QLineEdit(QString::fromLatin1(kInitialStepCount), this), 800, 32, 105, 39,
                TimesBold(27));
  Label4 = MakeLabel(this, CurveText(GroupCaptionOf(nullptr)), 776, 104, 71, 22, TimesBold(19));
  CheckBox3 = MakeCheckBox(this, QStringLiteral("Y"), 760, 136, 41, 17, checkFont);
  CheckBox4 = MakeCheckBox(this, QStringLiteral("Z"), 840, 136, 41, 17, checkFont);
  Label5 =
      MakeLabel(this, CurveText(GroupCaptionOf(&kExplicitMethod)), 776, 176, 61, 22, TimesBold(19));
  CheckBox1 = MakeCheckBox(this, QStringLiteral("Y"), 760, 208, 41, 17, checkFont);
  CheckBox2 = MakeCheckBox(this, QStringLiteral("Z"), 840, 208, 41, 17, checkFont);
  Label2 = MakeLabel(this, QString(), 760, 240, 7, 31, TimesBold(27));
  Label6 =
      MakeLabel(this, CurveText(GroupCaptionOf(&kImplicitMethod)), 776, 288, 80, 22, TimesBold(19));
  CheckBox5 = MakeCheckBox(this, QStringLiteral("Y"), 760, 328, 41, 17, checkFont);
  CheckBox6 = MakeCheckBox(this, QStringLiteral("Z"), 840, 328, 41, 17, checkFont);
  Label3 = MakeLabel(this, QString(), 760, 360, 7, 31, TimesBold(27));
  Label7 = MakeLabel(this, tr("Кол-во итераций"), 744, 400, 123, 19, TimesBold(16));
  Edit2 = Place(new QLineEdit(QString::fromLatin1(kInitialIterationCount), this), 872, 392, 65, 30,
                TimesBold(19));
  Label8 = MakeLabel(this, QStringLiteral("Eps"), 824, 432, 31, 22, TimesBold(19));
  Edit3 =
      Place(new QLineEdit(QString::fromStdString(InitialTolerance(LocaleDecimalSeparator())), this),
            872, 424, 65, 30, TimesBold(19));
  CheckBox7 = MakeCheckBox(this, tr("Окончание по условию"), 744, 472, 193, 17, TimesBold(16));
  Button1 = Place(new QPushButton(tr("Построить"), this), 784, 512, 105, 33,
                  Font("Times New Roman", 20, false));
  Button2 = Place(new QPushButton(tr("Выход"), this), 784, 560, 105, 33,
                  Font("Times New Roman", 20, false));

  // Tab goes as the controls stand, from the top down and, in a row, from
  // the left: the chart on the left first, then down the column.
  std::vector<QWidget*> tabOrder{Chart1,    Edit1,     CheckBox1, CheckBox2, CheckBox3,
                                 CheckBox4, CheckBox5, CheckBox6, Edit2,     Edit3,
                                 CheckBox7, Button1,   Button2};
  // Sorted by y, then x, so the order follows the geometry and not the list above: CheckBox3 (136,
  // 760) and CheckBox4 (136, 840) come before CheckBox1 (208, 760).
  std::stable_sort(tabOrder.begin(), tabOrder.end(), [](const QWidget* a, const QWidget* b) {
    return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
  });
  for (std::size_t i = 1; i < tabOrder.size(); ++i)
    QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
  Edit1->setFocus();

  // clicked comes from the user only (mouse or keyboard), never from setChecked.
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  for (const CurveDescription& curve : kCurves)
    if (Designed(curve))
      connect(CheckBoxOf(*this, curve.box), &QCheckBox::clicked, this, &TForm1::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);

  // A shipped method without designed controls has its own from the start.
  MakeAddedControls();
  SetRunProblem(RememberedProblem());
  // Made once the chart, the controls and the problem are in place. SetRunMethods() calls into
  // Additions, so it can't be used before this line.
  Additions = new WindowAdditions(*this);
  // The added methods the user turned on in an earlier session.
  if (MethodTable remembered = RememberedMethods(); remembered.size() != runMethods_.size())
    SetRunMethods(std::move(remembered));
}

// Runs the experiment and shows its outcome. The inner block ends before an error is reported, so
// the message box appears without the wait cursor and after the points have been drawn.
void TForm1::Button1Click() {
  QString error;
  QString hint;  // below the error's message
  std::optional<EditField> rejected;
  {
    const WaitCursor wait;
    // The callback runs when the run first empties a series, so an input rejected before that
    // leaves Additions without a RunComputing().
    FormExperimentWindow window(*this, [this] { Additions->RunComputing(); });
    try {
      const std::string separator = LocaleDecimalSeparator();
      RunResults results = RunExperiment(window, separator, runMethods_, runProblem_);
      // The reading holds the texts and the tolerance box as the run read them; the separator and
      // the problem are added here, as the window doesn't know them.
      RunReading reading = window.Reading();
      reading.decimalSeparator = separator;
      reading.problem = runProblem_;
      // Must come before RunSucceeded(), which is given the results by move.
      ShowAddedEstimates(results, separator);
      Additions->RunSucceeded(std::move(results), std::move(reading));
    } catch (const InputError& e) {
      error = QString::fromUtf8(e.what());
      hint = NotationHint(e);
      rejected = e.Field();
    } catch (...) {
      error = FailureMessage(std::current_exception(), "a run");
    }
    // Done after a failure too: points the run delivered before it stopped are still drawn.
    window.FlushPendingPoints();
  }
  if (!error.isEmpty()) {
    ShowMessageBox(this, error, QMessageBox::Critical, hint);
    const WaitCursor wait;
    Additions->RunFailed();
  }
  // Comes last, when the message box has closed and the failure has been dealt with.
  if (rejected) Additions->InputRejected(*rejected);
}

void TForm1::Button2Click() { close(); }

// The table is stored first, because MakeAddedControls() reads it; Additions hears of the change
// when the new controls exist.
void TForm1::SetRunMethods(MethodTable methods) {
  runMethods_ = std::move(methods);
  MakeAddedControls();
  Additions->RunMethodsChanged();
}

// Writes each added method's error estimate, or the text for a failed one, into the label that
// MakeAddedControls() named after the method's key.
void TForm1::ShowAddedEstimates(const RunResults& results, const std::string& decimalSeparator) {
  for (const MethodResults& method : results.methods) {
    if (method.method->caption) continue;  // the run has shown it in its designed caption
    QLabel* label = findChild<QLabel*>(TextOf(method.method->key) + QStringLiteral("Estimate"),
                                       Qt::FindDirectChildrenOnly);
    if (label == nullptr) continue;
    label->setText(QString::fromStdString(
        method.Failed() ? NoEstimateCaption() : ErrorCaption(method.estimate, decimalSeparator)));
    label->adjustSize();
  }
  // Needed even when no label above changed: the run may have widened Label2 or Label3, which push
  // the added column to the right.
  FitAddedColumn();
}

// The problem must not be null: its title is read at once.
void TForm1::SetRunProblem(std::shared_ptr<const Problem> problem) {
  runProblem_ = std::move(problem);
  Chart1->chart()->setTitle(ChartTitleOf(*runProblem_));
}

// Matches the added controls to runMethods_. Controls belong to a position, not to a method: an
// existing one is renamed for the method now standing there, new ones are made only when the table
// has more groups than ever before, and surplus ones are hidden but kept. Nothing is deleted, so
// indices into AddedSeries and AddedBoxes stay valid.
void TForm1::MakeAddedControls() {
  // The column of the added groups: right of the designed Z boxes, from the
  // exact solution's caption down, as the designed groups stand.
  const int left = CheckBox4->x() + 56;
  constexpr int kGroupHeight = 96;
  const QFont checkFont = CheckBox4->font();
  QChart* chart = Chart1->chart();
  std::size_t groups = 0;
  for (const CurveDescription& curve : CurvesOf(runMethods_)) {
    if (Designed(curve)) continue;
    // Counted from the first series after the designed ones, the same index SeriesOf() uses.
    const std::size_t added = std::size_t(curve.series) - std::size_t(kSeriesCount);
    // A method's Y curve opens its group, so it must come before its Z curve; otherwise groups - 1
    // below would point at the wrong group or wrap around at 0.
    if (curve.component == Component::Y) ++groups;
    // Label4 stands at 104, so the first group starts there and the second at 200. In the first,
    // the boxes are at 136 and 160 and the estimate is at 180.
    const int top = Label4->y() + int(groups - 1) * kGroupHeight;
    if (AddedCaptions.size() < groups) {
      AddedCaptions.push_back(MakeLabel(this, QString(), left, top, 0, 22, TimesBold(19)));
      // Qt leaves a child hidden when it is made after its parent was shown, as happens when a
      // method is turned on later.
      AddedCaptions.back()->show();
      AddedEstimates.push_back(MakeLabel(this, QString(), left, top + 76, 0, 20, TimesBold(16)));
      AddedEstimates.back()->show();
    }
    // Named after the method's key, as a test finds them: heunCaption,
    // heunEstimate, heunYBox, heunZBox.
    const QString key = TextOf(curve.method->key);
    AddedCaptions[groups - 1]->setObjectName(key + QStringLiteral("Caption"));
    AddedCaptions[groups - 1]->setText(CurveText(GroupCaptionOf(curve.method)));
    AddedCaptions[groups - 1]->adjustSize();
    AddedCaptions[groups - 1]->setVisible(true);
    if (curve.component == Component::Y) {
      // Empty until a run of this table has the method's estimate.
      AddedEstimates[groups - 1]->setObjectName(key + QStringLiteral("Estimate"));
      AddedEstimates[groups - 1]->clear();
      AddedEstimates[groups - 1]->setVisible(true);
    }
    // Series and box are made together and share an index. The push lands at `added` only if the
    // curves come in the order of their series.
    if (AddedSeries.size() <= added) {
      QLineSeries* series = MakeSeries(chart, curve);
      for (QAbstractAxis* axis : chart->axes()) series->attachAxis(axis);
      AddedSeries.push_back(series);
      QCheckBox* box =
          MakeCheckBox(this, TextOf(NameOf(curve.component)), left,
                       top + (curve.component == Component::Y ? 32 : 56), 41, 17, checkFont);
      box->show();
      connect(box, &QCheckBox::clicked, this, &TForm1::Button1Click);
      AddedBoxes.push_back(box);
    }
    AddedSeries[added]->setName(CurveText(curve.title));
    AddedSeries[added]->setPen(PenOf(curve, Look::Design, false));
    // The position may have been hidden under an earlier, shorter table.
    AddedSeries[added]->setVisible(true);
    AddedBoxes[added]->setVisible(true);
    AddedBoxes[added]->setAccessibleName(CurveBoxName(curve));
    AddedBoxes[added]->setObjectName(key + TextOf(NameOf(curve.component)) + QStringLiteral("Box"));
  }
  // Those of an earlier table that this one has no method for.
  for (std::size_t j = groups; j < AddedCaptions.size(); ++j) {
    AddedCaptions[j]->hide();
    AddedEstimates[j]->hide();
  }
  // Each group has two curves: with one group left of two, series and boxes 2 and 3 go. Their
  // points are cleared as well, so a series shown again starts empty.
  for (std::size_t k = 2 * groups; k < AddedSeries.size(); ++k) {
    AddedSeries[k]->clear();
    AddedSeries[k]->setVisible(false);
    AddedBoxes[k]->hide();
  }
  FitAddedColumn();
}

// Gives the chart all the change in size and shifts the column sideways by the same width. It
// compares the chart's actual growth with the growth it should have: from 964 to 1064 wide, with
// nothing widened, dx is 100, the chart becomes 829 wide and the column moves 100 to the right. A
// second call at that size finds dx 0, so no error builds up.
void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // How far the layout is from its design now, and how far it must be.
  const int dx = (width() - kDesignedWidth - columnWidening_ - addedWidth_) -
                 (Chart1->width() - kDesignedChartWidth);
  const int dy = (height() - kDesignedHeight) - (Chart1->height() - kDesignedChartHeight);
  if (dx != 0 || dy != 0) {
    Chart1->resize(Chart1->width() + dx, Chart1->height() + dy);
    // Dialogs and other windows owned by the form are its children too, but have places of their
    // own on the screen. Heights only change the chart.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (child != Chart1 && !child->isWindow()) child->move(child->x() + dx, child->y());
  }
  // Sent even when nothing had to move.
  emit LaidOut();
}

// Makes the window's right edge clear the added labels by taking width from the chart. Say a label
// starts at 896 and is 100 wide: 996 + 8 - 964 gives an overflow of 40, so the chart shrinks by 40
// and the whole column moves left by 40. Called again, it finds an overflow of 0 and changes
// nothing. With the labels hidden, the overflow is -40 and the chart gets its width back.
void TForm1::FitAddedColumn() {
  constexpr int kMargin = 8;
  // Right of the designed boxes and of the designed estimates as the last
  // run left them, which may be wider than the boxes.
  if (!AddedCaptions.empty()) {
    // The places are worked out from the designed controls as they stand now, so they hold at any
    // window width.
    const int left = std::max({CheckBox4->x() + 56, Label2->geometry().right() + 1 + kMargin,
                               Label3->geometry().right() + 1 + kMargin});
    for (const std::vector<QLabel*>* labels : {&AddedCaptions, &AddedEstimates})
      for (QLabel* label : *labels) label->move(left, label->y());
    for (QCheckBox* box : AddedBoxes) box->move(left, box->y());
  }
  int overflow = -addedWidth_;  // none shown: the column as designed
  // Asks isHidden(), not isVisible(): in the constructor the form isn't shown yet, and isVisible()
  // would be false for every label.
  for (const std::vector<QLabel*>* labels : {&AddedCaptions, &AddedEstimates})
    for (const QLabel* label : *labels)
      if (!label->isHidden())
        overflow = std::max(overflow, label->geometry().right() + 1 + kMargin - width());
  const int widening = std::max(0, addedWidth_ + overflow);
  const int dx = widening - addedWidth_;
  if (dx == 0) return;
  // resizeEvent() subtracts this width, so the next resize keeps the room made here.
  addedWidth_ = widening;
  Chart1->resize(Chart1->width() - dx, Chart1->height());
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child != Chart1 && !child->isWindow()) child->move(child->x() - dx, child->y());
}

// `pixels` is the total widening, not a step: from 0 to 30 the chart goes from 729 to 699, then at
// 50 to 679, and 0 restores 729. Only the chart is resized; the controls stay where they are.
void TForm1::SetColumnWidening(int pixels) {
  Chart1->resize(Chart1->width() + columnWidening_ - pixels, Chart1->height());
  columnWidening_ = pixels;
}
