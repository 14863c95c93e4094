#include "report/ReportFailure.h"

#include <new>
#include <string>

#include "experiment/ExperimentRun.h"
#include "experiment/RunInputs.h"
#include "numerics/FloatingPointFaults.h"
#include "report/ReportOutput.h"

namespace {

// "; this locale writes decimals with a point: 0.01" after the message of a
// number typed in the other notation; nothing after any other.
std::string NotationHint(const InputError& error) {
  if (!error.Notation()) return {};
  const std::string& separator = error.Notation()->decimalSeparator;
  const std::string mark = separator == "."   ? "a point"
                           : separator == "," ? "a comma"
                                              : "'" + separator + "'";
  return "; this locale writes decimals with " + mark + ": " + error.Notation()->text;
}

}  // namespace

ReportFailure DescribeFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const InputError& e) {
    return {kUserErrorStatus, e.what() + NotationHint(e)};
  } catch (const FloatingPointError& e) {
    return {kUserErrorStatus, e.what()};
  } catch (const ReportWriteError& e) {
    return {kUserErrorStatus, e.what()};
  } catch (const std::bad_alloc&) {
    return {kUserErrorStatus, kOutOfMemoryMessage};
  } catch (const std::exception& e) {
    return {kInternalErrorStatus, InternalErrorMessage(e.what())};
  } catch (...) {
    return {kInternalErrorStatus, InternalErrorMessage("an exception of unknown type")};
  }
}
