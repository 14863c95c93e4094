/*
 * Checks the path from a problem typed as text to a solvable one. Presets supply the texts,
 * ReadProblem turns a text into a Problem with its compiled system and optional exact solution,
 * and a text that does not read ends in a ProblemError whose field, fault and wording are
 * compared. ProblemTextErrors collects the same faults without throwing, so the tests hold the two
 * against each other. The tests share no state of their own, but the locale test changes the
 * process's locale and puts it back.
 */
#include "experiment/Problem.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "experiment/ErrorText.h"
#include "experiment/ExactSolutionCheck.h"
#include "experiment/InitialInputs.h"
#include "experiment/ProblemPresets.h"
#include "experiment/RunInputs.h"
#include "experiment/TextConversions.h"
#include "numerics/CompiledSystem.h"
#include "numerics/MyFunct.h"

namespace {

// A valid text the tests spoil one field at a time. The lookup is dereferenced unchecked, so the
// preset's key must stay in the table.
ProblemText OscillatorText() { return FindProblemPreset("oscillator")->Text(); }

// Every preset reads, its exact solution passes the check, and it has what
// the window and report mode show of it.
TEST(ProblemPresets, EachReadsPassesTheExactSolutionsCheckAndHasItsExplanationAndN) {
  // Filled through insert, whose second is false for a repeated key; compared after the loop with
  // the full list, so a new preset must be added there too.
  std::set<std::string> keys;
  for (const ProblemPreset& preset : kProblemPresets) {
    SCOPED_TRACE(preset.key);
    EXPECT_TRUE(keys.insert(preset.key).second) << "a key twice";
    // Compares addresses: the lookup must return the table's own element, not a copy. The loop
    // variable is a reference for the same reason.
    EXPECT_EQ(FindProblemPreset(preset.key), &preset);
    const std::shared_ptr<const Problem> problem = PresetProblem(preset);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->text, preset.Text());
    EXPECT_EQ(problem->text.name, preset.name);
    ASSERT_NE(problem->exact, nullptr);
    const std::optional<ExactSolutionMismatch> mismatch = CheckExactSolution(*problem);
    // The message dereferences mismatch, which is fine because the streamed part is evaluated only
    // when the expectation fails, that is, when there is a mismatch.
    EXPECT_FALSE(mismatch) << ExactSolutionMismatchText(ToldBy::ReportMode, *mismatch, ".");
    EXPECT_LT(problem->t0, problem->t1);
    EXPECT_GE(preset.defaultN, 1);
    EXPECT_LE(preset.defaultN, kMaxSteps);
    EXPECT_GT(std::string(preset.explanation).size(), 200U);
    EXPECT_EQ(problem->IsExercise(), std::string(preset.key) == "exercise");
  }
  EXPECT_EQ(keys, (std::set<std::string>{"exercise", "stiff", "oscillator", "nonlinear"}));
  // Keys match by exact case, and an unknown or empty key gives null instead of a default preset.
  EXPECT_EQ(FindProblemPreset("Stiff"), nullptr);
  EXPECT_EQ(FindProblemPreset(""), nullptr);
}

// The exercise is the first preset, the default problem: its numbers those
// of the compiled formulas, its N the form's first one.
TEST(ProblemPresets, TheExerciseIsTheFirstWithTheNumbersOfItsCompiledFormulas) {
  const ProblemPreset& first = kProblemPresets[0];
  EXPECT_STREQ(first.key, "exercise");
  EXPECT_EQ(first.defaultN, StrToInt(kInitialStepCount));
  const Problem& exercise = ExerciseProblem();
  EXPECT_TRUE(exercise.IsExercise());
  // One shared object stands behind all three ways of reaching the exercise, so these are
  // comparisons of identity, not of content.
  EXPECT_EQ(&exercise, SharedExerciseProblem().get());
  EXPECT_EQ(PresetProblem(first), SharedExerciseProblem());
  EXPECT_EQ(exercise.text, first.Text());
  EXPECT_EQ(exercise.t0, 1.0);
  EXPECT_EQ(exercise.t1, 2.0);
  EXPECT_EQ(exercise.y0, kInitialY);
  EXPECT_EQ(exercise.z0, kInitialZ);
  EXPECT_EQ(exercise.text.f, "z/t");
  EXPECT_EQ(exercise.text.g, "z*(2*z + y - 1)/((y - 1)*t)");
  EXPECT_EQ(exercise.text.exactY, "t/(t + 1)");
  EXPECT_EQ(exercise.text.exactZ, "t/(t + 1)^2");
  EXPECT_TRUE(exercise.system->DependsOnT());

  // A copy is the exercise; the same text read is a typed problem.
  const Problem copy = exercise;
  // Being the exercise is neither a matter of address nor of equal text: a copy at another address
  // keeps it, while a problem read from the very same text does not get it.
  EXPECT_TRUE(copy.IsExercise());
  const std::shared_ptr<const Problem> typed = ReadProblem(exercise.text);
  EXPECT_FALSE(typed->IsExercise());
  EXPECT_EQ(typed->text, exercise.text);
  EXPECT_EQ(typed->y0, kInitialY);
}

