/*
 * Surrounds the main form with its menu, chart helpers and view windows, and tells them how each
 * run goes. The constructor builds the helpers around one chart, one menu and one last run, which
 * they share. View windows are made the first time they are opened and then kept for reuse.
 * RunComputing sets the last run's arrays aside; RunSucceeded then stores new results, while
 * RunFailed brings the old arrays back. Applying a problem or choosing methods changes the form
 * first and then starts a run through its button handler.
 */
#include "window/form/WindowAdditions.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QtCharts/QChartView>
#include <functional>
#include <type_traits>
#include <utility>

#include "window/chart/ChartAppearance.h"
#include "window/chart/ChartExplorer.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartMenu.h"
#include "window/chart/CurveTooltip.h"
#include "window/chart/PinnedCurves.h"
#include "window/chart/UnstableCurves.h"
#include "window/common/WindowFit.h"
#include "window/form/FormControls.h"
#include "window/form/InputFeedback.h"
#include "window/form/Unit1.h"
#include "window/labreport/LabReportMenu.h"
#include "window/look/HelpWindow.h"
#include "window/look/LanguageMenu.h"
#include "window/look/PresentationMode.h"
#include "window/problem/ProblemMenu.h"
#include "window/run/LastRun.h"
#include "window/views/ConvergenceView.h"
#include "window/views/ErrorChartView.h"
#include "window/views/NewtonTraceView.h"
#include "window/views/PhasePlaneView.h"
#include "window/views/ResultsView.h"
#include "window/views/ValuesTableWindow.h"
#include "window/views/ViewWindow.h"

namespace {

// The problem the user applied becomes the runs', the settings keep it, N
// becomes its preset's, when it is one as shipped, and the run follows. The
// runs kept on the chart go when the problem is another one: only runs of
// one problem are compared.
void ApplyProblem(TForm1& form, const AppliedProblem& applied) {
  // The comparison needs the problem the form still holds, so it has to come before SetRunProblem.
  // It also relies on form.Additions being set by the time a problem is applied.
  if (!SameProblem(*form.RunProblem(), *applied.problem)) form.Additions->Pinned().Clear();
  form.SetRunProblem(applied.problem);
  RememberProblem(*applied.problem);
  // When the applied problem brings no step count, the text in Edit1 stays as it was.
  if (applied.steps) form.Edit1->setText(QString::number(*applied.steps));
  form.Button1Click();
}

}  // namespace

// The order of creation matters: the tooltip, the export and the lab report take pinned_, and the
// presentation mode takes appearance_ and tooltip_. The initialiser of menu_ reads chart_, so the
// class must declare chart_ before menu_.
WindowAdditions::WindowAdditions(TForm1& form)
    : QObject(&form),
      form_(form),
      chart_(MainChartOf(form)),
      lastRun_(new LastRun(this)),
      menu_(new ChartMenu(chart_)) {
  constexpr ChartMenu::Reach everyWindow = ChartMenu::Reach::EveryWindow;
  const auto addView = [this](View view, std::function<void()> open) {
    return menu_->AddAction(ViewMenuText(view), ViewKey(view), std::move(open), everyWindow);
  };
  // The lambda reads the member when the item is chosen, so no window is built here; Open fills
  // the pointer in.
  addView(View::Results, [this] { Open(results_); });
  addView(View::Errors, [this] { Open(errors_); });
  addView(View::Convergence, [this] { Open(convergence_); });
  addView(View::NewtonIterations, [this] { Open(newton_); });
  addView(View::PhasePlane, [this] { Open(phase_); });
  // The chart's own items, after those of the views: the problem first,
  // which every later one follows.
  menu_->AddSeparator();
  problem_ = new ProblemMenu(
      form, *menu_, [&form] { return form.RunProblem(); },
      [&form](const AppliedProblem& applied) { ApplyProblem(form, applied); });
  // The methods the runs march, and the run follows.
  new MethodsMenu(form, *menu_, [&form](MethodTable methods) {
    form.SetRunMethods(std::move(methods));
    form.Button1Click();
  });
  menu_->AddSeparator();
  explorer_ = new ChartExplorer(chart_, *menu_);
  pinned_ = new PinnedCurves(chart_, *lastRun_);
  tooltip_ = new CurveTooltip(chart_, *lastRun_, *pinned_);
  unstable_ = new UnstableCurves(chart_);
  menu_->AddSeparator();
  appearance_ = new ChartAppearance(chart_, *lastRun_, *menu_);
  presentation_ = new PresentationMode(
      {chart_, ErrorCaptionsOf(form), [&form](int pixels) { form.SetColumnWidening(pixels); }},
      *lastRun_, *appearance_, *tooltip_, *menu_);
  // After the form's layout has given the chart and the column their room.
  connect(&form, &TForm1::LaidOut, presentation_, &PresentationMode::FollowLayout);
  menu_->AddSeparator();
  // The pinned curves were created earlier because the tooltip needs them; their items are added
  // only now, to take this place in the menu.
  pinned_->AddMenuItems(*menu_);
  menu_->AddSeparator();
  export_ = new ChartExport(chart_, *lastRun_, *menu_, *pinned_);
  QAction* table = addView(View::ValuesTable, [this] { ShowValuesTable(); });
  // The item stays disabled until the last run first reports a change; later changes merely enable
  // it again.
  table->setEnabled(false);
  connect(lastRun_, &LastRun::Changed, table, [table] { table->setEnabled(true); });
  menu_->AddSeparator();
  labReport_ = new LabReportMenu(chart_, *lastRun_, *menu_, *pinned_);
  menu_->AddSeparator();
  language_ = new LanguageMenu(form, *menu_);
  HelpWindow::AddTo(*menu_, form);
  inputFeedback_ = new InputFeedback(form);
  fit_ = new WindowFit(form, chart_.View());
  connect(presentation_, &PresentationMode::ColumnAsDesigned, fit_,
          &WindowFit::PlaceColumnFromItsDesign);
  form.installEventFilter(this);
}

