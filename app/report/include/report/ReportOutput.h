#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "experiment/RunResults.h"

// Output of a report mode (or its help) could not be written, a full disk,
// say: neither the user's input nor a bug. It carries what could not be
// written and the errno of the failed write; what() is "cannot write
// <output>: <reason>" (CannotWriteText), "cannot write the report: No space
// left on device".
class ReportWriteError : public std::runtime_error {
 public:
  // errorNumber is the errno of the failed write, 0 when none is known.
  explicit ReportWriteError(int errorNumber, const std::string& output = "the report");

  int ErrorNumber() const { return errorNumber_; }
  const std::string& Output() const { return output_; }

 private:
  int errorNumber_;
  std::string output_;
};

// Writes `text` to `out` and flushes it, so that a failed write shows here,
// with its errno; throws ReportWriteError when it cannot be written.
void WriteReportText(std::ostream& out, std::string_view text);

// The N-step pass of `results` as CSV (ResultsCsv) to `out`, written piece by
// piece as it is made, then flushed; throws ReportWriteError when a piece or
// the final flush cannot be written.
void WriteReportCsv(std::ostream& out, const RunResults& results);
