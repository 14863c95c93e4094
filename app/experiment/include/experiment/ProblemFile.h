#pragma once

// A problem in a file: UTF-8 text, one `key = value` a line, the keys exactly
//   name  y'  z'  t0  t1  y0  z0  y  z
// (y' and z' the right-hand sides, t0 and t1 the interval, y0 and z0 the
// initial values, y and z the exact solution). All are required but name, y
// and z; y and z come both or neither. A line whose first character other
// than a blank is `#` is a comment; blank lines are ignored. Blanks (spaces
// and tabs) around the key and the value do not count; the value is what
// follows the first `=`, and may be empty. A `#` after the `=` belongs to
// the value. Lines end with LF or CR LF; a leading byte order mark is
// skipped. The same in every locale: the numbers are written with a point.
//
//   # The stiff preset
//   name = stiff
//   y' = z
//   z' = -1000*y - 1001*z
//   t0 = 0
//   t1 = 1
//   y0 = 1
//   z0 = 0
//   y = (1000*exp(-t) - exp(-1000*t))/999
//   z = 1000*(exp(-1000*t) - exp(-t))/999

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "experiment/Problem.h"

// The keys of a problem file, in the order ProblemFileText writes them.
inline constexpr std::array<const char*, 9> kProblemFileKeys = {"name", "y'", "z'", "t0", "t1",
                                                                "y0",   "z0", "y",  "z"};

enum class ProblemFileFault {
  NotUtf8,                  // the line is no UTF-8 text
  NoEquals,                 // a line that is neither blank nor a comment has no `=`
  UnknownKey,               // the key is none of kProblemFileKeys (Key(): as written)
  RepeatedKey,              // the key was given on an earlier line already
  MissingKey,               // a required key is on no line (Line() 0: the file as a whole)
  ExactSolutionIncomplete,  // y without z or z without y (Line(): the one given, Key(): it)
};

// The first fault of a file: the line (from 1; 0 for a key missing from the
// whole file), the fault and the key it concerns (empty for NotUtf8 and
// NoEquals). what() is a message in English, for logs; ErrorText words it.
class ProblemFileError : public std::runtime_error {
 public:
  ProblemFileError(int line, ProblemFileFault fault, std::string key);

  int Line() const { return line_; }
  ProblemFileFault Fault() const { return fault_; }
  const std::string& Key() const { return key_; }

 private:
  int line_;
  ProblemFileFault fault_;
  std::string key_;
};

// The fields a file gives (name empty when it has none, exactY and exactZ
// empty without y and z); the fields are read by ReadProblem, which names a
// field's fault. Throws ProblemFileError.
ProblemText ParseProblemFile(std::string_view utf8);

// The line of a file that gives the field, 0 for none (an exact solution's
// key the file has not): for ReadProblem's error in what ParseProblemFile
// read from it (ErrorText's ProblemFileFieldErrorText). Throws
// ProblemFileError as ParseProblemFile does.
int ProblemFileLine(std::string_view utf8, ProblemField field);

// The file of a problem's text, which ParseProblemFile reads back to the
// same text where its fields are single lines without surrounding blanks
// (as ParseProblemFile gives them): a comment line, then one line for each
// key; name only when it is not empty, y and z only when either is given.
// A line break within a field is written as a space.
std::string ProblemFileText(const ProblemText& text);
