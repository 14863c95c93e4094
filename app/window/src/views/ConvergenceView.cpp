#include "window/views/ConvergenceView.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChartView>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "experiment/ConvergenceTable.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartPicture.h"
#include "window/chart/ChartPresentation.h"
#include "window/common/FileSaving.h"
#include "window/common/MessageBox.h"
#include "window/common/SaveDialog.h"
#include "window/common/WaitCursor.h"
#include "window/views/ConvergenceChart.h"
#include "window/views/CopyableTableView.h"
#include "window/views/TextTableModel.h"

namespace {

// The chart's least height in the designed text, for each decade's label.
constexpr int kLeastChartHeight = 330;

}  // namespace

ConvergenceView::ConvergenceView(const LastRun& lastRun, const QWidget& mainWindow)
    : RunView(lastRun, View::Convergence, mainWindow),
      n0_(new QLineEdit(this)),
      recompute_(new QPushButton(tr("&Пересчитать"), this)),
      richardson_(new QCheckBox(tr("&Уточнение Ричардсона"), this)),
      model_(new TextTableModel(this)),
      table_(new CopyableTableView(this)),
      convergence_(new ConvergenceChart),
      chart_(new QChartView(convergence_, this)),
      status_(new QLabel(this)),
      save_(new QPushButton(tr("&Сохранить CSV…"), this)),
      poll_(new QTimer(this)) {
  // Its controls by name, as a test finds them.
  n0_->setObjectName(QStringLiteral("firstStepCount"));
  recompute_->setObjectName(QStringLiteral("recomputeButton"));
  richardson_->setObjectName(QStringLiteral("richardsonBox"));
  table_->setObjectName(QStringLiteral("table"));
  chart_->setObjectName(QStringLiteral("chart"));
  status_->setObjectName(QStringLiteral("status"));
  save_->setObjectName(QStringLiteral("saveButton"));
  table_->setModel(model_);
  // It quotes what was typed into N0, which is never markup.
  status_->setTextFormat(Qt::PlainText);

  chart_->setRenderHint(QPainter::Antialiasing);
  ConvergenceView::FitToFont();

  auto* label = new QLabel(QStringLiteral("&N0:"), this);
  label->setBuddy(n0_);
  n0_->setToolTip(tr("N первого уровня: целое от 1 до %1; уровней столько, "
                     "чтобы проход с 2N шагами последнего был не длиннее %2 шагов")
                      .arg(kMaxSteps)
                      .arg(2 * kMaxSteps));
  // Room for seven digits and a little more.
  n0_->setMaximumWidth(n0_->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                       n0_->sizeHint().height());
  auto* top = new QHBoxLayout;
  top->addWidget(label);
  top->addWidget(n0_);
  top->addWidget(recompute_);
  top->addSpacing(recompute_->sizeHint().height());
  top->addWidget(richardson_);
  top->addStretch(1);
  Content()->addLayout(top);
  connect(n0_, &QLineEdit::returnPressed, this, &ConvergenceView::Recompute);
  connect(recompute_, &QPushButton::clicked, this, &ConvergenceView::Recompute);
  richardson_->setToolTip(
      tr("Погрешность и порядок уточнения Ричардсона 2·y(2N) − y(N) каждого уровня (второй "
         "порядок) и линия наклона 2 на графике"));
  connect(richardson_, &QCheckBox::toggled, this, &ConvergenceView::ShowRichardson);

  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->addWidget(table_);
  splitter_->addWidget(chart_);
  splitter_->setStretchFactor(1, 1);
  splitter_->setCollapsible(1, false);
  Content()->addWidget(splitter_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(save_);
  Content()->addLayout(bottom);
  connect(save_, &QPushButton::clicked, this, &ConvergenceView::SaveCsv);
  picture_ = new ChartPicture(
      *chart_,
      [this] {
        return CaptionsOfTitledAxes(*convergence_, study_ != nullptr
                                                       ? DescribeStudy(*study_, DecimalSeparator())
                                                       : QString());
      },
      [this] { return FileName(); }, this);
  picture_->AddContextMenu();
  picture_->SetAvailable(false);
  // The view opens for its table, which Ctrl+C then copies; the field above
  // it is first in the Tab order, as it is on the screen.
  table_->setFocus(Qt::OtherFocusReason);
  // Often enough for the progress to look smooth and the levels to show as
  // soon as they are done.
  poll_->setInterval(10);
  connect(poll_, &QTimer::timeout, this, &ConvergenceView::PollStudy);
  resize(1060, 820);
}

namespace {

// The state of the one StudyGate; closed only by a test.
struct Gate {
  std::atomic<bool> closed{false};
  std::mutex mutex;  // over levelsLetThrough, the cancellations and the waits
  std::condition_variable changed;
  int levelsLetThrough = 0;
};

Gate& TheGate() {
  static Gate gate;
  return gate;
}

}  // namespace

ConvergenceView::StudyGate::StudyGate(int levelsLetThrough) {
  Gate& gate = TheGate();
  const std::lock_guard<std::mutex> lock(gate.mutex);
  if (gate.closed) qFatal("ConvergenceView::StudyGate: one at a time");
  gate.levelsLetThrough = levelsLetThrough;
  gate.closed = true;
}

ConvergenceView::StudyGate::~StudyGate() { Open(); }

void ConvergenceView::StudyGate::Open() {
  Gate& gate = TheGate();
  {
    const std::lock_guard<std::mutex> lock(gate.mutex);
    gate.closed = false;
  }
  gate.changed.notify_all();
}

// A study on a thread of its own, with the wait cursor while it lasts. The
// window reads how far it has come and whether it is done; destroying the
// job cancels the study and waits for the marches under way.
class ConvergenceView::StudyJob {
 public:
  explicit StudyJob(const RunInputs& inputs) {
    try {
      thread_ = std::thread([this, inputs] { Run(inputs, Gated::Yes); });
    } catch (const std::system_error&) {
      // No thread to be had: the window waits for the study, which no gate
      // could hold, since the window could not open it.
      Run(inputs, Gated::No);
    }
  }
  ~StudyJob() {
    Cancel();
    if (thread_.joinable()) thread_.join();
  }
  StudyJob(const StudyJob&) = delete;
  StudyJob& operator=(const StudyJob&) = delete;

  void Cancel() {
    Gate& gate = TheGate();
    {
      // Under the gate's lock, so that a study waiting there sees it.
      const std::lock_guard<std::mutex> lock(gate.mutex);
      cancel_ = true;
    }
    gate.changed.notify_all();
  }
  int LevelsDone() const { return levelsDone_; }
  bool Done() const { return done_; }

  // Once done: the study, or the error that ended it.
  std::unique_ptr<ConvergenceStudy> study;
  std::exception_ptr error;

 private:
  enum class Gated { No, Yes };

  void Run(const RunInputs& inputs, Gated gated) {
    try {
      study = std::make_unique<ConvergenceStudy>(RunConvergenceStudy(
          inputs,
          [this, gated](int done, int) {
            levelsDone_ = done;
            if (gated == Gated::Yes) WaitAtTheGate(done);
            return true;
          },
          &cancel_));
    } catch (...) {
      error = std::current_exception();
    }
    done_ = true;  // last: the window reads study and error once it is set
  }

  // Before the level after `levelsDone`, while a test holds the gate closed.
  void WaitAtTheGate(int levelsDone) {
    Gate& gate = TheGate();
    if (!gate.closed) return;
    std::unique_lock<std::mutex> lock(gate.mutex);
    gate.changed.wait(
        lock, [&] { return !gate.closed || levelsDone < gate.levelsLetThrough || cancel_; });
  }

  const WaitCursor wait_;
  std::atomic<bool> cancel_{false};
  std::atomic<int> levelsDone_{0};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

ConvergenceView::~ConvergenceView() = default;

void ConvergenceView::ShowRun(const RunResults& results) {
  runInputs_ = results.inputs;
  n0_->setText(QString::number(results.inputs.N));
  n0_->setEnabled(true);
  RunStudy(results.inputs);
}

void ConvergenceView::Recompute() {
  if (!runInputs_ || StudyUnderWay()) return;
  RunInputs inputs = *runInputs_;
  inputs.N = 0;  // rejected, unless read below
  try {
    inputs.N = ReadStepCount(n0_->text().toStdString());
  } catch (const InputError&) {  // reported below, with the range
  }
  if (inputs.N < 1) {
    status_->setText(tr("Ошибка ввода: N0 — целое число от 1 до %1, а не «%2».")
                         .arg(kMaxSteps)
                         .arg(n0_->text()));
    n0_->setFocus(Qt::OtherFocusReason);
    n0_->selectAll();
    return;
  }
  RunStudy(inputs);
}

void ConvergenceView::RunStudy(const RunInputs& inputs) {
  StopStudy();  // one of earlier inputs is of no more use
  studyInputs_ = inputs;
  progress_ =
      new QProgressDialog(QString(), tr("Отмена"), 0, ConvergenceLevelCount(inputs.N), this);
  progress_->setWindowTitle(windowTitle());
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  job_ = std::make_unique<StudyJob>(studyInputs_);
  UpdateRecompute();
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    if (job_ != nullptr) job_->Cancel();
  });
  poll_->start();
  progress_->show();
  ShowProgress(0);
}

