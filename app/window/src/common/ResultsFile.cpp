/*
 * Writes a run's results and the pinned runs as CSV, handing each piece of text to the device
 * SaveFile() provides.
 */
#include "window/common/ResultsFile.h"

#include <QIODevice>

#include "experiment/ResultsCsv.h"
#include "window/common/FileSaving.h"

void SaveResultsCsv(const QString& path, const RunResults& results,
                    const std::vector<LabelledRun>& pinned) {
  SaveFile(path, [&results, &pinned](QIODevice& file) {
    return WriteResultsCsv(results, pinned,
                           [&file](std::string_view piece) { return WriteAll(file, piece); });
  });
}
