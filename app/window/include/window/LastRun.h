#pragma once

#include <QObject>
#include <memory>

#include "experiment/RunResults.h"

// The results of the last successful run. A run that ends in an error keeps
// nothing new: the views then go on showing the run before it.
class LastRun : public QObject {
  Q_OBJECT

 public:
  explicit LastRun(QObject* parent = nullptr);

  // Null before the first successful run.
  std::shared_ptr<const RunResults> Results() const { return results_; }
  void Keep(RunResults results);

 signals:
  // A new run succeeded: every view follows it.
  void Changed();

 private:
  std::shared_ptr<const RunResults> results_;
};
