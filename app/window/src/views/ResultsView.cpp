/*
 * Shows the last run's results as a table of ready-made texts, refilled by ShowRun for a new run
 * and emptied and hidden by ShowNoRun.
 */
#include "window/views/ResultsView.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "experiment/ResultsTable.h"
#include "window/views/CopyableTableView.h"
#include "window/views/TextTableModel.h"

ResultsView::ResultsView(const LastRun& lastRun, const QWidget& mainWindow)
    : RunView(lastRun, View::Results, mainWindow),
      model_(new TextTableModel(this)),
      table_(new CopyableTableView(this)) {
  table_->setObjectName(QStringLiteral("table"));  // as a test finds it
  table_->setModel(model_);
  table_->horizontalHeader()->setStretchLastSection(true);
  Content()->addWidget(table_);
  resize(680, 480);
}

void ResultsView::ShowRun(const RunResults& results) {
  model_->SetTable(ResultsTextTable(MakeResultsTable(results, DecimalSeparator())));
  // After the model is filled, as the widths are taken from the texts now in it; the last column
  // then stretches over the room left.
  table_->resizeColumnsToContents();
  table_->show();
}

void ResultsView::ShowNoRun() {
  model_->SetTable({}, {}, {});
  table_->hide();
}
