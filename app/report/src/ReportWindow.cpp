/*
 * Answers a run's questions from stored inputs and sends each printed change through PrintLine,
 * which escapes the text and flushes the line.
 */
#include "report/ReportWindow.h"

#include <utility>

#include "report/VisibleText.h"

ReportWindow::ReportWindow(std::string n, std::string k, std::string eps, bool toTolerance,
                           std::ostream& out)
    : texts_{std::move(n), std::move(k), std::move(eps)}, toTolerance_(toTolerance), out_(out) {}

std::string ReportWindow::Text(EditField field) const { return texts_[static_cast<int>(field)]; }

void ReportWindow::SetText(EditField field, const std::string& text) {
  // Stored unescaped and before printing, so the run reads back its exact text even when the write
  // throws.
  texts_[static_cast<int>(field)] = text;
  if (field == EditField::Edit2) PrintLine("iterations: ", text);
}

bool ReportWindow::Checked(CheckBox box) const {
  // Only CheckBox7 depends on toTolerance_; the other boxes read as checked.
  return box != CheckBox::CheckBox7 || toTolerance_;
}

void ReportWindow::ShowMessage(const std::string& text) { PrintLine("message: ", text); }

void ReportWindow::SetCaption(CaptionLabel label, const std::string& text) {
  PrintLine(label == CaptionLabel::Label2 ? "explicit: " : "implicit: ", text);
}

void ReportWindow::PrintLine(const char* label, const std::string& text) {
  WriteReportText(out_, label + VisibleText(text) + '\n');
}