// The stiff preset's eigenvalues are -1 and -1000: its Jacobian is constant.
TEST(ProblemPresets, TheStiffSystemsJacobianHasTheEigenvaluesItsExplanationGives) {
  const std::shared_ptr<const Problem> stiff = PresetProblem(*FindProblemPreset("stiff"));
  SystemValues v{};
  // The point is arbitrary, since the derivatives are constant. They are whole numbers that long
  // double holds exactly, so exact comparison is right here.
  stiff->system->Evaluate(0.25L, 0.5L, -0.5L, v);
  EXPECT_EQ(v.fy, 0.0L);
  EXPECT_EQ(v.fz, 1.0L);
  EXPECT_EQ(v.gy, -1000.0L);
  EXPECT_EQ(v.gz, -1001.0L);
  // det(J - λI) = λ² - (fy + gz) λ + (fy gz - fz gy) at λ = -1 and -1000.
  for (const long double lambda : {-1.0L, -1000.0L})
    EXPECT_EQ(lambda * lambda - (v.fy + v.gz) * lambda + (v.fy * v.gz - v.fz * v.gy), 0.0L);
  EXPECT_FALSE(stiff->system->DependsOnT());
  EXPECT_FALSE(PresetProblem(*FindProblemPreset("oscillator"))->system->DependsOnT());
  EXPECT_FALSE(PresetProblem(*FindProblemPreset("nonlinear"))->system->DependsOnT());
}

// One spoiled text and what must be reported of it. Where expressionFault is empty the fault did
// not come from the expression parser, and position is a placeholder 0 that is not compared.
struct BadProblem {
  const char* what;
  ProblemText text;
  ProblemField field;
  ProblemFault fault;
  // The field's text exactly as typed, blanks included: a g of two spaces is reported as two
  // spaces.
  std::string typed;
  std::optional<ExpressionFault> expressionFault;
  std::size_t position;  // of the expression's fault
  const char* reportModeText;
};

// Takes the text by value and returns the changed copy, so the base text stays valid for the next
// case and calls can be nested to change two fields, as the case of the too long interval does.
ProblemText With(ProblemText text, std::string ProblemText::*field, const char* value) {
  text.*field = value;
  return text;
}

