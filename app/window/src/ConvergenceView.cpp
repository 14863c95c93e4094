/*
 * Computes a convergence study for a run's inputs on a worker thread and shows it as a table and a
 * chart with logarithmic axes. ShowRun stops an earlier study, then starts a StudyJob, a progress
 * dialog and a timer; PollStudy, called by the timer, takes the finished study over and ShowStudy
 * fills the window from it. The worker touches no widget: the window follows it through atomics
 * and reads the result only after the job reports that it is done. A null study is a valid state,
 * which ShowStudy displays as an empty view.
 */
#include "window/ConvergenceView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

#include "experiment/TextConversions.h"
#include "window/ChartExport.h"
#include "window/ChartPicture.h"
#include "window/CopyableTableView.h"
#include "window/FileSaving.h"
#include "window/MessageBox.h"
#include "window/SaveDialog.h"
#include "window/TextTableModel.h"

namespace {

// Shared by the axes and the exported picture's captions, so that both say the same.
const char* const kHorizontalTitle = "h";
const char* const kVerticalTitle = "погрешность";

// An absent value gives an empty cell, not a 0.
QString Number(const std::optional<double>& value, const std::string& separator) {
  return value ? QString::fromStdString(FloatToStr(*value, separator)) : QString();
}

// Qt keeps override cursors on a stack, so each one set needs exactly one restore; a copy would
// restore once too often.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

QLineSeries* AddSeries(QChart* chart, const char* name, QColor colour, int width,
                       Qt::PenStyle style, bool markers) {
  auto* series = new QLineSeries(chart);
  series->setName(QString::fromUtf8(name));
  QPen pen(colour);
  pen.setWidth(width);
  pen.setStyle(style);
  series->setPen(pen);
  series->setPointsVisible(markers);
  chart->addSeries(series);
  return series;
}

}  // namespace

ConvergenceView::ConvergenceView(const LastRun& lastRun, const QWidget& mainWindow)
    : RunView(lastRun, QString::fromUtf8("Сходимость"), mainWindow),
      model_(new TextTableModel(this)),
      table_(new CopyableTableView(this)),
      chart_(new QChartView(this)),
      status_(new QLabel(this)),
      save_(new QPushButton(QString::fromUtf8("&Сохранить CSV…"), this)),
      poll_(new QTimer(this)) {
  table_->setModel(model_);

  // The view's own chart: one set in its place would leave this one behind.
  QChart* chart = chart_->chart();
  chart->setTitle(QString::fromUtf8("Погрешность при t = 2 в зависимости от шага h"));
  chart->legend()->setAlignment(Qt::AlignRight);
  chart->setLocalizeNumbers(true);
  chart_->setRenderHint(QPainter::Antialiasing);
  // Low enough that on a screen 600 pixels high the table keeps all its rows.
  chart_->setMinimumSize(400, 200);
  // The two methods' errors nearly coincide: the explicit one is drawn wide
  // under the implicit one, so that both show.
  const QColor explicitColour(255, 0, 0), implicitColour(0, 0, 0);
  // ShowStudy fills the series by position: 0 and 1 the true errors, 2 and 3 the estimates, 4 the
  // slope line. A change of order here must be matched there.
  AddSeries(chart, "погрешность, явный", explicitColour, 6, Qt::SolidLine, false);
  AddSeries(chart, "погрешность, неявный", implicitColour, 2, Qt::SolidLine, true);
  AddSeries(chart, "оценка, явный", explicitColour, 6, Qt::DashLine, false);
  AddSeries(chart, "оценка, неявный", implicitColour, 2, Qt::DashLine, true);
  AddSeries(chart, "наклон 1", QColor(128, 128, 128), 2, Qt::DotLine, false);
  auto* axisX = new QLogValueAxis(chart);
  auto* axisY = new QLogValueAxis(chart);
  axisX->setTitleText(QString::fromUtf8(kHorizontalTitle));
  axisY->setTitleText(QString::fromUtf8(kVerticalTitle));
  for (QLogValueAxis* axis : {axisX, axisY}) {
    axis->setBase(10);
    axis->setLabelFormat(QStringLiteral("%.0e"));
    // With -1 Qt works out the minor ticks from the base.
    axis->setMinorTickCount(-1);
  }
  // The chart must own the axes before a series can be attached to them.
  chart->addAxis(axisX, Qt::AlignBottom);
  chart->addAxis(axisY, Qt::AlignLeft);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(axisX);
    s->attachAxis(axisY);
  }

  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->addWidget(table_);
  splitter_->addWidget(chart_);
  // Extra height goes to the chart when the window grows.
  splitter_->setStretchFactor(1, 1);
  Content()->addWidget(splitter_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(save_);
  Content()->addLayout(bottom);
  connect(save_, &QPushButton::clicked, this, &ConvergenceView::SaveCsv);
  picture_ = new ChartPicture(
      *chart_,
      [this] {
        // Built by a function, since the study's text changes from run to run.
        return ChartCaptions{QString::fromUtf8(kHorizontalTitle), QString::fromUtf8(kVerticalTitle),
                             StudyText()};
      },
      [this] { return FileName(); }, this);
  picture_->AddContextMenu();
  // No study yet; ShowStudy makes the picture available once there are levels.
  picture_->SetAvailable(false);
  // Often enough for the progress to look smooth and the levels to show as
  // soon as they are done.
  poll_->setInterval(10);
  connect(poll_, &QTimer::timeout, this, &ConvergenceView::PollStudy);
  resize(1060, 820);
}

