#include "window/run/LastRun.h"

#include <exception>
#include <new>
#include <utility>

#include "experiment/Curves.h"

namespace {

template <class Array>
void Free(Array& array) {
  Array().swap(array);
}

}  // namespace

LastRun::LastRun(QObject* parent) : QObject(parent) {}

void LastRun::Keep(RunResults results, RunReading reading) {
  results_ = std::make_shared<RunResults>(std::move(results));
  reading_ = std::move(reading);
  ++serial_;
  arraysSetAside_ = false;
  emit Changed();
}

bool LastRun::SetArraysAside() {
  if (arraysSetAside_) return true;
  if (results_ == nullptr || results_.use_count() > 1) return false;
  Free(results_->T);
  Free(results_->YExact);
  Free(results_->ZExact);
  for (MethodResults& method : results_->methods) {
    Free(method.Y);
    Free(method.Z);
    Free(method.stepIterations);
  }
  arraysSetAside_ = true;
  return true;
}

void LastRun::TakeBackArrays() {
  if (!arraysSetAside_) return;
  try {
    results_ = std::make_shared<RunResults>(RunAgain(reading_));
    arraysSetAside_ = false;
  } catch (const std::bad_alloc&) {
    // The run that failed was short of memory, and so is this one: the
    // results stay without their arrays, as a run that draws no curves has
    // them.
  } catch (const std::exception& e) {
    // The same reading made a run before.
    qCritical("internal error in computing the last run again: %s", e.what());
  }
}
