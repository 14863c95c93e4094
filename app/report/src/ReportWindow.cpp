/*
 * Serves a run from the strings it was built with and turns what the run writes into labelled
 * lines, all through PrintLine, so escaping, flushing and the error on a failed write happen in
 * one place.
 */
#include "report/ReportWindow.h"

#include <utility>

#include "report/VisibleText.h"

ReportWindow::ReportWindow(std::string n, std::string k, std::string eps, bool toTolerance,
                           std::ostream& out, MethodTable methods)
    : texts_{std::move(n), std::move(k), std::move(eps)},
      toTolerance_(toTolerance),
      out_(out),
      methods_(std::move(methods)) {}

std::string ReportWindow::Text(EditField field) const { return texts_[static_cast<int>(field)]; }

void ReportWindow::SetText(EditField field, const std::string& text) {
  // Stored first and unescaped: the run reads back exactly what it set, even if printing then
  // throws.
  texts_[static_cast<int>(field)] = text;
  if (field == EditField::Edit2) PrintLine("iterations: ", text);
}

bool ReportWindow::Checked(CheckBox box) const {
  return box != CheckBox::CheckBox7 || toTolerance_;
}

void ReportWindow::ShowMessage(const std::string& text) { PrintLine("message: ", text); }

void ReportWindow::SetCaption(CaptionLabel label, const std::string& text) {
  // A caption that no method of the table owns prints nothing.
  for (const MethodDescription* method : methods_)
    if (method->caption == label) PrintLine(std::string(method->key) + ": ", text);
}

void ReportWindow::PrintLine(const std::string& label, const std::string& text) {
  WriteReportText(out_, label + VisibleText(text) + '\n');
}
