/*
 * Shows how the iterates of Newton's method changed within each time step of the last run, as a
 * table above a chart of the selected step. ShowRun picks the method, traces it, fills the table
 * and selects the first row; from then on the selection drives ShowSelectedStep, which hands the
 * step to the chart and tells of zero changes in words. Table rows are matched to steps by their
 * position in trace_, so the model and trace_ must come from the same run. chosen_ outlives a run,
 * so a later run with the same method keeps the choice.
 */
#include "window/views/NewtonTraceView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <algorithm>
#include <optional>
#include <string>

#include "experiment/InterfaceText.h"
#include "experiment/Methods.h"
#include "experiment/NewtonTraceTable.h"
#include "window/views/CopyableTableView.h"
#include "window/views/NewtonChangeChart.h"
#include "window/views/TextTableModel.h"

NewtonTraceView::NewtonTraceView(const LastRun& lastRun, const QWidget& mainWindow)
    : RunView(lastRun, View::NewtonIterations, mainWindow),
      model_(new TextTableModel(this)),
      table_(new CopyableTableView(this)),
      note_(new QLabel(this)),
      oneIteration_(new QLabel(this)),
      zeroChanges_(new QLabel(this)),
      chart_(new NewtonChangeChart),
      chartView_(new QChartView(chart_, this)) {
  // Plain text, so that a character such as < in a note is shown as it is and not read as markup.
  for (QLabel* label : {note_, oneIteration_}) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
  }
  oneIteration_->hide();
  zeroChanges_->setWordWrap(true);
  zeroChanges_->hide();
  // Its parts by name, as a test finds them.
  table_->setObjectName(QStringLiteral("table"));
  note_->setObjectName(QStringLiteral("note"));
  oneIteration_->setObjectName(QStringLiteral("oneIterationNote"));
  zeroChanges_->setObjectName(QStringLiteral("zeroChangeNote"));
  chartView_->setObjectName(QStringLiteral("chart"));
  table_->setModel(model_);
  table_->horizontalHeader()->setStretchLastSection(true);
  chartView_->setRenderHint(QPainter::Antialiasing);
  // Room for the axes' labels, the title and a few decades.
  chartView_->setMinimumSize(400, 280);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->addWidget(table_);
  splitter->addWidget(chartView_);
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({400, 360});
  method_ = new QComboBox(this);
  method_->setObjectName(QStringLiteral("method"));
  method_->hide();
  // QComboBox sends activated for a user's choice and not for setCurrentIndex, so ShowRun can
  // refill the box without starting another trace from here.
  connect(method_, &QComboBox::activated, this, [this](int index) {
    if (index < 0 || index >= static_cast<int>(newtonMethods_.size())) return;
    chosen_ = newtonMethods_[static_cast<std::size_t>(index)];
    ShowLastRunAgain();
  });
  Content()->addWidget(method_);
  Content()->addWidget(note_);
  Content()->addWidget(oneIteration_);
  Content()->addWidget(splitter, 1);
  Content()->addWidget(zeroChanges_);
  // Fetched after setModel, which gives the view a new selection model. Both signals are needed,
  // since SelectedStep reads the selection and the current index, and either can change without
  // the other.
  const QItemSelectionModel* selection = table_->selectionModel();
  connect(selection, &QItemSelectionModel::selectionChanged, this,
          &NewtonTraceView::ShowSelectedStep);
  connect(selection, &QItemSelectionModel::currentChanged, this,
          &NewtonTraceView::ShowSelectedStep);
  resize(1040, 820);
}

