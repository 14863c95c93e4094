#pragma once

// The program's command line and its modes: the window, or without any
// display one run printed to standard output (--report), a convergence study
// or the Newton iterations of the first steps as CSV (--convergence,
// --newton), or the lab report of one run written to a file (--lab-report).
// The report modes need Qt Core alone; what needs the window's libraries (Qt
// Widgets, Charts, SVG and PrintSupport) is left to WindowModes, so that the
// report modes never load them.

#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "experiment/LabReport.h"
#include "experiment/Methods.h"
#include "experiment/Problem.h"

class QCommandLineParser;

// What needs the window's libraries.
class WindowModes {
 public:
  virtual ~WindowModes() = default;
  // --help-all: the help with Qt's own options, which only the window's kind
  // of application object has; ends the process.
  [[noreturn]] virtual void ShowHelpAll(QCommandLineParser& parser, char** argv) = 0;
  // --lab-report FILE: one run of the report modes' inputs and its lab
  // report, whose charts need the window's kind of application. Returns the
  // exit status.
  virtual int WriteLabReport(const QCommandLineParser& parser, char** argv) = 0;
  // The window, or --screenshot FILE: a default run saved as a picture.
  // Returns the exit status.
  virtual int ShowWindow(const QCommandLineParser& parser, int argc, char** argv) = 0;
};

// The whole program on its command line: the report mode asked for, or what
// `window` does. A limit on the size of files fails the write that passes
// it instead of ending the program (SIGXFSZ is ignored, in the programs it
// starts too).
int ProgramMain(int argc, char** argv, WindowModes& window);

// Every error is one line on standard error; what the user typed may be part
// of it and is written visibly (VisibleText), never as terminal controls.
void PrintError(const std::string& message);
// Prints the error of a command line the program cannot use; returns its exit
// status.
int UsageError(const std::string& message);

// The bytes typed of what the parser hands back: each byte of argv is one
// Latin-1 character in the parsed text.
std::string TypedBytes(const QString& parsed);

// A file name as Qt names files, or nothing when the bytes typed would not
// name the same file: Qt reads file names as UTF-8 and would lose any other
// byte.
std::optional<QString> FileName(const std::string& typed);
std::string NotAFileNameMessage(const char* option, const std::string& typed);

// The text of a report mode's input: the bytes typed, or the window's
// initial text.
std::string InputText(const QCommandLineParser& parser, const QString& option,
                      const std::string& initial);

// The lab report's author as given by --student, --group, --variant and
// --teacher: the text typed, read as UTF-8 (a byte that is not becomes
// U+FFFD); empty where an option is not given.
LabReportAuthor CommandLineAuthor(const QCommandLineParser& parser);

// The problem of the report modes, as --problem gives it.
struct CommandLineProblem {
  // Null without --problem: the exercise, on today's paths; otherwise the
  // preset's problem (the exercise itself for `exercise`) or the file's.
  std::shared_ptr<const Problem> problem;
  // How the report modes name it: the problem's name, or the file's as typed
  // when the file gives none.
  std::string title;
  // -n's default: the preset's own N for --problem NAME, the window's
  // initial text otherwise.
  std::string stepCount;
  // Not 0: the problem could not be had, its error is printed, and this is
  // the exit status (2 for a name that is no preset, 1 for a file that
  // cannot be read or is no problem).
  int failure = 0;
};

// --problem NAME (a preset's key) or --problem FILE (a name containing `/`
// or ending in .txt: a problem file, UTF-8); a warning on standard error
// when the problem's exact solution fails its check, which does not stop
// the run.
CommandLineProblem ReadCommandLineProblem(const QCommandLineParser& parser);

// The methods of the report modes, as --methods gives them.
struct CommandLineMethods {
  // The shipped methods without --methods; otherwise those of the list, in
  // the order of the table of methods (AllMethods) whatever the list's, so
  // that the columns of every output stay in their places.
  MethodTable methods = ShippedMethods();
  // Not 0: the list cannot be used, its error is printed, and this is the
  // exit status (2).
  int failure = 0;
};

// --methods LIST: keys separated by commas, each at most once; the list
// names the shipped methods, whose columns every output has, and any of the
// others.
CommandLineMethods ReadCommandLineMethods(const QCommandLineParser& parser);

// Prints what ended a report mode and returns its exit status.
int Failure(const std::exception_ptr& failure);
