/*
 * Streams a run's results as CSV, piece by piece, into the device SaveFile supplies, handing the
 * writer's outcome back to it.
 */
#include "window/ResultsFile.h"

#include <QIODevice>

#include "experiment/ResultsCsv.h"
#include "window/FileSaving.h"

void SaveResultsCsv(const QString& path, const RunResults& results) {
  SaveFile(path, [&results](QIODevice& file) {
    return WriteResultsCsv(results,
                           [&file](std::string_view piece) { return WriteAll(file, piece); });
  });
}
