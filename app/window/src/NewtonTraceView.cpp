#include "window/NewtonTraceView.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "experiment/NewtonTrace.h"
#include "experiment/TextConversions.h"
#include "numerics/MyFunct.h"
#include "window/CopyableTableView.h"
#include "window/TextTableModel.h"

namespace {

// Why a step ended, written beside its last listed iterate.
QString StopText(const NewtonTraceStep& step, const RunInputs& inputs, const std::string& sep) {
  const QString eps = QString::fromStdString(FloatToStr(inputs.Eps, sep));
  switch (step.stop) {
    case NewtonStop::FixedCount:
      if (step.iterations == 0) return QString::fromUtf8("K ≤ 0: итераций нет");
      if (step.iterations > kNewtonTraceIterations)
        return QString::fromUtf8("K = %1 итераций, показаны первые %2")
            .arg(step.iterations)
            .arg(kNewtonTraceIterations);
      return QString::fromUtf8("K = %1 итераций").arg(step.iterations);
    case NewtonStop::ChangeAtMostEps:
      if (step.iterations == 0)
        return QString::fromUtf8("начальное изменение %1 ≤ Eps: итераций нет")
            .arg(QString::fromStdString(FloatToStr(kInitialToleranceChange, sep)));
      return QString::fromUtf8("изменение ≤ Eps = %1").arg(eps);
    case NewtonStop::IterationLimit:
      return QString::fromUtf8("предел %1 итераций, изменение > Eps = %2")
          .arg(kMaxNewtonIterations)
          .arg(eps);
  }
  return {};
}

}  // namespace

NewtonTraceView::NewtonTraceView(const LastRun& lastRun, const QWidget& mainWindow)
    : RunView(lastRun, QString::fromUtf8("Итерации Ньютона"), mainWindow),
      model_(new TextTableModel(this)),
      table_(new CopyableTableView(this)),
      note_(new QLabel(this)) {
  note_->setWordWrap(true);
  table_->setModel(model_);
  table_->horizontalHeader()->setStretchLastSection(true);
  Content()->addWidget(note_);
  Content()->addWidget(table_, 1);
  resize(980, 600);
}

void NewtonTraceView::ShowRun(const RunResults& results) {
  const std::string sep = DecimalSeparator();
  const NewtonTrace trace = TraceNewton(results.inputs);
  const auto number = [&](double v) { return QString::fromStdString(FloatToStr(v, sep)); };
  QList<QStringList> rows;
  for (const NewtonTraceStep& step : trace.steps) {
    for (std::size_t k = 0; k < step.iterates.size(); ++k) {
      const NewtonIterate& it = step.iterates[k];
      const bool last = k + 1 == step.iterates.size();
      rows << QStringList{QString::number(step.step),
                          number(step.t),
                          QString::number(it.iteration),
                          number(it.Y),
                          number(it.Z),
                          it.change ? number(*it.change) : QString(),
                          last ? StopText(step, results.inputs, sep) : QString()};
    }
  }
  model_->SetTable({QString::fromUtf8("Шаг"), QString::fromUtf8("t конца шага"),
                    QString::fromUtf8("Итерация"), QStringLiteral("Y"), QStringLiteral("Z"),
                    QString::fromUtf8("Изменение"), QString::fromUtf8("Остановка")},
                   rows, {0, 1, 2, 3, 4, 5});
  table_->resizeColumnsToContents();
  QString note = QString::fromUtf8(
      "Шаг s ведёт от t(s − 1) к t(s). Итерация 0 — приближение, с которого метод Ньютона "
      "начинает шаг (результат предыдущего шага); изменение — большее из |ΔY| и |ΔZ|.");
  if (results.inputs.N > kNewtonTraceSteps)
    note += QString::fromUtf8(" Показаны первые %1 шагов из %2.")
                .arg(kNewtonTraceSteps)
                .arg(results.inputs.N);
  note_->setText(note);
  note_->show();
  table_->show();
}

void NewtonTraceView::ShowNoRun() {
  model_->SetTable({}, {}, {});
  note_->clear();
  note_->hide();
  table_->hide();
}