void NewtonTraceView::ShowRun(const RunResults& results) {
  // The run's methods that use Newton's method; with more than one, the
  // trace is of the one chosen, the first until another is.
  newtonMethods_.clear();
  for (const MethodDescription* method : results.inputs.methods)
    if (method->UsesNewton()) newtonMethods_.push_back(method);
  // Pointers are compared, so an earlier choice holds if this run lists the same description
  // object; otherwise the first Newton method takes over, or null if there is none.
  const auto chosen = std::find(newtonMethods_.begin(), newtonMethods_.end(), chosen_);
  if (chosen == newtonMethods_.end())
    chosen_ = newtonMethods_.empty() ? nullptr : newtonMethods_.front();
  method_->clear();
  for (const MethodDescription* method : newtonMethods_)
    method_->addItem(QString::fromStdString(InterfaceText(kCurvesContext, method->name)));
  // The position in newtonMethods_ is also the position in the box: the second of three gives 1.
  // With no Newton method it is 0 in an empty box, which leaves no entry current.
  method_->setCurrentIndex(static_cast<int>(
      std::find(newtonMethods_.begin(), newtonMethods_.end(), chosen_) - newtonMethods_.begin()));
  method_->setVisible(newtonMethods_.size() > 1);
  // Replaced together with the model and before a row is selected: SelectedStep counts rows
  // through trace_, and a table of another trace would lead it to the wrong step.
  trace_ = TraceNewton(results.inputs, chosen_);
  // A reset of the model clears the selection without a signal.
  model_->SetTable(NewtonTraceTable(trace_, DecimalSeparator()));
  table_->resizeColumnsToContents();
  note_->setText(QString::fromStdString(NewtonTraceNote(trace_)));
  note_->show();
  // The method is checked first because it is dereferenced to look up its iterations. An empty
  // text, as with no method, hides the note.
  if (const std::string why =
          trace_.method != nullptr
              ? ::OneIterationNote(results.inputs, results.Of(*trace_.method).iterations)
              : std::string();
      !why.empty()) {
    oneIteration_->setText(QString::fromStdString(why));
    oneIteration_->show();
  } else {
    oneIteration_->clear();
    oneIteration_->hide();
  }
  table_->show();
  chartView_->show();
  // The first row selected, as it looks, and its step on the chart.
  table_->selectionModel()->setCurrentIndex(
      model_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Called directly too: with an empty table there is no row to select and no signal comes, and
  // the chart would keep the step of the run before.
  ShowSelectedStep();
}

void NewtonTraceView::ShowNoRun() {
  trace_ = {};
  method_->hide();
  // The reset drops the selection, so ShowSelectedStep below gets no step, empties the chart and
  // hides the note on zero changes.
  model_->SetTable({}, {}, {});
  note_->clear();
  note_->hide();
  oneIteration_->clear();
  oneIteration_->hide();
  table_->hide();
  ShowSelectedStep();  // none
  chartView_->hide();
}

// Gives the step of the current row if that is selected, else of the topmost selected row, and
// null without a selection. With steps of 3, 4 and 2 iterates, row 5 passes the first step,
// becomes 2 and falls in the second. The pointer leads into trace_ and is good until trace_ is
// next replaced.
const NewtonTraceStep* NewtonTraceView::SelectedStep() const {
  const QItemSelectionModel* selection = table_->selectionModel();
  if (!selection->hasSelection()) return nullptr;
  int row = selection->currentIndex().row();
  if (!selection->isSelected(selection->currentIndex())) {
    const QModelIndexList selected = selection->selectedIndexes();
    if (selected.isEmpty()) return nullptr;
    // selectedIndexes promises no order, so the topmost row has to be searched for.
    row = std::min_element(
              selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); })
              ->row();
  }
  // The table lists each step's iterates in turn.
  for (const NewtonTraceStep& step : trace_.steps) {
    // A negative row would pass this comparison at the first step, hence the second test. The
    // signed cast matters: against an unsigned size, -1 would count as a huge number. A step
    // without iterates has no rows and is passed over.
    if (row < qsizetype(step.iterates.size())) return row < 0 ? nullptr : &step;
    row -= int(step.iterates.size());
  }
  return nullptr;
}

void NewtonTraceView::ShowSelectedStep() {
  const NewtonTraceStep* step = SelectedStep();
  chart_->ShowStep(step);
  // A change of 0 stays 0 from the first on: the iterate no longer moves.
  std::optional<int> first, last;
  if (step != nullptr)
    for (const NewtonIterate& it : step->iterates)
      if (it.change && *it.change == 0) {
        // The first zero stays and the last moves on: zeros at iterations 5, 6 and 7 give 5 and 7,
        // a single zero at 5 gives 5 twice and so the singular text.
        if (!first) first = it.iteration;
        last = it.iteration;
      }
  if (!first) {
    zeroChanges_->clear();
    zeroChanges_->hide();
    return;
  }
  zeroChanges_->setText(
      *first == *last
          ? tr("Изменение на итерации %1 равно 0 и не показано: на логарифмической оси нет "
               "места для нуля.")
                .arg(*first)
          : tr("Изменения на итерациях %1–%2 равны 0 и не показаны: на логарифмической оси нет "
               "места для нуля.")
                .arg(*first)
                .arg(*last));
  zeroChanges_->show();
}
