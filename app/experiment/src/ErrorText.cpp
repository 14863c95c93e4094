#include "experiment/ErrorText.h"

#include <new>
#include <stdexcept>

#include "experiment/InterfaceText.h"
#include "experiment/RunInputs.h"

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
