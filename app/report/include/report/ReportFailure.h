#pragma once

#include <exception>
#include <string>

// Exit statuses of the report modes besides 0, a complete report.
inline constexpr int kUserErrorStatus = 1;
// A fault of the program itself (sysexits' EX_SOFTWARE).
inline constexpr int kInternalErrorStatus = 70;

struct ReportFailure {
  int status;
  std::string message;  // the line for standard error, after "error: "
};

// What ended a report mode, and its exit status. The user's input, a fault of
// the numerics it led to, output that cannot be written and memory that runs
// out are errors the user can mend (kUserErrorStatus); anything else is a
// fault of the program, said as such (kInternalErrorStatus). `failure` is
// not null.
ReportFailure DescribeFailure(const std::exception_ptr& failure);
