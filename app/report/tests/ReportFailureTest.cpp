/*
 * Runs DescribeFailure over a table of exceptions and compares the exit status and the whole
 * message. The rows reach each of its branches: a ReportWriteError answered with its own what(),
 * an InputError with or without a notation hint, and other thrown values, worded by WordFailure
 * alone.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "experiment/RunInputs.h"
#include "numerics/FloatingPointFaults.h"
#include "report/ReportFailure.h"
#include "report/ReportOutput.h"

namespace {

// The exit statuses are the documented ones: 1 for what the user can mend,
// 70 for a fault of the program, whose message says so.
TEST(ReportFailure, TheUsersErrorsAreStatusOneAndTheProgramsFaultsSeventy) {
  const std::string internal = "Internal error (a fault in the program, not in your input): ";
  // make_exception_ptr stores a copy by the argument's static type, so each row must pass the
  // concrete class: a base-class reference would slice it and reach another catch branch.
  const struct {
    const char* what;
    std::exception_ptr failure;
    // Written as plain numbers rather than the header's constants, so a changed constant fails
    // here.
    int status;
    // Without the "error: " that precedes it on standard error. The output row takes its reason
    // from strerror, as the C library words it.
    std::string message;
  } cases[] = {
      {"input",
       std::make_exception_ptr(
           InputError(EditField::Edit1, ConversionError(InputFault::NotAnInteger, "abc"))),
       1, "'abc' is not a valid integer value"},
      // A number in the other notation: the message, then how this locale writes it.
      {"Eps with a comma, a point locale",
       std::make_exception_ptr(InputError(EditField::Edit3,
                                          ConversionError(InputFault::NotAFloat, "0,01"),
                                          LocaleNotation{".", "0.01"})),
       1,
       "'0,01' is not a valid floating point value; this locale writes decimals with a point: "
       "0.01"},
      {"Eps with a point, a comma locale",
       std::make_exception_ptr(InputError(EditField::Edit3,
                                          ConversionError(InputFault::NotAFloat, "1.5E-3"),
                                          LocaleNotation{",", "1,5E-3"})),
       1,
       "'1.5E-3' is not a valid floating point value; this locale writes decimals with a comma: "
       "1,5E-3"},
      {"Eps with a point, another separator",
       std::make_exception_ptr(InputError(EditField::Edit3,
                                          ConversionError(InputFault::NotAFloat, "0.5"),
                                          LocaleNotation{"٫", "0٫5"})),
       1, "'0.5' is not a valid floating point value; this locale writes decimals with '٫': 0٫5"},
      {"numerics", std::make_exception_ptr(FloatingPointError(FloatingPointFault::Overflow)), 1,
       "Floating point overflow"},
      {"output", std::make_exception_ptr(ReportWriteError(ENOSPC)), 1,
       std::string("cannot write the report: ") + std::strerror(ENOSPC)},
      {"memory", std::make_exception_ptr(std::bad_alloc()), 1,
       "Not enough memory for this run; try a smaller N"},
      {"logic error", std::make_exception_ptr(std::out_of_range("vector::at")), 70,
       internal + "vector::at"},
      {"other runtime error", std::make_exception_ptr(std::runtime_error("lost")), 70,
       internal + "lost"},
      {"not an exception class", std::make_exception_ptr(42), 70,
       internal + "an exception of unknown type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // For '0,01' with the notation {".", "0.01"}, the InputError branch builds the hint ending in
    // "0.01", which is appended to the worded message.
    const ReportFailure described = DescribeFailure(c.failure);
    // EXPECT, not ASSERT, so a wrong status still shows the message and lets the later rows run.
    EXPECT_EQ(described.status, c.status);
    EXPECT_EQ(described.message, c.message);
  }
}

}  // namespace