void ConvergenceView::PollStudy() {
  if (job_ == nullptr) return;
  if (!job_->Done()) {
    ShowProgress(job_->LevelsDone());
    return;
  }
  const std::unique_ptr<StudyJob> job = std::move(job_);
  StopStudy();
  study_ = std::move(job->study);
  ShowStudy();
  // The inputs are those of a run that succeeded, or N0 as a run takes N: an
  // error here is no fault of the user's.
  if (job->error) status_->setText(FailureMessage(job->error, "a convergence study"));
}

void ConvergenceView::ShowProgress(int levelsDone) {
  if (progress_ == nullptr || progress_->wasCanceled()) return;
  const int count = progress_->maximum();
  if (levelsDone < count)
    progress_->setLabelText(tr("Уровень %1 из %2: N = %3")
                                .arg(levelsDone + 1)
                                .arg(count)
                                .arg(static_cast<long long>(studyInputs_.N) << levelsDone));
  // Last: a modal dialog's setValue handles the events waiting.
  progress_->setValue(levelsDone);
}

void ConvergenceView::StopStudy() {
  job_.reset();
  poll_->stop();
  if (progress_ != nullptr) {
    progress_->close();
    // It may be setting its value, which handles events.
    progress_->deleteLater();
    progress_ = nullptr;
  }
  UpdateRecompute();
}

