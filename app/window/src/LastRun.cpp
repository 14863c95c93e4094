/*
 * Holds the newest run's results, shared and constant, and announces each replacement.
 */
#include "window/LastRun.h"

#include <utility>

LastRun::LastRun(QObject* parent) : QObject(parent) {}

void LastRun::Keep(RunResults results) {
  results_ = std::make_shared<const RunResults>(std::move(results));
  emit Changed();
}
