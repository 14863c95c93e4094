/*
 * Derives the Newton iterations from the inputs of a run and shows them as a table under a
 * word-wrapped note. ShowRun fills both widgets before revealing them; ShowNoRun empties and hides
 * them, so nothing of an earlier run stays on view.
 */
#include "window/NewtonTraceView.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "experiment/NewtonTrace.h"
#include "experiment/NewtonTraceTable.h"
#include "window/CopyableTableView.h"
#include "window/TextTableModel.h"

NewtonTraceView::NewtonTraceView(const LastRun& lastRun, const QWidget& mainWindow)
    : RunView(lastRun, QString::fromUtf8("Итерации Ньютона"), mainWindow),
      model_(new TextTableModel(this)),
      table_(new CopyableTableView(this)),
      note_(new QLabel(this)) {
  note_->setWordWrap(true);
  table_->setModel(model_);
  table_->horizontalHeader()->setStretchLastSection(true);
  Content()->addWidget(note_);
  // The stretch of 1 gives the table all spare height; the note takes only what its text needs.
  Content()->addWidget(table_, 1);
  resize(980, 600);
}

void NewtonTraceView::ShowRun(const RunResults& results) {
  const NewtonTrace trace = TraceNewton(results.inputs);
  model_->SetTable(NewtonTraceTable(trace, DecimalSeparator()));
  table_->resizeColumnsToContents();
  note_->setText(QString::fromStdString(NewtonTraceNote(trace)));
  note_->show();
  table_->show();
}

void NewtonTraceView::ShowNoRun() {
  model_->SetTable({}, {}, {});
  note_->clear();
  note_->hide();
  table_->hide();
}