void ConvergenceView::UpdateRecompute() {
  recompute_->setEnabled(runInputs_.has_value() && job_ == nullptr);
}

void ConvergenceView::FitToFont() {
  RunView::FitToFont();
  // High enough for each of the nine or ten decades a study spans to have
  // room for its label, besides the title and the axis under the plot, and
  // wide enough for the legend: on a low screen the table above scrolls. The
  // labels, the title and the axis grow with a presentation's text, and the
  // room with them; the legend is made smaller to fit.
  const qreal scale = std::max<qreal>(1, PresentedScaleOf(*this));
  chart_->setMinimumSize(LeastChartSizeForLegend(*convergence_)
                             .expandedTo(QSize(400, qRound(kLeastChartHeight * scale))));
}

void ConvergenceView::ShowStudy() {
  const ConvergenceTable table = MakeConvergenceTable(
      study_ != nullptr ? *study_ : ConvergenceStudy{}, DecimalSeparator(),
      richardson_->isChecked() ? RichardsonColumns::Included : RichardsonColumns::LeftOut);
  QList<QStringList> copiedRows;
  for (const std::vector<ConvergenceCell>& cells : table.rows) {
    QStringList& copied = copiedRows.emplace_back();
    for (const ConvergenceCell& cell : cells) copied << QString::fromStdString(cell.copied);
  }
  model_->SetTable(ConvergenceTextTable(table), copiedRows);
  table_->resizeColumnsToContents();
  // The table as high as its rows, the chart below it the rest; where the
  // chart keeps its least height, the table scrolls.
  const int tableHeight = table_->horizontalHeader()->sizeHint().height() +
                          kConvergenceLevels * table_->verticalHeader()->defaultSectionSize() +
                          table_->horizontalScrollBar()->sizeHint().height() +
                          2 * table_->frameWidth();
  splitter_->setSizes(
      {tableHeight, std::max(splitter_->height() - tableHeight, chart_->minimumHeight())});
  convergence_->ShowStudy(study_.get());
  const bool anyLevel = study_ != nullptr && !study_->levels.empty();
  save_->setEnabled(anyLevel);
  picture_->SetAvailable(anyLevel);
  if (study_ == nullptr)
    status_->clear();
  else if (study_->cancelled)
    status_->setText(QString::fromStdString(ConvergenceNote(*study_)) +
                     tr(" «Пересчитать» вычислит исследование заново."));
  else
    status_->setText(QString::fromStdString(ConvergenceNote(*study_)));
  table_->show();
  chart_->show();
  FitPresentationToContent();
}

void ConvergenceView::ShowRichardson(bool shown) {
  convergence_->SetRichardsonShown(shown);
  const bool tableShown = table_->isVisible();
  ShowStudy();
  table_->setVisible(tableShown);
  chart_->setVisible(tableShown);
  if (shown) WidenToTables();
}

void ConvergenceView::ShowNoRun() {
  StopStudy();
  runInputs_.reset();
  n0_->clear();
  n0_->setEnabled(false);
  UpdateRecompute();
  study_.reset();
  ShowStudy();
  table_->hide();
  chart_->hide();
}

QString ConvergenceView::FileName() const {
  return RunFileName(QStringLiteral("convergence"), study_ != nullptr ? study_->inputs.N : 0);
}

void ConvergenceView::SaveCsv() {
  if (study_ == nullptr || study_->levels.empty()) return;
  const QString path =
      AskSaveFileName(this, tr("Сохранить CSV"), {ChartExport::kCsvFilter}, FileName());
  if (!path.isEmpty()) SaveCsvTo(path);
}

bool ConvergenceView::SaveCsvTo(const QString& file) {
  if (study_ == nullptr) return false;
  const std::string csv = ConvergenceCsv(*study_);
  return SaveReportingFailure(
      this, [&] { SaveFile(file, [&csv](QIODevice& out) { return WriteAll(out, csv); }); });
}
