// The window offscreen: the time from a click on the build button to the
// first message box, the time to create and show the window, and the time
// from F4 to the convergence study's table.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "window/ConvergenceView.h"
#include "window/Unit1.h"
#include "window/WindowAdditions.h"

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
  for (auto _ : state) {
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

void StartUpToShownWindow(benchmark::State& state) {
  for (auto _ : state) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
    benchmark::DoNotOptimize(form.winId());
  }
}
BENCHMARK(StartUpToShownWindow)->Unit(benchmark::kMillisecond);

// A run with N = the argument, then F4 on the window: the study runs under
// its progress dialog until the table shows its levels.
void ConvergenceStudyFromF4(benchmark::State& state) {
  for (auto _ : state) {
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
    if (form.Additions->Convergence() == nullptr ||
        form.Additions->Convergence()->Study() == nullptr)
      state.SkipWithError("no study");
  }
}
BENCHMARK(ConvergenceStudyFromF4)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
