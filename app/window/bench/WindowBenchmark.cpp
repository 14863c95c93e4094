// The window offscreen: the time from a click on the build button to the
// first message box, and the time to create and show the window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "window/Unit1.h"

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
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable is unused by design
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
  // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): the loop variable is unused by design
  for (auto _ : state) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("the window did not show");
    benchmark::DoNotOptimize(form.winId());
  }
}
BENCHMARK(StartUpToShownWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
