#pragma once

// Room run/: what the window keeps of a run: what it read, the last successful run.

#include <QObject>
#include <cstdint>
#include <memory>

#include "experiment/RunResults.h"
#include "window/run/RunReading.h"

// The results of the last successful run. A run that ends in an error keeps
// nothing new: the views then go on showing the run before it.
//
// While a new run computes, the last run's arrays (its grid and curves, a
// run's bulk) may be set aside when nothing holds them but this, so that a
// window never holds two runs' arrays at once; a run that then fails has them
// computed again from the last run's reading, the same bits.
class LastRun : public QObject {
  Q_OBJECT

 public:
  explicit LastRun(QObject* parent = nullptr);

  // Null before the first successful run. Its arrays are empty while they are
  // set aside.
  std::shared_ptr<const RunResults> Results() const { return results_; }
  // Which successful run Results() is: a new number for each, 0 before the
  // first; the same while the arrays are set aside and after they are back.
  std::uint64_t Serial() const { return serial_; }
  // A new run succeeded; `reading` is what it read.
  void Keep(RunResults results, RunReading reading);

  // Lets go of the arrays, unless anything besides this holds the results;
  // returns whether they are set aside.
  bool SetArraysAside();
  // The arrays back, computed again, when they were set aside.
  void TakeBackArrays();
  bool ArraysSetAside() const { return arraysSetAside_; }

 signals:
  // A new run succeeded: every view follows it.
  void Changed();

 private:
  std::shared_ptr<RunResults> results_;
  RunReading reading_;
  std::uint64_t serial_ = 0;
  bool arraysSetAside_ = false;
};
