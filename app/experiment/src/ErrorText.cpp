/*
 * Words the program's failures and faults for two readers: a report mode gets fixed English, the
 * window gets texts looked up through InterfaceText. The texts build on one another: a file's
 * message puts a line number before a problem's, a problem's puts the field's name before the
 * fault, and that may in turn rest on the fault of an expression. WordFailure is where a caught
 * exception enters and is sorted into a kind with its text. A fault value that a switch has no
 * words for ends in std::logic_error.
 */
#include "experiment/ErrorText.h"

#include <new>
#include <stdexcept>

#include "experiment/ExactSolutionCheck.h"
#include "experiment/InterfaceText.h"
#include "experiment/Methods.h"
#include "experiment/Problem.h"
#include "experiment/ProblemFile.h"
#include "experiment/RunInputs.h"
#include "experiment/TextConversions.h"

namespace {

// Stays in English for both readers where WordFailure passes it on as the raw description; only
// the window's own message has a translated counterpart.
constexpr const char* kUnknownException = "an exception of unknown type";

}  // namespace

// Accepts just the two conversion faults. ConversionError calls this while it is being
// constructed, so building one with another fault throws std::logic_error instead.
std::string NotConvertedText(InputFault fault, const std::string& typed) {
  if (fault == InputFault::NotAnInteger) return "'" + typed + "' is not a valid integer value";
  if (fault == InputFault::NotAFloat) return "'" + typed + "' is not a valid floating point value";
  throw std::logic_error("an input fault that is no conversion's");
}

// Takes no reader, so the text is the same in the window and in a report mode. The limit is read
// from kMaxSteps and follows any change to it.
std::string StepCountRangeMessage() { return "N must be from 1 to " + std::to_string(kMaxSteps); }

// The number is expected to be written with the locale's separator already, as InLocaleNotation
// gives it; nothing is converted here. With a comma and 0,01 a report mode reads "this locale
// writes decimals with a comma: 0,01".
std::string NotationHintText(ToldBy toldBy, const std::string& decimalSeparator,
                             const std::string& number) {
  if (toldBy == ToldBy::ReportMode) {
    // Point and comma are spelled out, because the bare marks are easily missed in a sentence;
    // another separator is quoted as it is.
    const std::string mark = decimalSeparator == "."   ? "a point"
                             : decimalSeparator == "," ? "a comma"
                                                       : "'" + decimalSeparator + "'";
    return "this locale writes decimals with " + mark + ": " + number;
  }
  // Point and comma have whole sentences of their own, since the Russian word for the mark changes
  // its ending with the sentence and could not be put in as an argument. Any other separator is
  // shown as a sign.
  if (decimalSeparator == ".")
    return WithArguments(
        InterfaceText("ErrorText",
                      "Дробная часть в этих региональных настройках отделяется точкой: %1"),
        {number});
  if (decimalSeparator == ",")
    return WithArguments(
        InterfaceText("ErrorText",
                      "Дробная часть в этих региональных настройках отделяется запятой: %1"),
        {number});
  return WithArguments(
      InterfaceText("ErrorText",
                    "Дробная часть в этих региональных настройках отделяется знаком «%1»: %2"),
      {decimalSeparator, number});
}

std::string OutOfMemoryText(ToldBy toldBy) {
  if (toldBy == ToldBy::ReportMode) return "Not enough memory for this run; try a smaller N";
  return InterfaceText("ErrorText", "Недостаточно памяти для этого расчёта; попробуйте меньшее N");
}

// An empty optional means that the exception carried no description, as when something other than
// a std::exception was thrown. A description that is given is appended untranslated, for the
// window too.
std::string InternalErrorText(ToldBy toldBy, const std::optional<std::string>& what) {
  if (toldBy == ToldBy::ReportMode)
    return "Internal error (a fault in the program, not in your input): " +
           what.value_or(kUnknownException);
  return InterfaceText("ErrorText", "Внутренняя ошибка (сбой в программе, а не в ваших данных): ") +
         (what ? *what : InterfaceText("ErrorText", "исключение неизвестного типа"));
}

// An empty reason drops the colon as well, so a target of out.csv gives just "cannot write
// out.csv". The wording is English for every reader.
std::string CannotWriteText(const std::string& target, const std::string& reason) {
  return "cannot write " + target + (reason.empty() ? "" : ": " + reason);
}