// A study on a thread of its own, with the wait cursor while it lasts. The
// window reads how far it has come and whether it is done; destroying the
// job cancels the study and waits for the marches under way.
class ConvergenceView::StudyJob {
 public:
  explicit StudyJob(const RunInputs& inputs) {
    try {
      // Started in the body, not in the initialiser list, so that the atomics which Run uses exist
      // by then. The inputs are copied, as the caller's reference may not outlive the thread.
      thread_ = std::thread([this, inputs] { Run(inputs); });
    } catch (const std::system_error&) {
      Run(inputs);  // no thread to be had: the window waits for the study
    }
  }
  ~StudyJob() {
    // Has to come before join(), or the window would wait for the whole study. The thread is not
    // joinable when the study ran in the constructor.
    cancel_ = true;
    if (thread_.joinable()) thread_.join();
  }
  StudyJob(const StudyJob&) = delete;
  StudyJob& operator=(const StudyJob&) = delete;

  void Cancel() { cancel_ = true; }
  int LevelsDone() const { return levelsDone_; }
  bool Done() const { return done_; }

  // Once done: the study, or the error that ended it.
  std::unique_ptr<ConvergenceStudy> study;
  // Set when the study threw, in which case `study` stays null.
  std::exception_ptr error;

 private:
  void Run(const RunInputs& inputs) {
    try {
      study = std::make_unique<ConvergenceStudy>(RunConvergenceStudy(
          inputs,
          [this](int done, int) {
            // The callback only reports progress and returns true each time; a stop is requested
            // through cancel_.
            levelsDone_ = done;
            return true;
          },
          &cancel_));
    } catch (...) {
      // An exception that left the thread's function would end the program, so it is kept for
      // PollStudy to report.
      error = std::current_exception();
    }
    // Set last: the atomic store makes `study` and `error` visible to the window's thread, which
    // reads them without a lock once Done() is true.
    done_ = true;
  }

