#include "window/ResultsFile.h"

#include <QIODevice>

#include "experiment/ResultsCsv.h"
#include "window/FileSaving.h"

namespace {

// A file may take part of a piece; the write after that fails with the
// reason (a full disk), which the device then tells.
bool WriteAll(QIODevice& file, std::string_view piece) {
  while (!piece.empty()) {
    const qint64 written = file.write(piece.data(), qint64(piece.size()));
    if (written <= 0) return false;
    piece.remove_prefix(std::size_t(written));
  }
  return true;
}

}  // namespace

void SaveResultsCsv(const QString& path, const RunResults& results) {
  SaveFile(path, [&results](QIODevice& file) {
    return WriteResultsCsv(results,
                           [&file](std::string_view piece) { return WriteAll(file, piece); });
  });
}