std::string CannotReadText(const std::string& target, const std::string& reason) {
  return "cannot read " + target + (reason.empty() ? "" : ": " + reason);
}

std::string DataNotWrittenText(ToldBy toldBy) {
  if (toldBy == ToldBy::ReportMode) return "the data could not be written";
  return InterfaceText("ErrorText", "данные не удалось записать");
}

namespace {

// Separates the two fields whose expressions may use t and pi alone from the others, for the hint
// on unknown names.
bool IsExactSolutionField(ProblemField field) {
  return field == ProblemField::ExactY || field == ProblemField::ExactZ;
}

// The words of an expression's fault in `field`; positions counted from 1.
std::string ExpressionFaultText(ToldBy toldBy, ProblemField field, const ExpressionError& e) {
  // Position() counts from 0 and readers count from 1: a fault at the very first place is told as
  // position 1.
  const std::string at = std::to_string(e.Position() + 1);
  const std::string& token = e.Token();
  const bool english = toldBy == ToldBy::ReportMode;
  // Each case returns, and there is no default: a compiler that checks switches over enumerations
  // can then point out a fault added without words, and at run time it reaches the throw below.
  switch (e.Fault()) {
    case ExpressionFault::UnexpectedCharacter:
      if (english) return "unexpected character '" + token + "' at position " + at;
      return WithArguments(InterfaceText("ErrorText", "неожиданный символ «%1» в позиции %2"),
                           {token, at});
    // Names no token and no position, since the fault lies where the text stops.
    case ExpressionFault::UnexpectedEnd:
      if (english) return "the expression ends where a number, a name or '(' is due";
      return InterfaceText("ErrorText",
                           "выражение обрывается там, где ожидается число, имя или «(»");
    case ExpressionFault::UnexpectedToken:
      if (english) return "'" + token + "' cannot stand at position " + at;
      return WithArguments(InterfaceText("ErrorText", "«%1» не может стоять в позиции %2"),
                           {token, at});
    case ExpressionFault::MissingClosingParenthesis:
      if (english) return "the '(' at position " + at + " is not closed";
      return WithArguments(InterfaceText("ErrorText", "скобка «(» в позиции %1 не закрыта"), {at});
    case ExpressionFault::UnknownName:
      // The hint depends on the field, because y and z may stand in the equations but not in the
      // exact solution. Without this test the message would offer names that the field does not
      // take.
      if (IsExactSolutionField(field)) {
        if (english)
          return "unknown name '" + token + "' at position " + at +
                 " (the exact solution may name t and pi)";
        return WithArguments(
            InterfaceText("ErrorText",
                          "неизвестное имя «%1» в позиции %2 (в точном решении возможны t и pi)"),
            {token, at});
      }
      if (english)
        return "unknown name '" + token + "' at position " + at +
               " (y' and z' may name t, y, z and pi)";
      return WithArguments(
          InterfaceText("ErrorText",
                        "неизвестное имя «%1» в позиции %2 (в y' и z' возможны t, y, z и pi)"),
          {token, at});
    // The list of functions is written out once in each language, so a change to the functions an
    // expression may call has to be made in both texts.
    case ExpressionFault::UnknownFunction:
      if (english)
        return "unknown function '" + token + "' at position " + at +
               " (the functions are sqrt, exp, log, sin, cos, tan, atan, abs, sinh, cosh, tanh, "
               "asin, acos)";
      return WithArguments(
          InterfaceText("ErrorText",
                        "неизвестная функция «%1» в позиции %2 (функции: sqrt, exp, log, sin, cos, "
                        "tan, atan, abs, sinh, cosh, tanh, asin, acos)"),
          {token, at});
    case ExpressionFault::NotAFunction:
      if (english) return "'" + token + "' at position " + at + " is not a function";
      return WithArguments(InterfaceText("ErrorText", "«%1» в позиции %2 — не функция"),
                           {token, at});
    case ExpressionFault::WrongArgumentCount:
      if (english) return "the function '" + token + "' at position " + at + " takes one argument";
      return WithArguments(
          InterfaceText("ErrorText", "функция «%1» в позиции %2 принимает один аргумент"),
          {token, at});
    case ExpressionFault::BadNumber:
      // A comma in the token suggests a decimal comma, so 0,5 gets the advice to write a point,
      // while a malformed number without a comma is only said not to read.
      if (token.find(',') != std::string::npos) {
        if (english)
          return "'" + token + "' at position " + at + ": expressions write decimals with a point";
        return WithArguments(
            InterfaceText("ErrorText",
                          "«%1» в позиции %2: в выражениях дробная часть отделяется точкой"),
            {token, at});
      }
      if (english) return "the number '" + token + "' at position " + at + " does not read";
      return WithArguments(InterfaceText("ErrorText", "число «%1» в позиции %2 не читается"),
                           {token, at});
    case ExpressionFault::Empty:
      if (english) return "the expression is empty";
      return InterfaceText("ErrorText", "выражение пусто");
  }
  throw std::logic_error("an expression fault without words");
}

}  // namespace

