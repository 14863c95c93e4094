#pragma once

#include <QString>

#include "experiment/RunResults.h"

// The N-step pass of a run as a CSV file (ResultsCsv) at `path`, through
// SaveFile: throws FileWriteError when it cannot be written.
void SaveResultsCsv(const QString& path, const RunResults& results);
