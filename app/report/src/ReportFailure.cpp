/*
 * Rethrows the stored exception and lets the first matching catch clause pick the exit status and
 * the message.
 */
#include "report/ReportFailure.h"

#include <new>

#include "experiment/ExperimentRun.h"
#include "experiment/RunInputs.h"
#include "numerics/FloatingPointFaults.h"
#include "report/ReportOutput.h"

ReportFailure DescribeFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const InputError& e) {
    return {kUserErrorStatus, e.what()};
  } catch (const FloatingPointError& e) {
    return {kUserErrorStatus, e.what()};
  } catch (const ReportWriteError& e) {
    return {kUserErrorStatus, e.what()};
  } catch (const std::bad_alloc&) {
    return {kUserErrorStatus, kOutOfMemoryMessage};
  } catch (const std::exception& e) {
    // Must stay below the clauses above: ReportWriteError and std::bad_alloc also derive from
    // std::exception and would turn from status 1 into 70 here.
    return {kInternalErrorStatus, InternalErrorMessage(e.what())};
  } catch (...) {
    return {kInternalErrorStatus, InternalErrorMessage("an exception of unknown type")};
  }
}