// The names are the keys a problem file uses, so they are not translated. The derivatives carry a
// prime: F is y' while ExactY is plain y. What is returned is a string literal, which the caller
// need not free or copy.
const char* ProblemFieldName(ProblemField field) {
  switch (field) {
    case ProblemField::F:
      return "y'";
    case ProblemField::G:
      return "z'";
    case ProblemField::T0:
      return "t0";
    case ProblemField::T1:
      return "t1";
    case ProblemField::Y0:
      return "y0";
    case ProblemField::Z0:
      return "z0";
    case ProblemField::ExactY:
      return "y";
    case ProblemField::ExactZ:
      return "z";
  }
  throw std::logic_error("a problem field without a name");
}

// Gives the fault without its field, for a caller that shows the field in some other way;
// ProblemErrorText adds the name in front.
std::string ProblemFaultText(ToldBy toldBy, const ProblemError& error) {
  const bool english = toldBy == ToldBy::ReportMode;
  const std::string& typed = error.Typed();
  switch (error.Fault()) {
    case ProblemFault::Expression:
      // An error with this fault must carry its ParseError(), which is dereferenced here
      // unchecked. The field goes along because the hint on unknown names depends on it.
      return ExpressionFaultText(toldBy, error.Field(), *error.ParseError());
    case ProblemFault::NotANumber:
      if (english) return "'" + typed + "' is not a number (decimals are written with a point)";
      return WithArguments(
          InterfaceText("ErrorText", "«%1» — не число (дробная часть отделяется точкой)"), {typed});
    case ProblemFault::NumberTooLarge:
      if (english) return "the number '" + typed + "' is too large";
      return WithArguments(InterfaceText("ErrorText", "число «%1» слишком велико"), {typed});
    case ProblemFault::EmptyInterval:
      if (english) return "t1 must be greater than t0";
      return InterfaceText("ErrorText", "t1 должно быть больше t0");
    case ProblemFault::IntervalTooLong:
      if (english) return "the interval from t0 to t1 is too long";
      return InterfaceText("ErrorText", "отрезок от t0 до t1 слишком длинный");
    case ProblemFault::ExactSolutionIncomplete:
      if (english) return "the exact solution needs both y and z, or neither";
      return InterfaceText("ErrorText", "точное решение задают оба выражения, y и z, или ни одно");
  }
  throw std::logic_error("a problem fault without words");
}

// An empty expression for F reads "y': the expression is empty" in a report mode.
std::string ProblemErrorText(ToldBy toldBy, const ProblemError& error) {
  return std::string(ProblemFieldName(error.Field())) + ": " + ProblemFaultText(toldBy, error);
}