// The windows go before the last run they show.
WindowAdditions::~WindowAdditions() = default;

// A filter sees the close event before the form does. Returning false lets the form go on to
// handle it, along with every other event.
bool WindowAdditions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_ && event->type() == QEvent::Close)
    for (const auto& window : windows_) window->close();
  return false;
}

// windows_ becomes the owner, and the returned pointer only refers to the window. It is taken
// before the move, which leaves the unique_ptr empty.
template <class Window>
Window* WindowAdditions::Adopt(std::unique_ptr<Window> window) {
  Window* adopted = window.get();
  menu_->ShareWith(*adopted);
  presentation_->Follow(*adopted);
  windows_.push_back(std::move(window));
  return adopted;
}

// The pointer is passed by reference so that the first opening sets the member itself; later
// openings find it set and reuse the same window.
template <class View>
void WindowAdditions::Open(View*& view) {
  if (view == nullptr) {
    // The branch not chosen is never instantiated, so a view type needs only the constructor
    // called for it.
    if constexpr (std::is_same_v<View, ErrorChartView>)
      view = Adopt(std::make_unique<View>(*lastRun_, form_, pinned_));
    else
      view = Adopt(std::make_unique<View>(*lastRun_, form_));
  }
  view->OpenWithLastRun();
}

void WindowAdditions::RunMethodsChanged() {
  appearance_->FollowCurves();
  pinned_->FollowCurves();
}

void WindowAdditions::RunComputing() {
  // The table lets go of the run before its arrays are set aside; RunFailed undoes the two steps
  // in reverse order. The pointer is null until the table is first shown.
  if (valuesTable_ != nullptr) valuesTable_->LetGoOfRun();
  lastRun_->SetArraysAside();
}

void WindowAdditions::RunSucceeded(RunResults results, RunReading reading) {
  // This must read the results before the next line moves them away.
  unstable_->Follow(results);
  lastRun_->Keep(std::move(results), std::move(reading));
}

void WindowAdditions::RunFailed() {
  lastRun_->TakeBackArrays();
  if (valuesTable_ != nullptr) valuesTable_->TakeBackRun();
}

void WindowAdditions::InputRejected(EditField field) { inputFeedback_->FocusRejected(field); }

ValuesTableWindow& WindowAdditions::ShowValuesTable() {
  if (valuesTable_ == nullptr)
    valuesTable_ = Adopt(std::make_unique<ValuesTableWindow>(form_, *lastRun_));
  valuesTable_->ShowInFront();
  return *valuesTable_;
}
