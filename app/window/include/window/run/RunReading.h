#pragma once

// What a run read from the form: the texts of the fields it read, the mode's
// check box and the decimal separator it read them with. The same reading
// makes the same run, bit for bit, whatever the form shows by then.

#include <map>
#include <memory>
#include <string>

#include "experiment/ExperimentWindow.h"
#include "experiment/RunResults.h"

struct RunReading {
  std::map<EditField, std::string> texts;
  bool toTolerance = true;  // CheckBox7
  std::string decimalSeparator;
  // The problem the run solved (null: the exercise).
  std::shared_ptr<const Problem> problem;
};

// The run of that reading performed again, with its arrays, on a window that
// shows nothing.
RunResults RunAgain(const RunReading& reading);