std::string ProblemFileErrorText(ToldBy toldBy, const ProblemFileError& error) {
  const bool english = toldBy == ToldBy::ReportMode;
  const std::string line = std::to_string(error.Line());
  const std::string& key = error.Key();
  switch (error.Fault()) {
    case ProblemFileFault::NotUtf8:
      if (english) return "line " + line + ": not UTF-8 text";
      return WithArguments(InterfaceText("ErrorText", "строка %1: текст не в кодировке UTF-8"),
                           {line});
    case ProblemFileFault::NoEquals:
      if (english) return "line " + line + ": no '=' (each line is key = value)";
      return WithArguments(
          InterfaceText("ErrorText", "строка %1: нет знака «=» (строка имеет вид ключ = значение)"),
          {line});
    case ProblemFileFault::UnknownKey:
      if (english)
        return "line " + line + ": unknown key '" + key +
               "' (the keys are name, y', z', t0, t1, y0, z0, y, z)";
      return WithArguments(InterfaceText("ErrorText",
                                         "строка %1: неизвестный ключ «%2» (ключи: name, y', z', "
                                         "t0, t1, y0, z0, y, z)"),
                           {line, key});
    case ProblemFileFault::RepeatedKey:
      if (english) return "line " + line + ": the key '" + key + "' is given a second time";
      return WithArguments(InterfaceText("ErrorText", "строка %1: ключ «%2» задан повторно"),
                           {line, key});
    // The only fault told without a line number: the key is absent from the whole file, so there
    // is no line to point at.
    case ProblemFileFault::MissingKey:
      if (english) return "no line gives " + key;
      return WithArguments(InterfaceText("ErrorText", "ни одна строка не задаёт %1"), {key});
    case ProblemFileFault::ExactSolutionIncomplete: {
      const std::string other = key == "y" ? "z" : "y";
      if (english)
        return "line " + line + ": " + key + " without " + other +
               " (the exact solution needs both, or neither)";
      return WithArguments(
          InterfaceText("ErrorText",
                        "строка %1: %2 без %3 (точное решение задают оба выражения или ни одно)"),
          {line, key, other});
    }
  }
  throw std::logic_error("a problem file fault without words");
}

std::string ProblemFileFieldErrorText(ToldBy toldBy, int line, const ProblemError& error) {
  if (line == 0) return ProblemErrorText(toldBy, error);
  if (toldBy == ToldBy::ReportMode)
    return "line " + std::to_string(line) + ": " + ProblemErrorText(toldBy, error);
  return WithArguments(InterfaceText("ErrorText", "строка %1: %2"),
                       {std::to_string(line), ProblemErrorText(toldBy, error)});
}

std::string ExactSolutionMismatchText(ToldBy toldBy, const ExactSolutionMismatch& mismatch,
                                      const std::string& decimalSeparator) {
  const bool english = toldBy == ToldBy::ReportMode;
  const std::string t = FloatToStr(mismatch.t, decimalSeparator);
  // The residual is shown in the short form of five significant digits, as its size is what
  // matters, while t is written with up to fifteen so that the point can be found again.
  const std::string residual = ShortNumberText(mismatch.residual, decimalSeparator);
  // Comes before the parts: when a floating-point fault stopped the check, the message tells that
  // fault and leaves the residual out.
  if (mismatch.fault != FloatingPointFault::None) {
    const std::string fault = FloatingPointFaultMessage(mismatch.fault);
    if (english) return "the exact solution cannot be checked at t = " + t + ": " + fault;
    return WithArguments(
        InterfaceText("ErrorText", "точное решение не удаётся проверить при t = %1: %2"),
        {t, fault});
  }
  // The two initial-value cases leave t out, as their wording already names t0; the two equation
  // cases give the t at which the residual was found.
  switch (mismatch.part) {
    case ExactSolutionPart::InitialY:
      if (english)
        return "the exact solution does not start at the initial value: |y(t0) - y0| = " + residual;
      return WithArguments(
          InterfaceText("ErrorText",
                        "точное решение не начинается с начального значения: |y(t0) − y0| = %1"),
          {residual});
    case ExactSolutionPart::InitialZ:
      if (english)
        return "the exact solution does not start at the initial value: |z(t0) - z0| = " + residual;
      return WithArguments(
          InterfaceText("ErrorText",
                        "точное решение не начинается с начального значения: |z(t0) − z0| = %1"),
          {residual});
    case ExactSolutionPart::EquationY:
      if (english)
        return "the exact solution does not satisfy y' = f: at t = " + t +
               ", |y'(t) - f| = " + residual;
      return WithArguments(
          InterfaceText("ErrorText",
                        "точное решение не удовлетворяет уравнению y' = f: при t = %1 "
                        "|y'(t) − f| = %2"),
          {t, residual});
    case ExactSolutionPart::EquationZ:
      if (english)
        return "the exact solution does not satisfy z' = g: at t = " + t +
               ", |z'(t) - g| = " + residual;
      return WithArguments(
          InterfaceText("ErrorText",
                        "точное решение не удовлетворяет уравнению z' = g: при t = %1 "
                        "|z'(t) − g| = %2"),
          {t, residual});
  }
  throw std::logic_error("an exact solution's mismatch without words");
}

