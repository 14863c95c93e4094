#include "window/views/ValuesTableWindow.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "window/run/LastRun.h"
#include "window/views/ValuesTableModel.h"

namespace {

// More rows than the tallest screen shows at once.
constexpr int kRowsOnAScreen = 400;

}  // namespace

ValuesTableWindow::ValuesTableWindow(const QWidget& mainWindow, const LastRun& lastRun)
    : ViewWindow(View::ValuesTable, mainWindow),
      lastRun_(lastRun),
      model_(new ValuesTableModel(this)),
      view_(new QTableView(this)) {
  view_->setObjectName(QStringLiteral("table"));  // as a test finds it
  view_->setModel(model_);
  view_->setWordWrap(false);
  view_->setCornerButtonEnabled(true);
  // Tab leaves the table; the arrows move between its cells.
  view_->setTabKeyNavigation(false);
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  ValuesTableWindow::FitToFont();
  const QHeaderView* rows = view_->verticalHeader();
  const QHeaderView* columns = view_->horizontalHeader();

  auto* copy = new QAction(this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &ValuesTableWindow::CopySelection);
  addAction(copy);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  resize(columns->defaultSectionSize() * 7 + rows->minimumWidth() + 40, 480);

  connect(&lastRun, &LastRun::Changed, this, &ValuesTableWindow::FollowLastRun);
  FollowLastRun();
}

void ValuesTableWindow::FitToFont() {
  // Fixed sizes: with a million rows, a size measured from the contents would
  // read every cell.
  const QFontMetrics metrics = view_->fontMetrics();
  QHeaderView* rows = view_->verticalHeader();
  rows->setDefaultSectionSize(metrics.height() + 6);
  rows->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("0000000")) + 12);
  // The widest number and a cell's margins: the seven columns fit a laptop's
  // screen at 125 %.
  view_->horizontalHeader()->setDefaultSectionSize(
      metrics.horizontalAdvance(QStringLiteral("-0,000000000000000")) + 10);
}

void ValuesTableWindow::FollowLastRun() {
  model_->SetResults(lastRun_.Results());
  const RunResults* results = model_->Results();
  // "Таблица значений — N = 100"
  setWindowTitle(results
                     ? tr("%1 — N = %2").arg(ViewTitle(View::ValuesTable)).arg(results->inputs.N)
                     : ViewTitle(View::ValuesTable));
}

void ValuesTableWindow::LetGoOfRun() {
  if (!isVisible()) {
    model_->LetGo();
    return;
  }
  // The run's message boxes keep the table from scrolling; it draws the rows
  // in view, or as many as a screen's height in rows around them, should its
  // window grow meanwhile.
  const int rowsInView =
      view_->viewport()->height() / view_->verticalHeader()->defaultSectionSize();
  const int rowsAround = std::max(rowsInView, kRowsOnAScreen);
  const int top = std::max(view_->rowAt(0), 0);
  model_->LetGo(top - rowsAround, top + rowsInView + rowsAround);
}

void ValuesTableWindow::TakeBackRun() { model_->TakeBack(lastRun_.Results()); }

void ValuesTableWindow::CopySelection() const {
  const QString text = model_->TabSeparated(view_->selectionModel()->selection());
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}
