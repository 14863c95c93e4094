#pragma once

// The words of every error the user is told of, each text written once here
// for the window and the report modes. The errors themselves are typed where
// they arise, with the kind and the value that caused them: a text that does
// not convert (ConversionError) or an input the run rejects (InputError, both
// naming the text or the number), a floating-point fault of the numerics
// (FloatingPointError, its fault), output that cannot be written
// (ReportWriteError, FileWriteError: what and why). Running out of memory is
// std::bad_alloc; any other exception is a fault of the program.
//
// The texts of a rejected input, of a floating-point fault and of a file
// that cannot be written are English wherever they show (what() of their
// exceptions). Those the window says in its own language (running out of
// memory, a fault of the program, the notation of a number, a file whose
// data could not be written) are the interface's Russian for the window,
// translated through InterfaceText, and English for the report modes, which
// install no translation.

#include <exception>
#include <optional>
#include <string>

#include "numerics/FloatingPointFaults.h"

// What an input the user gave is rejected for.
enum class InputFault {
  NotAnInteger,   // its text is no integer (N, K)
  NotAFloat,      // its text is no floating-point number (Eps)
  FloatingPoint,  // the value leads to a floating-point fault: N = 0's step, an Eps beyond a double
  StepCountOutOfRange,  // N outside 1..kMaxSteps
  EpsNotPositive,       // Eps not above 0
};

// Who tells the user: the window, in its interface's language, or a report
// mode, in English whatever the interface.
enum class ToldBy { Window, ReportMode };

// "'<typed>' is not a valid integer value" (NotAnInteger), "'<typed>' is not
// a valid floating point value" (NotAFloat).
std::string NotConvertedText(InputFault fault, const std::string& typed);

// "N must be from 1 to 1000000"
std::string StepCountRangeMessage();
inline constexpr const char* kEpsNotPositiveMessage = "Eps must be greater than 0";

// How the locale writes a number that was typed in the other notation, with
// its decimal separator: "Дробная часть в этих региональных настройках
// отделяется запятой: 0,01" in the window, "this locale writes decimals with
// a comma: 0,01" in a report mode.
std::string NotationHintText(ToldBy toldBy, const std::string& decimalSeparator,
                             const std::string& number);

// "Недостаточно памяти для этого расчёта; попробуйте меньшее N" in the
// window, "Not enough memory for this run; try a smaller N" in a report mode.
std::string OutOfMemoryText(ToldBy toldBy);

// A fault of the program, not of the input: "Internal error (a fault in the
// program, not in your input): <what>"; for an exception that is not a
// std::exception (no `what`), "an exception of unknown type" in its place.
std::string InternalErrorText(ToldBy toldBy, const std::optional<std::string>& what);

// "cannot write <target>: <reason>", or "cannot write <target>" without a reason.
std::string CannotWriteText(const std::string& target, const std::string& reason);

// "cannot read <target>: <reason>", or "cannot read <target>" without a reason.
std::string CannotReadText(const std::string& target, const std::string& reason);

// The reason of a file whose writer gave up without the system's saying why:
// "данные не удалось записать", "the data could not be written".
std::string DataNotWrittenText(ToldBy toldBy);

// The errors of a problem the user gives (Problem.h, ProblemFile.h,
// ExactSolutionCheck.h). Their texts are the interface's Russian in the
// window, through InterfaceText, and English in a report mode. A position in
// an expression is told counting its characters from 1.
class ProblemError;
class ProblemFileError;
struct ExactSolutionMismatch;
enum class ProblemField;

// The name of a problem's field as its file's key: y', z', t0, t1, y0, z0, y, z.
const char* ProblemFieldName(ProblemField field);

// What is wrong with the field, without naming it (the window shows it at the
// field): "unknown name 'x' at position 3 (an expression of y' and z' may name
// t, y, z and pi)", "t1 must be greater than t0", ...
std::string ProblemFaultText(ToldBy toldBy, const ProblemError& error);

// The same after the field's name: "z': unknown name 'x' at position 3 (...)".
std::string ProblemErrorText(ToldBy toldBy, const ProblemError& error);

// A problem file's fault with its line: "line 4: unknown key 'w' (the keys
// are name, y', z', t0, t1, y0, z0, y, z)"; a key missing from the whole file
// without one: "no line gives t1".
std::string ProblemFileErrorText(ToldBy toldBy, const ProblemFileError& error);

// A field's fault in a problem file, with the line that gives the field
// (ProblemFileLine): "line 5: z': unknown name 'x' at position 3 (...)";
// without a line (0) as ProblemErrorText.
std::string ProblemFileFieldErrorText(ToldBy toldBy, int line, const ProblemError& error);

// The warning of an exact solution that fails the check, its numbers written
// with decimalSeparator: "the exact solution does not satisfy z' = g: at
// t = 1.5, |z'(t) - g| = 3.1250E-02", "... does not start at the initial
// values: |y(t0) - y0| = 1.0000E-01", "... cannot be computed at t = 0:
// Floating point division by zero".
std::string ExactSolutionMismatchText(ToldBy toldBy, const ExactSolutionMismatch& mismatch,
                                      const std::string& decimalSeparator);

// Whose fault an error is: the user's (an input, the floating-point fault it
// led to, memory a smaller run would not have needed) or the program's.
enum class FailureKind { Input, FloatingPoint, OutOfMemory, Internal };

struct WordedFailure {
  FailureKind kind;
  std::string text;   // what the user is told
  std::string cause;  // for an internal error, what() (in English) as the log shows it
};

// The words of the exception that ended a computation, one the layers below
// the window raise or any other (an internal error); `failure` is not null.
// A ProblemError or ProblemFileError is the user's input, worded as above.
// An InputError's text is without its notation hint, which the window shows
// below it and report mode after it.
WordedFailure WordFailure(const std::exception_ptr& failure, ToldBy toldBy);

// A typed problem's method that a floating-point fault ended, and one that
// left any sensible range (RunResults.h: MethodResults::failure,
// unstableFrom); t written as the run's messages write numbers (FloatToStr).
// The fault's own words stay English, as everywhere.
struct MethodDescription;
struct MethodFailure;

// "Явный метод: Floating point division by zero на шаге 37, t = 1,36; его
// значения дальше не вычислены" in the window, "explicit method: Floating
// point division by zero at step 37, t = 1.36; no values after it" in a
// report mode.
std::string MethodFailureText(ToldBy toldBy, const MethodDescription& method,
                              const MethodFailure& failure, const std::string& decimalSeparator);

// "Явный метод неустойчив: с t = 0,03 его значения вышли за разумные пределы"
// in the window, "explicit method is unstable: its values leave any sensible
// range from t = 0.03" in a report mode.
std::string UnstableMethodText(ToldBy toldBy, const MethodDescription& method, double t,
                               const std::string& decimalSeparator);

// What a view or table says in place of the true errors of a problem
// without an exact solution: "У задачи нет точного решения: истинные
// погрешности не вычисляются", "the problem has no exact solution: no true
// errors".
std::string NoExactSolutionText(ToldBy toldBy);