// Each field's fault is typed: the field, the fault, the text typed there and
// for an expression the parser's fault and its position; and worded with the
// field's name and the position counted from 1.
TEST(ReadProblem, EachFieldsFaultNamesTheFieldTheFaultAndWhere) {
  const ProblemText ok = OscillatorText();
  // Positions here count from 0 and the worded ones from 1: in "y + x" the x is at 4 and the
  // message says 5. An expression that ends early has its length as position, 4 for "-y *". In the
  // too long interval both ends fit a double, but their difference, 2e308, exceeds its largest
  // value of about 1.8e308.
  const BadProblem cases[] = {
      {"f names x", With(ok, &ProblemText::f, "y + x"), ProblemField::F, ProblemFault::Expression,
       "y + x", ExpressionFault::UnknownName, 4,
       "y': unknown name 'x' at position 5 (y' and z' may name t, y, z and pi)"},
      {"g ends early", With(ok, &ProblemText::g, "-y *"), ProblemField::G, ProblemFault::Expression,
       "-y *", ExpressionFault::UnexpectedEnd, 4,
       "z': the expression ends where a number, a name or '(' is due"},
      {"g empty", With(ok, &ProblemText::g, "  "), ProblemField::G, ProblemFault::Expression, "  ",
       ExpressionFault::Empty, 0, "z': the expression is empty"},
      {"f with a decimal comma", With(ok, &ProblemText::f, "1,5*z"), ProblemField::F,
       ProblemFault::Expression, "1,5*z", ExpressionFault::BadNumber, 1,
       "y': '1,5' at position 2: expressions write decimals with a point"},
      {"t0 with a comma", With(ok, &ProblemText::t0, "0,5"), ProblemField::T0,
       ProblemFault::NotANumber, "0,5", std::nullopt, 0,
       "t0: '0,5' is not a number (decimals are written with a point)"},
      {"t1 no number", With(ok, &ProblemText::t1, "2pi"), ProblemField::T1,
       ProblemFault::NotANumber, "2pi", std::nullopt, 0,
       "t1: '2pi' is not a number (decimals are written with a point)"},
      {"t1 beyond a double", With(ok, &ProblemText::t1, "1e400"), ProblemField::T1,
       ProblemFault::NumberTooLarge, "1e400", std::nullopt, 0,
       "t1: the number '1e400' is too large"},
      {"t1 below t0", With(ok, &ProblemText::t1, "-1"), ProblemField::T1,
       ProblemFault::EmptyInterval, "-1", std::nullopt, 0, "t1: t1 must be greater than t0"},
      {"t1 equal to t0", With(ok, &ProblemText::t1, "0.0"), ProblemField::T1,
       ProblemFault::EmptyInterval, "0.0", std::nullopt, 0, "t1: t1 must be greater than t0"},
      {"the interval beyond a double",
       With(With(ok, &ProblemText::t0, "-1e308"), &ProblemText::t1, "1e308"), ProblemField::T1,
       ProblemFault::IntervalTooLong, "1e308", std::nullopt, 0,
       "t1: the interval from t0 to t1 is too long"},
      {"y0 empty", With(ok, &ProblemText::y0, ""), ProblemField::Y0, ProblemFault::NotANumber, "",
       std::nullopt, 0, "y0: '' is not a number (decimals are written with a point)"},
      {"z0 two points", With(ok, &ProblemText::z0, "0.2.5"), ProblemField::Z0,
       ProblemFault::NotANumber, "0.2.5", std::nullopt, 0,
       "z0: '0.2.5' is not a number (decimals are written with a point)"},
      {"exact y names y", With(ok, &ProblemText::exactY, "cos(t) + 0*y"), ProblemField::ExactY,
       ProblemFault::Expression, "cos(t) + 0*y", ExpressionFault::UnknownName, 11,
       "y: unknown name 'y' at position 12 (the exact solution may name t and pi)"},
      {"exact z unclosed", With(ok, &ProblemText::exactZ, "-sin(t"), ProblemField::ExactZ,
       ProblemFault::Expression, "-sin(t", ExpressionFault::MissingClosingParenthesis, 4,
       "z: the '(' at position 5 is not closed"},
      {"exact y without z", With(ok, &ProblemText::exactZ, ""), ProblemField::ExactZ,
       ProblemFault::ExactSolutionIncomplete, "", std::nullopt, 0,
       "z: the exact solution needs both y and z, or neither"},
      {"exact z without y", With(ok, &ProblemText::exactY, " "), ProblemField::ExactY,
       ProblemFault::ExactSolutionIncomplete, " ", std::nullopt, 0,
       "y: the exact solution needs both y and z, or neither"},
      {"an unknown function", With(ok, &ProblemText::g, "-sen(y)"), ProblemField::G,
       ProblemFault::Expression, "-sen(y)", ExpressionFault::UnknownFunction, 1,
       "z': unknown function 'sen' at position 2 (the functions are sqrt, exp, log, sin, cos, "
       "tan, atan, abs, sinh, cosh, tanh, asin, acos)"},
  };
  for (const BadProblem& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadProblem(c.text);
      // Reached only if the bad text was accepted.
      ADD_FAILURE() << "read";
    } catch (const ProblemError& e) {
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_EQ(e.Fault(), c.fault);
      EXPECT_EQ(e.Typed(), c.typed);
      // An ASSERT, because the lines below dereference both optionals once one is known to be set;
      // a disagreement ends the whole test, not just this case.
      ASSERT_EQ(e.ParseError().has_value(), c.expressionFault.has_value());
      if (c.expressionFault) {
        EXPECT_EQ(e.ParseError()->Fault(), *c.expressionFault);
        EXPECT_EQ(e.ParseError()->Position(), c.position);
      }
      EXPECT_EQ(ProblemErrorText(ToldBy::ReportMode, e), c.reportModeText);
      const std::string window = ProblemFaultText(ToldBy::Window, e);
      EXPECT_FALSE(window.empty());
      // The same fault is worded differently for the window and for the report mode, in each of
      // these cases.
      EXPECT_NE(window, ProblemFaultText(ToldBy::ReportMode, e));
      const std::vector<ProblemError> all = ProblemTextErrors(c.text);
      // One spoiled field gives exactly one fault: an exact y that does not parse, for instance,
      // does not also count as a missing half of the exact solution.
      ASSERT_EQ(all.size(), 1U);
      EXPECT_EQ(all[0].Field(), c.field);
      // Wraps a copy of the error as an exception pointer, the form in which WordFailure takes a
      // failure. A bad field must be classed as an input failure and keep the same wording.
      const WordedFailure worded = WordFailure(std::make_exception_ptr(e), ToldBy::ReportMode);
      EXPECT_EQ(worded.kind, FailureKind::Input);
      EXPECT_EQ(worded.text, c.reportModeText);
    }
  }
}