// Rethrows the exception to learn its type, so failure must not be null, which
// std::rethrow_exception does not allow. The handlers are tried from top to bottom, so the
// specific types have to stay above std::exception. The third field, the raw description, is
// filled for internal errors only.
WordedFailure WordFailure(const std::exception_ptr& failure, ToldBy toldBy) {
  try {
    std::rethrow_exception(failure);
  } catch (const InputError& e) {
    // The exception's own message is used unchanged, whoever the reader is; the same holds for
    // FloatingPointError below.
    return {FailureKind::Input, e.what(), {}};
  } catch (const ProblemError& e) {
    return {FailureKind::Input, ProblemErrorText(toldBy, e), {}};
  } catch (const ProblemFileError& e) {
    return {FailureKind::Input, ProblemFileErrorText(toldBy, e), {}};
  } catch (const FloatingPointError& e) {
    return {FailureKind::FloatingPoint, e.what(), {}};
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so under that handler a run too large for the
    // memory would be told as a fault in the program. The standard what() text is dropped in
    // favour of the advice to lower N.
    return {FailureKind::OutOfMemory, OutOfMemoryText(toldBy), {}};
  } catch (const std::exception& e) {
    return {FailureKind::Internal, InternalErrorText(toldBy, std::string(e.what())), e.what()};
  } catch (...) {
    // Reached by a thrown object that is not a std::exception and so has no what() to quote.
    return {FailureKind::Internal, InternalErrorText(toldBy, std::nullopt), kUnknownException};
  }
}

namespace {

// The method as a message names it: its name (translated) in the window, its
// key in a report mode.
std::string MethodNamed(ToldBy toldBy, const MethodDescription& method) {
  // Both callers put this at the start of a sentence, so the translated name has to fit there.
  if (toldBy == ToldBy::ReportMode) return std::string(method.key) + " method";
  return InterfaceText(kCurvesContext, method.sentenceName);
}

}  // namespace

// Tells at which step and t a floating-point fault ended the method. In a report mode the tail for
// step 12 and t = 0.6 is "at step 12, t = 0.6; no values after it".
std::string MethodFailureText(ToldBy toldBy, const MethodDescription& method,
                              const MethodFailure& failure, const std::string& decimalSeparator) {
  const std::string step = IntToStr(failure.step);
  const std::string t = FloatToStr(failure.t, decimalSeparator);
  const std::string fault = FloatingPointFaultMessage(failure.fault);
  if (toldBy == ToldBy::ReportMode)
    return MethodNamed(toldBy, method) + ": " + fault + " at step " + step + ", t = " + t +
           "; no values after it";
  // The arguments are listed in the order of their numbers in the text, so the fault comes second
  // and the step third; changing one side means changing the other.
  return WithArguments(
      InterfaceText("ErrorText", "%1: %2 на шаге %3, t = %4; его значения дальше не вычислены"),
      {MethodNamed(toldBy, method), fault, step, t});
}

// Only words the finding: the caller has judged the method unstable and supplies the t from which
// its values are out of range.
std::string UnstableMethodText(ToldBy toldBy, const MethodDescription& method, double t,
                               const std::string& decimalSeparator) {
  const std::string from = FloatToStr(t, decimalSeparator);
  if (toldBy == ToldBy::ReportMode)
    return MethodNamed(toldBy, method) +
           " is unstable: its values leave any sensible range from t = " + from;
  return WithArguments(
      InterfaceText("ErrorText", "%1 неустойчив: с t = %2 его значения вышли за разумные пределы"),
      {MethodNamed(toldBy, method), from});
}

// Ends without a full stop, because ConvergenceNote sets it inside a longer text that adds its
// own.
std::string NoExactSolutionText(ToldBy toldBy) {
  if (toldBy == ToldBy::ReportMode) return "the problem has no exact solution: no true errors";
  return InterfaceText("ErrorText",
                       "У задачи нет точного решения: истинные погрешности не вычисляются");
}
