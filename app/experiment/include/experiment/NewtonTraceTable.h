#pragma once

// Newton's iterations as the Newton view and the lab report show them: a row
// per listed iterate, numbers in full (FullNumberText), why each step
// stopped beside its last iterate, and a note on how to read the rows.

#include <string>

#include "experiment/NewtonTrace.h"
#include "experiment/TextTable.h"

// The rows of the first `steps` steps of the trace (all of them when it has
// fewer): step, t at its end, iteration, Y, Z, change, the change over the
// square of the one before (QuadraticRatio), stop.
TextTable NewtonTraceTable(const NewtonTrace& trace, const std::string& decimalSeparator,
                           int steps = kNewtonTraceSteps);

// Why the ratios are missing when every step of the run's N-step pass `pass`
// stopped after one iteration (EveryStepTookOneIteration), and what would
// show the quadratic convergence instead: a smaller Eps (1E-15) or N, or a
// larger K. Empty when some step took more.
std::string OneIterationNote(const RunInputs& inputs, const NewtonIterations& pass);

// What a step, iteration 0 and the change are, and how many of the run's N
// steps the first `steps` rows cover, when not all.
std::string NewtonTraceNote(const NewtonTrace& trace, int steps = kNewtonTraceSteps);
