#pragma once

#include <QObject>

#include "experiment/RunResults.h"

class ChartMenu;
class LastRun;
class TForm1;

// What the program adds to the designed window: the last run's results, the
// chart's context menu, and the views and tools reached from it.
class WindowAdditions : public QObject {
  Q_OBJECT

 public:
  explicit WindowAdditions(TForm1& form);

  // Called by the form's handler after a run that ended without an error.
  void RunSucceeded(RunResults results);

  LastRun& Last() const { return *lastRun_; }
  ChartMenu& Menu() const { return *menu_; }

 private:
  LastRun* lastRun_;
  ChartMenu* menu_;
};
