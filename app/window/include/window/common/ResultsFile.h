#pragma once

#include <QString>

#include <vector>

#include "experiment/ResultsCsv.h"
#include "experiment/RunResults.h"

// The N-step pass of a run as a CSV file (ResultsCsv) at `path`, the columns
// of the runs `pinned` after its own, through SaveFile: throws FileWriteError
// when it cannot be written.
void SaveResultsCsv(const QString& path, const RunResults& results,
                    const std::vector<LabelledRun>& pinned = {});
