/*
 * Turns the typed text of a problem into a compiled problem, or into a list of its faults.
 * ReadFields reads the fields one by one and collects the faults instead of stopping at the first.
 * ProblemTextErrors returns that list, while ReadProblem throws its first entry or, if there is
 * none, compiles the expressions. The exercise problem goes the same way, from the first preset,
 * once, and is then shared.
 */
#include "experiment/Problem.h"

#include <limits>
#include <utility>
#include <vector>

#include "experiment/ProblemPresets.h"
#include "experiment/TextConversions.h"
#include "numerics/CompiledSystem.h"
#include "numerics/FloatingPointFaults.h"

namespace {

constexpr const char* kPoint = ".";

// The switch has no default, so a compiler can warn of an enumerator left out; the last return
// serves a value outside the enumeration.
const char* FaultWhat(ProblemFault fault) {
  switch (fault) {
    case ProblemFault::Expression:
      return "the expression does not read";
    case ProblemFault::NotANumber:
      return "not a number";
    case ProblemFault::NumberTooLarge:
      return "a number beyond a double";
    case ProblemFault::EmptyInterval:
      return "t1 is not greater than t0";
    case ProblemFault::IntervalTooLong:
      return "t1 - t0 is beyond a double";
    case ProblemFault::ExactSolutionIncomplete:
      return "the exact solution needs both y and z, or neither";
  }
  return "a fault of the problem";
}

// An empty text is blank too, as the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Both ways a number can fail to read become a ProblemError that carries the field and the text as
// typed; any other exception passes through.
double NumberOf(ProblemField field, const std::string& typed) {
  try {
    return StrToFloat(typed, kPoint);
  } catch (const ConversionError&) {
    throw ProblemError(field, ProblemFault::NotANumber, typed);
  } catch (const FloatingPointError&) {
    throw ProblemError(field, ProblemFault::NumberTooLarge, typed);
  }
}

Expression ExpressionOf(ProblemField field, const std::string& typed, VariableSet allowed) {
  try {
    return ParseExpression(typed, allowed);
  } catch (const ExpressionError& e) {
    // The parser's own error goes along, so that its details are not lost behind the general
    // fault.
    throw ProblemError(field, ProblemFault::Expression, typed, e);
  }
}

}  // namespace

bool ProblemText::operator==(const ProblemText& other) const {
  return name == other.name && f == other.f && g == other.g && t0 == other.t0 && t1 == other.t1 &&
         y0 == other.y0 && z0 == other.z0 && exactY == other.exactY && exactZ == other.exactZ;
}

ProblemError::ProblemError(ProblemField field, ProblemFault fault, std::string typed,
                           std::optional<ExpressionError> parseError)
    : std::runtime_error(FaultWhat(fault)),
      field_(field),
      fault_(fault),
      typed_(std::move(typed)),
      parseError_(std::move(parseError)) {}

// Compares the identity of the compiled system, not the text: a copy of the exercise shares the
// pointer and counts, while the same text read again has a system of its own and does not.
bool Problem::IsExercise() const { return system != nullptr && system == ExerciseProblem().system; }

namespace {

// Every field read on its own: each one's value, or its fault.
struct ReadFields {
  // A field that fails leaves its optional empty. When errors is empty, f and g are set, and
  // exactY and exactZ are either both set or both empty; ReadProblem dereferences them on that
  // ground.
  std::optional<Expression> f, g, exactY, exactZ;
  double t0 = 0, t1 = 0, y0 = 0, z0 = 0;
  std::vector<ProblemError> errors;  // in the order of ProblemField

  explicit ReadFields(const ProblemText& text) {
    Try([&] { f = ExpressionOf(ProblemField::F, text.f, kSystemVariables); });
    Try([&] { g = ExpressionOf(ProblemField::G, text.g, kSystemVariables); });
    const bool t0Read = Try([&] { t0 = NumberOf(ProblemField::T0, text.t0); });
    // t1 is read even if t0 failed, so its own fault is still reported; only the comparisons are
    // skipped. For t0 = -1e308 and t1 = 1e308 the halves differ by 1e308, more than half the
    // largest double (about 0.9e308), so the interval is too long.
    Try([&] {
      t1 = NumberOf(ProblemField::T1, text.t1);
      if (!t0Read) return;
      // Written as a negation so that a NaN on either side would fail as well.
      if (!(t0 < t1)) throw ProblemError(ProblemField::T1, ProblemFault::EmptyInterval, text.t1);
      // t1 - t0 beyond a double, tested without raising the overflow it would.
      if (t1 / 2 - t0 / 2 > std::numeric_limits<double>::max() / 2)
        throw ProblemError(ProblemField::T1, ProblemFault::IntervalTooLong, text.t1);
    });
    Try([&] { y0 = NumberOf(ProblemField::Y0, text.y0); });
    Try([&] { z0 = NumberOf(ProblemField::Z0, text.z0); });
    const bool noY = IsBlank(text.exactY);
    const bool noZ = IsBlank(text.exactZ);
    if (noY && noZ) return;
    // From here at least one of the two is given. The blank one is reported as incomplete, and the
    // other is still parsed, so a mistake in it shows up in the same list.
    Try([&] {
      if (noY)
        throw ProblemError(ProblemField::ExactY, ProblemFault::ExactSolutionIncomplete,
                           text.exactY);
      exactY = ExpressionOf(ProblemField::ExactY, text.exactY, kCurveVariables);
    });
    Try([&] {
      if (noZ)
        throw ProblemError(ProblemField::ExactZ, ProblemFault::ExactSolutionIncomplete,
                           text.exactZ);
      exactZ = ExpressionOf(ProblemField::ExactZ, text.exactZ, kCurveVariables);
    });
  }

  // Returns whether the read succeeded, which the t1 check needs to know of t0. Only a
  // ProblemError is collected; anything else leaves the constructor.
  template <typename Read>
  bool Try(const Read& read) {
    try {
      read();
      return true;
    } catch (const ProblemError& e) {
      errors.push_back(e);
      return false;
    }
  }
};

}  // namespace

std::vector<ProblemError> ProblemTextErrors(const ProblemText& text) {
  return ReadFields(text).errors;
}

std::shared_ptr<const Problem> ReadProblem(const ProblemText& text) {
  ReadFields read(text);
  if (!read.errors.empty()) throw read.errors.front();
  // Stays null for a problem without an exact solution. Testing exactY alone is enough below, as
  // the two come together once there are no errors.
  std::shared_ptr<const CompiledCurve> exact;
  if (read.exactY)
    exact =
        std::make_shared<const CompiledCurve>(CompiledCurve::Compile(*read.exactY, *read.exactZ));
  return std::make_shared<const Problem>(
      Problem{text, read.t0, read.t1, read.y0, read.z0,
              std::make_shared<const CompiledSystem>(CompiledSystem::Compile(*read.f, *read.g)),
              std::move(exact)});
}

std::shared_ptr<const Problem> SharedExerciseProblem() {
  // Initialised on the first call, once even if several threads arrive together. The static keeps
  // its share, so the reference ExerciseProblem returns outlives the temporary pointer.
  static const std::shared_ptr<const Problem> exercise = ReadProblem(kProblemPresets[0].Text());
  return exercise;
}

const Problem& ExerciseProblem() { return *SharedExerciseProblem(); }
