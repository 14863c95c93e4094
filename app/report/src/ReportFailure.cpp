#include "report/ReportFailure.h"

#include <string>

#include "experiment/ErrorText.h"
#include "experiment/RunInputs.h"
#include "report/ReportOutput.h"

ReportFailure DescribeFailure(const std::exception_ptr& failure) {
  // After the message of a number typed in the other notation, how this
  // locale writes it: "; this locale writes decimals with a point: 0.01".
  std::string hint;
  try {
    std::rethrow_exception(failure);
  } catch (const ReportWriteError& e) {
    return {kUserErrorStatus, e.what()};
  } catch (const InputError& e) {
    if (e.Notation())
      hint = "; " + NotationHintText(ToldBy::ReportMode, e.Notation()->decimalSeparator,
                                     e.Notation()->text);
  } catch (...) {  // worded below
  }
  const WordedFailure worded = WordFailure(failure, ToldBy::ReportMode);
  return {worded.kind == FailureKind::Internal ? kInternalErrorStatus : kUserErrorStatus,
          worded.text + hint};
}
