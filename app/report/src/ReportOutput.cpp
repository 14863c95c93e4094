#include "report/ReportOutput.h"

#include <cerrno>
#include <cstring>

#include "experiment/ErrorText.h"
#include "experiment/ResultsCsv.h"

ReportWriteError::ReportWriteError(int errorNumber, const std::string& output)
    : std::runtime_error(
          CannotWriteText(output, errorNumber == 0 ? std::string() : std::strerror(errorNumber))),
      errorNumber_(errorNumber),
      output_(output) {}

void WriteReportText(std::ostream& out, std::string_view text) {
  // errno is cleared first so that a stale one is not taken for the reason.
  errno = 0;
  out.write(text.data(), std::streamsize(text.size()));
  out.flush();
  if (!out) throw ReportWriteError(errno);
}

void WriteReportCsv(std::ostream& out, const RunResults& results) {
  errno = 0;
  const bool written = WriteResultsCsv(results, [&out](std::string_view piece) {
    return bool(out.write(piece.data(), std::streamsize(piece.size())));
  });
  // The last pieces may still wait in the stream's buffer: only the flush
  // shows whether they arrived.
  if (!written || !out.flush()) throw ReportWriteError(errno);
}
