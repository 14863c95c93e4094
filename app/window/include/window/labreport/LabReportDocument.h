#pragma once

// Room labreport/: the lab report: its document, title block and menu.

#include <QByteArray>
#include <QDate>
#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

#include "experiment/LabReport.h"
#include "experiment/RunResults.h"

class MainChart;
class PinnedCurves;
class QChart;
class QPagedPaintDevice;
class QPainter;
class QRectF;

enum class LabReportFormat { Pdf, Html };

// PDF for a name ending in .pdf, HTML for one ending in .html (in any case),
// none for any other name.
std::optional<LabReportFormat> LabReportFormatOf(const QString& path);

// The endings a lab report's name takes, as the messages give them.
inline constexpr const char* kLabReportEndings = ".pdf or .html";

// A4 portrait with the margins the report is laid out for.
QPageLayout LabReportPageLayout();

// The day in full in the language of the report, which is the interface's
// (ShownLanguage): "суббота, 2 января 2027 г.", or in English "Saturday,
// January 2, 2027", whatever the system's locale. Today's by default.
QString LabReportDate(const QDate& day = QDate::currentDate());

// The lab report of one run (MakeLabReport) with its three charts: the main
// window's `chart` as the form draws it, with the run's curves whose boxes are
// checked and the runs kept on it (`pinned`), and the charts of the error and convergence views,
// each laid out at the width of the text on an A4 page; `author`'s fields in its title block, as
// plain lines (PlainAuthor). Making it performs the convergence study and the Newton trace of the
// run's inputs; the charts of a run that kept no arrays (report mode's) are drawn from its N-step
// pass computed again a stretch at a time (RecomputedPass), never held whole.
class LabReportDocument {
 public:
  LabReportDocument(const MainChart& chart, const PinnedCurves& pinned, const RunResults& results,
                    const QString& date, const LabReportAuthor& author = {});
  ~LabReportDocument();
  LabReportDocument(const LabReportDocument&) = delete;
  LabReportDocument& operator=(const LabReportDocument&) = delete;

  const LabReport& Report() const { return report_; }
  QChart& Chart(LabReportChart chart) const;
  // Draws the chart into `target` of `painter` as an annotated picture
  // (PaintAnnotatedChart): the axes titled, the inputs under its title, the
  // legend in the lines' styles. The one place the report draws a chart.
  void PaintChart(LabReportChart chart, QPainter& painter, const QRectF& target) const;

  // The pages on `device`, a PDF writer or a printer, in the page layout it
  // has, the charts drawn as lines and text; false when the device cannot be
  // painted on.
  bool Paint(QPagedPaintDevice& device) const;
  // One self-contained HTML file in UTF-8, the charts in it as SVG.
  QByteArray Html() const;
  // Writes the file at `path` through SaveFile, as PDF (LabReportPageLayout,
  // fonts embedded) or HTML by the name's ending. Throws FileWriteError when
  // the file cannot be written, and for a name of any other ending.
  void Save(const QString& path) const;

 private:
  struct Charts;

  LabReport report_;
  std::unique_ptr<Charts> charts_;
};
