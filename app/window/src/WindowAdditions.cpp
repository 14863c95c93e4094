/*
 * Adds the result windows to the main form's menu and keeps the last successful run for them.
 * RunSucceeded hands a run to the shared LastRun, from which each window draws when opened.
 */
#include "window/WindowAdditions.h"

#include <utility>

#include "window/ChartMenu.h"
#include "window/ConvergenceView.h"
#include "window/ErrorChartView.h"
#include "window/LastRun.h"
#include "window/NewtonTraceView.h"
#include "window/ResultsView.h"
#include "window/Unit1.h"

WindowAdditions::WindowAdditions(TForm1& form)
    : QObject(&form), form_(form), lastRun_(new LastRun(this)), menu_(new ChartMenu(form)) {
  menu_->AddAction(QString::fromUtf8("Результаты…"), Qt::Key_F2, [this] { Open(results_); });
  menu_->AddAction(QString::fromUtf8("Погрешность…"), Qt::Key_F3, [this] { Open(errors_); });
  menu_->AddAction(QString::fromUtf8("Сходимость…"), Qt::Key_F4, [this] { Open(convergence_); });
  menu_->AddAction(QString::fromUtf8("Итерации Ньютона…"), Qt::Key_F5, [this] { Open(newton_); });
}

template <class View>
void WindowAdditions::Open(View*& view) {
  // A window is built at its first opening and reused afterwards, since the member pointer is
  // passed by reference and keeps it.
  if (view == nullptr) view = new View(*lastRun_, &form_);
  view->OpenWithLastRun();
}

void WindowAdditions::RunSucceeded(RunResults results) { lastRun_->Keep(std::move(results)); }
