/*
 * Table-driven tests of how errors are carried and worded. The first two tests call the reading
 * and conversion functions with bad values, catch the typed exception and compare its fields with
 * a row written by hand. The third throws nothing: it hands ready-made exceptions to the wording
 * function and compares the kind, text and cause that come back. The rows are independent, and a
 * trace names the one that failed.
 */
#include "experiment/ErrorText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "experiment/RunInputs.h"
#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"

namespace {

// Each input a run rejects is typed where it is rejected: its fault, its
// field and the value that caused it (the text typed, the floating-point
// fault, the number out of range), whether it came as a text or a number.
TEST(ErrorText, EveryRejectedInputCarriesItsFaultAndTheValueThatCausedIt) {
  // NaN is unequal even to itself, so a row that expects it cannot be compared with EXPECT_EQ; the
  // loop below asks isnan instead.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::function<void()> read;
    // The fault depends on how the text fails, not just on its size: 2147483648, one above the
    // largest 32-bit int, is NotAnInteger and keeps its text, while 1e400 is a FloatingPoint
    // overflow and keeps none.
    InputFault fault;
    EditField field;
    // The loop compares this and the next two members in every row, so a row gives "", None or 0
    // where its fault carries no such value, and the exception must hold the same.
    std::string typed;                 // NotAnInteger, NotAFloat
    FloatingPointFault floatingPoint;  // FloatingPoint
    double number;                     // StepCountOutOfRange, EpsNotPositive
    // The same number in the separator the reader was given: 0.01 read with a comma expects 0,01.
    // Empty means that the error must offer no other notation.
    std::optional<std::string> inLocale;
  } cases[] = {
      {"N no integer",
       [] { ReadRunInputs(" 1x", true, "", "0,01", ","); },
       InputFault::NotAnInteger,
       EditField::Edit1,
       " 1x",
       FloatingPointFault::None,
       0,
       {}},
      {"N = 0",
       [] { ReadRunInputs("0", true, "", "0,01", ","); },
       InputFault::FloatingPoint,
       EditField::Edit1,
       "",
       FloatingPointFault::DivisionByZero,
       0,
       {}},
      {"N too large",
       [] { ReadRunInputs("1000001", true, "", "0,01", ","); },
       InputFault::StepCountOutOfRange,
       EditField::Edit1,
       "",
       FloatingPointFault::None,
       1000001,
       {}},
      {"N negative, as a number",
       [] {
         // The number goes straight to the check with no text read, so Typed() must be empty and
         // -7 must come back through Number().
         CheckRunInputs({-7, true, 0, 0.01});
       },
       InputFault::StepCountOutOfRange,
       EditField::Edit1,
       "",
       FloatingPointFault::None,
       -7,
       {}},
      {"K no integer",
       [] { ReadRunInputs("10", false, "2147483648", "", ","); },
       InputFault::NotAnInteger,
       EditField::Edit2,
       "2147483648",
       FloatingPointFault::None,
       0,
       {}},
      {"Eps in the other notation", [] { ReadRunInputs("10", true, "", "0.01", ","); },
       InputFault::NotAFloat, EditField::Edit3, "0.01", FloatingPointFault::None, 0, "0,01"},
      {"Eps no number",
       [] { ReadRunInputs("10", true, "", "abc", "."); },
       InputFault::NotAFloat,
       EditField::Edit3,
       "abc",
       FloatingPointFault::None,
       0,
       {}},
      {"Eps beyond a double",
       [] { ReadRunInputs("10", true, "", "1e400", "."); },
       InputFault::FloatingPoint,
       EditField::Edit3,
       "",
       FloatingPointFault::Overflow,
       0,
       {}},
      {"Eps negative",
       [] { ReadRunInputs("10", true, "", "-0.5", "."); },
       InputFault::EpsNotPositive,
       EditField::Edit3,
       "",
       FloatingPointFault::None,
       -0.5,
       {}},
      {"Eps NaN, as a number",
       [] {
         CheckRunInputs({10, true, 0, std::numeric_limits<double>::quiet_NaN()});
       },
       InputFault::EpsNotPositive,
       EditField::Edit3,
       "",
       FloatingPointFault::None,
       nan,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.read();
      // Reached only if the call threw nothing. The failure is recorded without leaving the test,
      // so the remaining rows still run.
      ADD_FAILURE() << "taken";
    } catch (const InputError& e) {
      EXPECT_EQ(e.Fault(), c.fault);
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_EQ(e.Typed(), c.typed);
      EXPECT_EQ(e.FloatingPoint(), c.floatingPoint);
      if (std::isnan(c.number)) {
        EXPECT_TRUE(std::isnan(e.Number())) << e.Number();
      } else {
        EXPECT_EQ(e.Number(), c.number);
      }
      // An assertion that ends the test, because the next lines dereference Notation() on the
      // strength of the row's value alone.
      ASSERT_EQ(e.Notation().has_value(), c.inLocale.has_value());
      if (c.inLocale) {
        EXPECT_EQ(e.Notation()->text, *c.inLocale);
      }
    }
  }
}