  const WaitCursor wait_;
  std::atomic<bool> cancel_{false};
  std::atomic<int> levelsDone_{0};
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Defined here, where StudyJob is complete, as the unique_ptr holding it needs to delete it.
ConvergenceView::~ConvergenceView() = default;

void ConvergenceView::ShowRun(const RunResults& results) {
  StopStudy();  // one of an earlier run is of no more use
  studyInputs_ = results.inputs;
  progress_ = new QProgressDialog(QString(), QString::fromUtf8("Отмена"), 0,
                                  ConvergenceLevelCount(studyInputs_.N), this);
  progress_->setWindowTitle(windowTitle());
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  // Otherwise the dialog would reset and hide itself on reaching its maximum; StopStudy is what
  // ends it.
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  job_ = std::make_unique<StudyJob>(studyInputs_);
  connect(progress_, &QProgressDialog::canceled, this, [this] {
    // Closing the dialog emits canceled too, and StopStudy has already reset job_ by then.
    if (job_ != nullptr) job_->Cancel();
  });
  poll_->start();
  progress_->show();
  ShowProgress(0);
}

void ConvergenceView::PollStudy() {
  if (job_ == nullptr) return;
  if (job_->Done()) {
    // Moved to a local so that StopStudy, which resets job_, doesn't destroy the study and the
    // error still needed below.
    const std::unique_ptr<StudyJob> job = std::move(job_);
    StopStudy();
    // Null after an error. ShowStudy then clears the status line, which is why the failure's text
    // is set after it.
    study_ = std::move(job->study);
    ShowStudy();
    // The inputs are those of a run that succeeded: an error here is no
    // fault of the user's.
    if (job->error) status_->setText(FailureMessage(job->error, "a convergence study"));
    return;
  }
  ShowProgress(job_->LevelsDone());
}

// Setting the value can let the timer run PollStudy, which may null progress_, so nothing may use
// the dialog after that call.
void ConvergenceView::ShowProgress(int levelsDone) {
  if (progress_ == nullptr || progress_->wasCanceled()) return;
  const int count = progress_->maximum();
  // levelsDone counts finished levels, so the label names the next one: with N = 100 and 2 levels
  // done it says level 3 and N = 100 << 2 = 400. When all are done there is no next level and the
  // label stays.
  if (levelsDone < count)
    progress_->setLabelText(QString::fromUtf8("Уровень %1 из %2: N = %3")
                                .arg(levelsDone + 1)
                                .arg(count)
                                .arg(static_cast<long long>(studyInputs_.N) << levelsDone));
  // Last: a modal dialog's setValue handles the events waiting.
  progress_->setValue(levelsDone);
}

void ConvergenceView::StopStudy() {
  // First, as it cancels the worker and waits for it to end, and leaves job_ null before the
  // dialog is closed. With nothing running, each step here does nothing.
  job_.reset();
  poll_->stop();
  if (progress_ != nullptr) {
    progress_->close();
    // It may be setting its value, which handles events.
    progress_->deleteLater();
    progress_ = nullptr;
  }
}

void ConvergenceView::ShowStudy() {
  const std::string separator = DecimalSeparator();
  const QStringList headers{
      QStringLiteral("N"),
      QStringLiteral("h"),
      QString::fromUtf8("Оценка\nявный"),
      QString::fromUtf8("Истинная погрешность\nявный"),
      QString::fromUtf8("Порядок\nявный"),
      QString::fromUtf8("Оценка\nнеявный"),
      QString::fromUtf8("Истинная погрешность\nнеявный"),
      QString::fromUtf8("Порядок\nнеявный"),
  };
  QList<QStringList> rows;
  const QList<QAbstractSeries*> series = chart_->chart()->series();
  QList<QList<QPointF>> points(series.size());
  // The first plotted value replaces both; a highest still at 0 below means that nothing was
  // plotted.
  double lowest = std::numeric_limits<double>::infinity(), highest = 0;
  const auto plot = [&](int s, double h, double value) {
    // Written as a negation so that NaN is turned away as well.
    if (!(value > 0)) return;  // a logarithmic axis has no place for 0
    points[s].append({h, value});
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  };
  if (study_ != nullptr) {
    for (const ConvergenceLevel& level : study_->levels) {
      const MethodConvergence& e = level.explicitMethod;
      const MethodConvergence& i = level.implicitMethod;
      rows << QStringList{QString::number(level.N),       Number(level.h, separator),
                          Number(e.estimate, separator),  Number(e.trueError, separator),
                          Number(e.order, separator),     Number(i.estimate, separator),
                          Number(i.trueError, separator), Number(i.order, separator)};
      plot(0, level.h, e.trueError);
      plot(1, level.h, i.trueError);
      plot(2, level.h, e.estimate);
      plot(3, level.h, i.estimate);
    }
  }
  model_->SetTable(headers, rows, {0, 1, 2, 3, 4, 5, 6, 7});
  table_->resizeColumnsToContents();
  // The table as high as its rows, the chart below it the rest.
  const int tableHeight = table_->horizontalHeader()->sizeHint().height() +
                          kConvergenceLevels * table_->verticalHeader()->defaultSectionSize() +
                          table_->horizontalScrollBar()->sizeHint().height() +
                          2 * table_->frameWidth();
  // The table's height counts kConvergenceLevels rows, not those present, so a cancelled study is
  // laid out like a full one. With a splitter of 700 and a table of 250 the chart gets 450, and
  // never less than its minimum is asked for.
  splitter_->setSizes(
      {tableHeight, std::max(splitter_->height() - tableHeight, chart_->minimumHeight())});

  // The line of slope 1, above the explicit method's true errors by a factor
  // that keeps it clear of the curves.
  const std::vector<ConvergenceLevel> noLevels;
  // An empty list in place of a null study spares the code below further null checks.
  const std::vector<ConvergenceLevel>& levels = study_ != nullptr ? study_->levels : noLevels;
  if (!levels.empty() && levels.front().explicitMethod.trueError > 0) {
    const ConvergenceLevel& first = levels.front();
    constexpr double kAbove = 3;
    // A true error of 0.02 at h = 0.1 gives 3 * 0.02 / 0.1 = 0.6, so the line starts at 0.06,
    // three times the error, and at h = 0.0125 is down to 0.0075.
    const double slope = kAbove * first.explicitMethod.trueError / first.h;
    const double smallest = levels.back().h;
    // Two points are enough: y = slope * h is a straight line when both axes are logarithmic.
    points[4] = {{first.h, slope * first.h}, {smallest, slope * smallest}};
  }
  // Replaces the points of an earlier study, and empties a series that got none. The cast relies
  // on the chart holding line series only.
  for (qsizetype s = 0; s < series.size(); ++s)
    static_cast<QLineSeries*>(series[s])->replace(points[s]);

  const auto axisX = qobject_cast<QLogValueAxis*>(chart_->chart()->axes(Qt::Horizontal).first());
  const auto axisY = qobject_cast<QLogValueAxis*>(chart_->chart()->axes(Qt::Vertical).first());
  // The line's upper end is three times the first explicit error and may lie above the curves, so
  // the range must take it in.
  if (!points[4].isEmpty()) highest = std::max(highest, points[4].front().y());
  // Without a positive value there is no logarithm to take, and the axes keep their earlier range.
  if (!levels.empty() && highest > 0) {
    // Whole decades around the data, so that every axis has its labels.
    const auto decadeBelow = [](double v) { return std::pow(10.0, std::floor(std::log10(v))); };
    // Values from 0.0003 to 0.06 thus give an axis from 0.0001 to 0.1.
    const auto decadeAbove = [](double v) { return std::pow(10.0, std::ceil(std::log10(v))); };
    // A hair beyond them, so that the decades at both ends keep their ticks.
    axisX->setRange(decadeBelow(levels.back().h) * 0.9999, decadeAbove(levels.front().h) * 1.0001);
    axisY->setRange(decadeBelow(lowest) * 0.9999, decadeAbove(highest) * 1.0001);
  }

  // Depends on the levels, not on study_: a study cancelled before its first level has nothing to
  // save.
  save_->setEnabled(!levels.empty());
  picture_->SetAvailable(!levels.empty());
  if (study_ == nullptr) {
    status_->clear();
  } else if (study_->cancelled) {
    status_->setText(QString::fromUtf8("Прервано: выполнено уровней %1 из %2.")
                         .arg(levels.size())
                         .arg(study_->levelCount));
  } else {
    status_->setText(QString::fromUtf8("Уровней: %1 (N0 = %2, каждый следующий — 2N). "
                                       "Порядок = log2(E(N) / E(2N)) истинных погрешностей.")
                         .arg(levels.size())
                         .arg(study_->inputs.N));
  }
  // ShowNoRun may have hidden both.
  table_->show();
  chart_->show();
}

void ConvergenceView::ShowNoRun() {
  StopStudy();
  study_.reset();
  ShowStudy();
  // After ShowStudy, which shows the table and the chart again.
  table_->hide();
  chart_->hide();
}

QString ConvergenceView::StudyText() const {
  if (study_ == nullptr) return {};
  const QString inputs = QString::fromStdString(DescribeInputs(study_->inputs, DecimalSeparator()));
  if (study_->cancelled)
    return QString::fromUtf8("%1; прервано: уровней %2 из %3")
        .arg(inputs)
        .arg(study_->levels.size())
        .arg(study_->levelCount);
  return QString::fromUtf8("%1; уровней: %2").arg(inputs).arg(study_->levels.size());
}

QString ConvergenceView::FileName() const {
  return RunFileName(QStringLiteral("convergence"), study_ != nullptr ? study_->inputs.N : 0);
}

void ConvergenceView::SaveCsv() {
  if (study_ == nullptr || study_->levels.empty()) return;
  const QString path = AskSaveFileName(this, QString::fromUtf8("Сохранить CSV"),
                                       {ChartExport::kCsvFilter}, FileName());
  if (!path.isEmpty()) SaveCsvTo(path);
}

bool ConvergenceView::SaveCsvTo(const QString& file) {
  if (study_ == nullptr) return false;
  // The text is built before SaveFile is called, so the function given to it only writes.
  const std::string csv = ConvergenceCsv(*study_);
  return SaveReportingFailure(
      this, [&] { SaveFile(file, [&csv](QIODevice& out) { return WriteAll(out, csv); }); });
}