// A dialog shows every field's fault at once, in the fields' order; the
// first is the one ReadProblem throws.
TEST(ReadProblem, EveryFieldsFaultAtOnceInTheFieldsOrder) {
  // Four fields are changed but three faults are due, because t1 can be compared with t0 only when
  // both read. The emptied exact z is blamed itself, since exact y is still there.
  ProblemText text = OscillatorText();
  text.f = "z +";
  text.t0 = "zero";
  text.t1 = "-5";  // not below t0, which does not read: no fault of t1
  text.exactZ = "";
  const std::vector<ProblemError> errors = ProblemTextErrors(text);
  ASSERT_EQ(errors.size(), 3U);
  EXPECT_EQ(errors[0].Field(), ProblemField::F);
  EXPECT_EQ(errors[1].Field(), ProblemField::T0);
  EXPECT_EQ(errors[2].Field(), ProblemField::ExactZ);
  try {
    ReadProblem(text);
    ADD_FAILURE() << "read";
  } catch (const ProblemError& e) {
    EXPECT_EQ(e.Field(), ProblemField::F);
  }
  EXPECT_TRUE(ProblemTextErrors(OscillatorText()).empty());
}

// The numbers are read with a point whatever the locale, and without an
// exact solution the problem has none.
TEST(ReadProblem, NumbersWithAPointInEveryLocaleAndNoExactSolution) {
  ProblemText text = OscillatorText();
  // Covers surrounding blanks, an exponent and a leading plus. The values chosen are exact in
  // binary, so they can be compared for equality below.
  text.t0 = " -0.5 ";
  text.t1 = "1.25e1";
  text.y0 = "+0.125";
  text.z0 = "-3";
  text.exactY = "";
  // A lone tab counts as empty like "", so both halves are absent and the text is valid; only one
  // absent half would be a fault.
  text.exactZ = "\t";
  const char* const previous = std::setlocale(LC_ALL, nullptr);
  // Copied into a string because later setlocale calls may overwrite the storage the returned
  // pointer refers to.
  const std::string saved = previous != nullptr ? previous : "C";
  // The Russian locale writes decimals with a comma, so a reader that followed the locale would
  // stop at the point in "1.25e1".
  for (const char* locale : {"C", "ru_RU.UTF-8"}) {
    SCOPED_TRACE(locale);
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;  // the test.sh install has both
    const std::shared_ptr<const Problem> problem = ReadProblem(text);
    EXPECT_EQ(problem->t0, -0.5);
    EXPECT_EQ(problem->t1, 12.5);
    EXPECT_EQ(problem->y0, 0.125);
    EXPECT_EQ(problem->z0, -3.0);
    EXPECT_EQ(problem->exact, nullptr);
    // Without an exact solution there is nothing to compare, and the check reports no mismatch.
    EXPECT_FALSE(CheckExactSolution(*problem));
    EXPECT_FALSE(problem->IsExercise());
  }
  // The locale belongs to the whole process, so tests that run later would inherit the last one
  // set. The loop uses only EXPECT, which does not return, so a failed comparison still gets here.
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
