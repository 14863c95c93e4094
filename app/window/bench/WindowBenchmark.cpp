// The window offscreen: the time from a click on the build button to the
// first message box, and the peak memory of runs in a row; the time to create
// and show the window, to open the values table and scroll it through, to
// save the run as CSV, the time from F4 to the convergence study's table, and
// the time to make and write the lab report.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <fstream>

#include "window/chart/PinnedCurves.h"
#include "window/common/ResultsFile.h"
#include "window/common/UserLocale.h"
#include "window/form/Unit1.h"
#include "window/form/WindowAdditions.h"
#include "window/labreport/LabReportMenu.h"
#include "window/run/LastRun.h"
#include "window/views/ConvergenceView.h"
#include "window/views/ValuesTableWindow.h"

namespace {

// Notes when the first message box of a run shows, and answers every box.
class MessageBoxTimer : public QObject {
 public:
  explicit MessageBoxTimer(const QElapsedTimer& clock) : clock_(clock) {
    qApp->installEventFilter(this);
  }
  ~MessageBoxTimer() override { qApp->removeEventFilter(this); }

  qint64 firstShownNs = -1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        if (firstShownNs < 0) firstShownNs = clock_.nsecsElapsed();
        QTimer::singleShot(0, box, &QMessageBox::accept);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const QElapsedTimer& clock_;
};

void ClickToFirstMessage(benchmark::State& state) {
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
  form.Edit1->setText(QString::number(state.range(0)));
  for ([[maybe_unused]] auto _ : state) {
    QElapsedTimer clock;
    MessageBoxTimer boxes(clock);
    clock.start();
    form.Button1->click();
    state.SetIterationTime(double(boxes.firstShownNs) / 1e9);
  }
}
BENCHMARK(ClickToFirstMessage)
    ->Arg(5500)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Runs one after the other on one window, as a user clicks again, each to
// its end. peak_MB is the peak resident memory of the process so far: the
// window's own when the case runs alone (BENCHMARK_FILTER=RunsInARow); the
// first run and four more make five.
void RunsInARow(benchmark::State& state) {
  TForm1 form;
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
  form.Edit1->setText(QString::number(state.range(0)));
  QElapsedTimer clock;
  {
    const MessageBoxTimer boxes(clock);
    form.Button1->click();
  }
  for ([[maybe_unused]] auto _ : state) {
    const MessageBoxTimer boxes(clock);
    form.Button1->click();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(RunsInARow)->Arg(1000000)->Iterations(4)->Unit(benchmark::kMillisecond);

// The resident memory of the process now, in MB.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Runs of N = 1000000 with Eps 0,01, 0,001 and 0,0001, each pinned
// ("Закрепить расчёт") when the argument is 3, then a fourth run with
// Eps 0,00001 over them: the window as a user compares three runs. peak_MB as
// in RunsInARow (alone: BENCHMARK_FILTER=PinnedRunsInARow/3, and /0 for the
// same runs kept by nobody); kept_MB the resident memory after the last run.
void PinnedRunsInARow(benchmark::State& state) {
  const bool pinning = state.range(0) > 0;
  for ([[maybe_unused]] auto _ : state) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
    form.Edit1->setText(QStringLiteral("1000000"));
    form.CheckBox7->setChecked(true);
    const QString separator = QString::fromStdString(LocaleDecimalSeparator());
    for (const char* digits : {"01", "001", "0001", "00001"}) {
      form.Edit3->setText("0" + separator + QLatin1String(digits));
      QElapsedTimer clock;
      const MessageBoxTimer boxes(clock);
      form.Button1->click();
      if (pinning && form.Additions->Pinned().Runs().Size() < 3)
        form.findChild<QAction*>(QStringLiteral("pinAction"))->trigger();
    }
    if (pinning && form.Additions->Pinned().Runs().Size() != 3)
      state.SkipWithError("the runs were not pinned");
    state.counters["kept_MB"] = ResidentMegabytes();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(PinnedRunsInARow)->Arg(0)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

void StartUpToShownWindow(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
    benchmark::DoNotOptimize(form.winId());
  }
}
BENCHMARK(StartUpToShownWindow)->Unit(benchmark::kMillisecond);

// A shown window after one run with N steps, every message box answered.
class RunWindow {
 public:
  explicit RunWindow(int n) {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) qWarning("the window did not show");
    form.Edit1->setText(QString::number(n));
    QElapsedTimer clock;
    MessageBoxTimer boxes(clock);
    form.Button1->click();
  }
  TForm1 form;
};

// From nothing to the table shown with its first rows, then at its last row
// and back in the middle, each drawn.
void OpenAndScrollValuesTable(benchmark::State& state) {
  RunWindow window(int(state.range(0)));
  for ([[maybe_unused]] auto _ : state) {
    ValuesTableWindow table(window.form, *window.form.findChild<LastRun*>());
    table.show();
    if (!QTest::qWaitForWindowExposed(&table)) state.SkipWithError("the table did not show");
    QScrollBar& scroll =
        *table.findChild<QTableView*>(QStringLiteral("table"))->verticalScrollBar();
    for (const int value : {scroll.maximum(), scroll.maximum() / 2, 0}) {
      scroll.setValue(value);
      table.findChild<QTableView*>(QStringLiteral("table"))->viewport()->repaint();
    }
  }
}
BENCHMARK(OpenAndScrollValuesTable)->Arg(1000000)->Unit(benchmark::kMillisecond);

void SaveCsv(benchmark::State& state) {
  RunWindow window(int(state.range(0)));
  const auto results = window.form.findChild<LastRun*>()->Results();
  QTemporaryDir folder;
  const QString path = folder.filePath("run.csv");
  for ([[maybe_unused]] auto _ : state) SaveResultsCsv(path, *results);
  state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}
BENCHMARK(SaveCsv)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A run with N = the argument, then F4 on the window: the study runs under
// its progress dialog, on a thread of its own, until the table shows its
// levels; in real time, since the window's thread mostly waits.
void ConvergenceStudyFromF4(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
    form.Edit1->setText(QString::number(state.range(0)));
    {
      QElapsedTimer clock;
      MessageBoxTimer boxes(clock);
      form.Button1->click();
    }
    QCoreApplication::processEvents();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) state.SkipWithError("the window is not active");
    state.ResumeTiming();
    QTest::keyClick(form.windowHandle(), Qt::Key_F4);
    const ConvergenceView* view = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (const auto* opened = qobject_cast<const ConvergenceView*>(widget)) view = opened;
    if (view == nullptr) {
      state.SkipWithError("no view");
      break;
    }
    // The study runs on a thread of its own; the window waits for events.
    while (view->StudyUnderWay()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (view->Study() == nullptr) state.SkipWithError("no study");
  }
}
BENCHMARK(ConvergenceStudyFromF4)
    ->Arg(100)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// After a run with N = the argument: the lab report made (the convergence
// study and the Newton trace of the run's inputs, the three charts) and
// written to a file of the name's format, as "Отчёт…" does.
void LabReportSaved(benchmark::State& state, const char* name) {
  RunWindow window(int(state.range(0)));
  QTemporaryDir folder;
  const QString path = folder.filePath(QString::fromLatin1(name));
  for ([[maybe_unused]] auto _ : state) window.form.findChild<LabReportMenu*>()->Save(path);
  state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK_CAPTURE(LabReportSaved, pdf, "report.pdf")
    ->Arg(100)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LabReportSaved, html, "report.html")
    ->Arg(100)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("EulerMethodsBenchmark"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