// The conversions say what they could not read, and as what.
TEST(ErrorText, AConversionCarriesTheTextItCouldNotRead) {
  // These errors come from the conversions themselves, which are given no field, so a row has only
  // the fault and the text. The empty text is a case of its own: it is no number, not zero.
  const struct {
    std::function<void()> convert;
    InputFault fault;
    const char* typed;
  } cases[] = {
      {[] { StrToInt("$1G"); }, InputFault::NotAnInteger, "$1G"},
      {[] { StrToFloat("1,5", "."); }, InputFault::NotAFloat, "1,5"},
      {[] { StrToFloat("", ","); }, InputFault::NotAFloat, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    try {
      c.convert();
      ADD_FAILURE() << "converted";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.Fault(), c.fault);
      EXPECT_EQ(e.Typed(), c.typed);
      // Holds the exception's own message to the shared wording function, so the two cannot drift
      // apart.
      EXPECT_EQ(e.what(), NotConvertedText(c.fault, c.typed));
    }
  }
}

// Whose fault an error is decides how report mode ends; what it is told
// comes from one wording, the same for every kind of exception.
TEST(ErrorText, AFailureIsTheUsersOrTheProgramsAndWordedForReportMode) {
  // Each Internal row expects this prefix followed by its cause; the other kinds expect an empty
  // cause and a text without the prefix.
  const std::string internal = "Internal error (a fault in the program, not in your input): ";
  const struct {
    const char* what;
    // Holding the exception by pointer lets one table mix unrelated types, even a plain int, which
    // has no what() to take a message from.
    std::exception_ptr failure;
    FailureKind kind;
    std::string text;
    std::string cause;
  } cases[] = {
      {"input",
       std::make_exception_ptr(InputError(EditField::Edit3, InputFault::EpsNotPositive, 0)),
       FailureKind::Input, "Eps must be greater than 0", ""},
      {"numerics",
       std::make_exception_ptr(FloatingPointError(FloatingPointFault::InvalidOperation)),
       FailureKind::FloatingPoint, "Invalid floating point operation", ""},
      {"memory", std::make_exception_ptr(std::bad_alloc()), FailureKind::OutOfMemory,
       "Not enough memory for this run; try a smaller N", ""},
      {"a conversion unread", std::make_exception_ptr(ConversionError(InputFault::NotAFloat, "x")),
       FailureKind::Internal, internal + "'x' is not a valid floating point value",
       "'x' is not a valid floating point value"},
      {"logic error", std::make_exception_ptr(std::logic_error("lost")), FailureKind::Internal,
       internal + "lost", "lost"},
      {"no exception class", std::make_exception_ptr(7), FailureKind::Internal,
       internal + "an exception of unknown type", "an exception of unknown type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The type decides the kind: an InputError is the user's, but a ConversionError that gets this
    // far without having become one counts as Internal, though it too began with unreadable text.
    const WordedFailure worded = WordFailure(c.failure, ToldBy::ReportMode);
    EXPECT_EQ(worded.kind, c.kind);
    EXPECT_EQ(worded.text, c.text);
    EXPECT_EQ(worded.cause, c.cause);
  }
}

}  // namespace
