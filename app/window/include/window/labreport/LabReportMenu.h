#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "window/chart/MainChart.h"

class ChartMenu;
class LabReportDocument;
class LastRun;
class PinnedCurves;
class QAction;
class QPrinter;
class QWidget;

// The lab report of the last successful run (LabReportDocument): "Отчёт…"
// (Ctrl+R) saves it as PDF or HTML, "Печать…" (Ctrl+P) prints it through the
// print dialog; both items of the chart's menu for every window, so in the
// context menu and under the keys of each view and the values table too,
// unavailable before a run has succeeded. Both dialogs have the fields of the
// report's title block (LabReportTitleFields), which they remember once the
// user goes on. The report is made with the wait cursor; a file that
// cannot be written, or a printer that takes nothing, is said in a message box.
class LabReportMenu : public QObject {
  Q_OBJECT

 public:
  LabReportMenu(const MainChart& chart, const LastRun& lastRun, ChartMenu& menu,
                const PinnedCurves& pinned);

  // The report of the last run, dated today, by the remembered author; null
  // before a run has succeeded.
  std::unique_ptr<LabReportDocument> Document() const;
  // These throw FileWriteError when the file cannot be written.
  void Save(const QString& path) const;
  // False when the printer cannot be painted on.
  bool Print(QPrinter& printer) const;

  static const QString kPdfFilter;
  static const QString kHtmlFilter;

 private:
  // The window the item was chosen in, over which its dialogs show.
  QWidget* ActiveWindow() const;
  void AskAndSave();
  void AskAndPrint();

  MainChart chart_;
  const LastRun& lastRun_;
  const PinnedCurves& pinned_;
  QAction* save_;
  QAction* print_;
};
