#include "experiment/ErrorText.h"

#include <new>
#include <stdexcept>

#include "experiment/InterfaceText.h"
#include "experiment/Methods.h"
#include "experiment/RunInputs.h"
#include "experiment/TextConversions.h"

namespace {

constexpr const char* kUnknownException = "an exception of unknown type";

}  // namespace

std::string NotConvertedText(InputFault fault, const std::string& typed) {
  if (fault == InputFault::NotAnInteger) return "'" + typed + "' is not a valid integer value";
  if (fault == InputFault::NotAFloat) return "'" + typed + "' is not a valid floating point value";
  throw std::logic_error("an input fault that is no conversion's");
}

std::string StepCountRangeMessage() { return "N must be from 1 to " + std::to_string(kMaxSteps); }

std::string NotationHintText(ToldBy toldBy, const std::string& decimalSeparator,
                             const std::string& number) {
  if (toldBy == ToldBy::ReportMode) {
    const std::string mark = decimalSeparator == "."   ? "a point"
                             : decimalSeparator == "," ? "a comma"
                                                       : "'" + decimalSeparator + "'";
    return "this locale writes decimals with " + mark + ": " + number;
  }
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

std::string InternalErrorText(ToldBy toldBy, const std::optional<std::string>& what) {
  if (toldBy == ToldBy::ReportMode)
    return "Internal error (a fault in the program, not in your input): " +
           what.value_or(kUnknownException);
  return InterfaceText("ErrorText", "Внутренняя ошибка (сбой в программе, а не в ваших данных): ") +
         (what ? *what : InterfaceText("ErrorText", "исключение неизвестного типа"));
}

std::string CannotWriteText(const std::string& target, const std::string& reason) {
  return "cannot write " + target + (reason.empty() ? "" : ": " + reason);
}

std::string DataNotWrittenText(ToldBy toldBy) {
  if (toldBy == ToldBy::ReportMode) return "the data could not be written";
  return InterfaceText("ErrorText", "данные не удалось записать");
}

WordedFailure WordFailure(const std::exception_ptr& failure, ToldBy toldBy) {
  try {
    std::rethrow_exception(failure);
  } catch (const InputError& e) {
    return {FailureKind::Input, e.what(), {}};
  } catch (const FloatingPointError& e) {
    return {FailureKind::FloatingPoint, e.what(), {}};
  } catch (const std::bad_alloc&) {
    return {FailureKind::OutOfMemory, OutOfMemoryText(toldBy), {}};
  } catch (const std::exception& e) {
    return {FailureKind::Internal, InternalErrorText(toldBy, std::string(e.what())), e.what()};
  } catch (...) {
    return {FailureKind::Internal, InternalErrorText(toldBy, std::nullopt), kUnknownException};
  }
}

namespace {

// The method as a message names it: its name (translated) in the window, its
// key in a report mode.
std::string MethodNamed(ToldBy toldBy, const MethodDescription& method) {
  if (toldBy == ToldBy::ReportMode) return std::string(method.key) + " method";
  return InterfaceText(kCurvesContext, method.name);
}

}  // namespace

std::string MethodFailureText(ToldBy toldBy, const MethodDescription& method,
                              const MethodFailure& failure, const std::string& decimalSeparator) {
  const std::string step = IntToStr(failure.step);
  const std::string t = FloatToStr(failure.t, decimalSeparator);
  const std::string fault = FloatingPointFaultMessage(failure.fault);
  if (toldBy == ToldBy::ReportMode)
    return MethodNamed(toldBy, method) + ": " + fault + " at step " + step + ", t = " + t +
           "; no values after it";
  return WithArguments(
      InterfaceText("ErrorText",
                    "%1 метод: %2 на шаге %3, t = %4; его значения дальше не вычислены"),
      {MethodNamed(toldBy, method), fault, step, t});
}

std::string UnstableMethodText(ToldBy toldBy, const MethodDescription& method, double t,
                               const std::string& decimalSeparator) {
  const std::string from = FloatToStr(t, decimalSeparator);
  if (toldBy == ToldBy::ReportMode)
    return MethodNamed(toldBy, method) +
           " is unstable: its values leave any sensible range from t = " + from;
  return WithArguments(
      InterfaceText("ErrorText",
                    "%1 метод неустойчив: с t = %2 его значения вышли за разумные пределы"),
      {MethodNamed(toldBy, method), from});
}

std::string NoExactSolutionText(ToldBy toldBy) {
  if (toldBy == ToldBy::ReportMode) return "the problem has no exact solution: no true errors";
  return InterfaceText("ErrorText",
                       "У задачи нет точного решения: истинные погрешности не вычисляются");
}
