#pragma once

// A problem the program solves: y' = f(t, y, z), z' = g(t, y, z) on
// t0 <= t <= t1 from y(t0) = y0, z(t0) = z0, with or without its exact
// solution y(t), z(t); as the user types it (ProblemText) and as it is read
// and compiled once (Problem). The texts are the same in every locale: the
// expressions and the numbers write decimals with a point.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "numerics/Expression.h"

// numerics/CompiledSystem.h, which whoever evaluates them includes.
class CompiledSystem;
class CompiledCurve;

// The fields of a problem as typed, UTF-8. exactY and exactZ both empty (or
// blank): no exact solution.
struct ProblemText {
  std::string name;
  std::string f, g;            // the right-hand sides of y' and z', in t, y, z
  std::string t0, t1;          // the interval
  std::string y0, z0;          // the initial values at t0
  std::string exactY, exactZ;  // the exact solution, in t

  bool operator==(const ProblemText& other) const;
  bool operator!=(const ProblemText& other) const { return !(*this == other); }
};

// The field of ProblemText an error is in.
enum class ProblemField { F, G, T0, T1, Y0, Z0, ExactY, ExactZ };

// Why a problem's text is rejected.
enum class ProblemFault {
  Expression,               // f, g, exactY, exactZ: the expression does not read (ParseError())
  NotANumber,               // t0, t1, y0, z0: the text is no number written with a point
  NumberTooLarge,           // t0, t1, y0, z0: the number lies beyond a double
  EmptyInterval,            // t1 is not greater than t0 (the field T1)
  IntervalTooLong,          // t1 - t0 lies beyond a double (the field T1)
  ExactSolutionIncomplete,  // one of exactY, exactZ given, the other blank (the field of the blank
                            // one)
};

// The first fault of a problem's text, in the order of ProblemField: the
// field, the fault and the text typed there; for ProblemFault::Expression the
// parser's error (its position counts the code points of that field's text).
// what() is a message in English, for logs; ErrorText words it for the user.
class ProblemError : public std::runtime_error {
 public:
  ProblemError(ProblemField field, ProblemFault fault, std::string typed,
               std::optional<ExpressionError> parseError = std::nullopt);

  ProblemField Field() const { return field_; }
  ProblemFault Fault() const { return fault_; }
  const std::string& Typed() const { return typed_; }
  const std::optional<ExpressionError>& ParseError() const { return parseError_; }

 private:
  ProblemField field_;
  ProblemFault fault_;
  std::string typed_;
  std::optional<ExpressionError> parseError_;
};

// A problem read and compiled: immutable, shared by the runs that solve it.
struct Problem {
  ProblemText text;
  double t0, t1;  // t0 < t1
  double y0, z0;
  std::shared_ptr<const CompiledSystem> system;  // f and g
  std::shared_ptr<const CompiledCurve> exact;    // the exact solution; null: none

  // Whether this is the exercise (ExerciseProblem(), or a copy of it), whose
  // runs take the compiled formulas of numerics/MyFunct.h. The same text read
  // by ReadProblem is a typed problem like any other.
  bool IsExercise() const;
};

// Reads and compiles a problem's text: the numbers with a point whatever the
// locale, t0 < t1, f and g in t, y, z, the exact solution in t, both or
// neither. Throws ProblemError at the first fault.
std::shared_ptr<const Problem> ReadProblem(const ProblemText& text);

// The fault of each field read on its own, at most one a field, in the order
// of ProblemField (the first is what ReadProblem throws): what a dialog shows
// at each field as the user types. Empty when the text reads.
std::vector<ProblemError> ProblemTextErrors(const ProblemText& text);

// The exercise: y' = z/t, z' = z*(2*z + y - 1)/((y - 1)*t) on [1, 2] from
// y(1) = 0.5, z(1) = 0.25, exactly y = t/(t + 1), z = t/(t + 1)^2; its text
// is that of the preset `exercise` (ProblemPresets.h), and its system and
// exact solution are compiled from it, for what is computed of any problem
// alike (the exact-solution check, the phase plane); IsExercise() is true.
const Problem& ExerciseProblem();
// The same problem, shared.
std::shared_ptr<const Problem> SharedExerciseProblem();
