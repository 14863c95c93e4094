/*
 * Adds the save and print actions of the lab report to a chart's menu and takes each from its
 * dialog to the finished report. Both paths do nothing without the results of a run, ask the user,
 * remember the author typed in the title fields, and then build a fresh document under a wait
 * cursor. The author reaches the document through the settings, so remembering has to come before
 * building. Exceptions become text during the wait and are shown once it is over.
 */
#include "window/labreport/LabReportMenu.h"

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "window/chart/ChartMenu.h"
#include "window/common/FileSaving.h"
#include "window/common/MessageBox.h"
#include "window/common/SaveDialog.h"
#include "window/common/WaitCursor.h"
#include "window/labreport/LabReportDocument.h"
#include "window/labreport/LabReportTitle.h"
#include "window/run/LastRun.h"

const QString LabReportMenu::kPdfFilter = QStringLiteral("PDF (*.pdf)");
const QString LabReportMenu::kHtmlFilter = QStringLiteral("HTML (*.html)");

namespace {

// What went wrong in making a report, for the user: it is never the input,
// which a run has accepted.
QString FailureText(const std::exception_ptr& failure) {
  // Rethrowing is how the stored exception gets sorted by type; the current exception in the last
  // branch is the one just rethrown.
  try {
    std::rethrow_exception(failure);
  } catch (const FileWriteError& e) {
    return SaveFailureMessage(e);
  } catch (...) {
    return FailureMessage(std::current_exception(), "a lab report");
  }
}

}  // namespace

LabReportMenu::LabReportMenu(const MainChart& chart, const LastRun& lastRun, ChartMenu& menu,
                             const PinnedCurves& pinned)
    : QObject(&chart.Window()), chart_(chart), lastRun_(lastRun), pinned_(pinned) {
  constexpr ChartMenu::Reach everyWindow = ChartMenu::Reach::EveryWindow;
  save_ = menu.AddAction(
      tr("Отчёт…"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { AskAndSave(); }, everyWindow);
  print_ = menu.AddAction(
      tr("Печать…"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { AskAndPrint(); }, everyWindow);
  // As a test finds them.
  save_->setObjectName(QStringLiteral("labReportAction"));
  print_->setObjectName(QStringLiteral("printAction"));
  for (QAction* action : {save_, print_}) {
    // Nothing here disables the actions again after the first change of the last run, so both
    // handlers still check for results themselves.
    action->setEnabled(false);
    connect(&lastRun, &LastRun::Changed, action, [action] { action->setEnabled(true); });
  }
}

// Null when there are no results. The author is read from the settings, so a caller that has just
// asked for one must call RememberAuthor first.
std::unique_ptr<LabReportDocument> LabReportMenu::Document() const {
  const auto results = lastRun_.Results();
  if (!results) return nullptr;
  return std::make_unique<LabReportDocument>(chart_, pinned_, *results, LabReportDate(),
                                             RememberedAuthor());
}

void LabReportMenu::Save(const QString& path) const {
  if (const auto document = Document()) document->Save(path);
}

bool LabReportMenu::Print(QPrinter& printer) const {
  const auto document = Document();
  // Having nothing to print counts as success, so false means only that painting to the printer
  // failed.
  return document == nullptr || document->Paint(printer);
}

QWidget* LabReportMenu::ActiveWindow() const {
  QWidget* active = QApplication::activeWindow();
  return active != nullptr ? active : &chart_.Window();
}

void LabReportMenu::AskAndSave() {
  const auto results = lastRun_.Results();
  if (!results) return;
  QWidget* parent = ActiveWindow();
  LabReportTitleFields title;
  const QString path =
      AskSaveFileName(parent, tr("Сохранить отчёт"), {kPdfFilter, kHtmlFilter},
                      RunFileName(QStringLiteral("report"), results->inputs.N), &title);
  // Without a path nothing is saved, and the author remembered earlier stays as it was.
  if (path.isEmpty()) return;
  RememberAuthor(title.Author());
  QString failure;
  {
    // The inner block ends the wait cursor before the message box opens.
    const WaitCursor wait;
    try {
      Save(path);
    } catch (...) {
      failure = FailureText(std::current_exception());
    }
  }
  if (!failure.isEmpty()) ShowMessageBox(parent, failure, QMessageBox::Critical);
}

void LabReportMenu::AskAndPrint() {
  if (!lastRun_.Results()) return;
  QWidget* parent = ActiveWindow();
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(LabReportPageLayout());
  printer.setDocName(tr("Отчёт"));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(tr("Печать отчёта"));
  auto* title = new LabReportTitleFields(&dialog);  // a tab of the dialog
  dialog.setOptionTabs({title});
  // The title fields belong to the dialog, which outlives this call on the stack, so they can
  // still be read below.
  if (dialog.exec() != QDialog::Accepted) return;
  RememberAuthor(title->Author());
  QString failure;
  {
    const WaitCursor wait;
    try {
      // A refusal comes back as false rather than as an exception. The message names the output
      // file when the printer has no name.
      if (!Print(printer))
        failure = tr("Не удалось напечатать отчёт: принтер «%1» не принимает его")
                      .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                           : printer.printerName());
    } catch (...) {
      failure = FailureText(std::current_exception());
    }
  }
  if (!failure.isEmpty()) ShowMessageBox(parent, failure, QMessageBox::Critical);
}
