#include "ProgramModes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "experiment/ConvergenceStudy.h"
#include "experiment/ErrorText.h"
#include "experiment/ExactSolutionCheck.h"
#include "experiment/ExperimentRun.h"
#include "experiment/InitialInputs.h"
#include "experiment/LabReport.h"
#include "experiment/NewtonTrace.h"
#include "experiment/ProblemFile.h"
#include "experiment/ProblemPresets.h"
#include "experiment/RunMessages.h"
#include "report/ReportFailure.h"
#include "report/ReportOutput.h"
#include "report/ReportWindow.h"
#include "report/VisibleText.h"
#include "window/common/FileSaving.h"
#include "window/common/ResultsFile.h"
#include "window/common/UserLocale.h"

namespace {

constexpr const char* kProgramName = "Project1";

// Status of a command line the program cannot use, as command-line tools have it.
constexpr int kUsageErrorStatus = 2;

// The presets' keys, "exercise, stiff, oscillator and nonlinear".
std::string PresetKeys(const char* lastJoin) {
  std::string keys;
  for (std::size_t i = 0; i < kProblemPresets.size(); ++i) {
    if (i > 0) keys += i + 1 < kProblemPresets.size() ? ", " : lastJoin;
    keys += kProblemPresets[i].key;
  }
  return keys;
}

// The methods' keys, "explicit, implicit, heun and trapezoid".
std::string MethodKeys(const char* lastJoin) {
  const MethodTable& all = AllMethods();
  std::string keys;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i > 0) keys += i + 1 < all.size() ? ", " : lastJoin;
    keys += all[i]->key;
  }
  return keys;
}

// "exercise 100, stiff 100, ...": each preset's default N.
std::string PresetStepCounts() {
  std::string counts;
  for (const ProblemPreset& preset : kProblemPresets)
    counts += (counts.empty() ? "" : ", ") + std::string(preset.key) + " " +
              std::to_string(preset.defaultN);
  return counts;
}

void AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Explicit and implicit Euler methods on one system of two ODEs."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOptions({
      {"report", "Perform one run with all curves and print what the window would show."},
      {"convergence",
       "Print a convergence study from N0 = N (N, 2N, 4N, ...) as CSV: per level h, each "
       "method's step-halving estimate, true error at the end of the interval (t = 2 for the "
       "exercise) and observed order, then the "
       "true error and order of each method's Richardson correction 2y(2N) - y(N)."},
      {"newton",
       "Print the Newton iterates of the first 20 implicit steps as CSV: step, iteration "
       "(0 is the starting iterate), Y, Z, the change and its ratio to the square of the "
       "change before."},
      {"lab-report",
       "Perform one run with all curves and write its lab report to FILE: PDF (A4) for a "
       "name ending in .pdf, HTML for one ending in .html.",
       "FILE"},
      {"problem",
       QString::fromStdString(
           "Report modes: the problem to solve, a preset's NAME (" + PresetKeys(" or ") +
           ") or a problem FILE (a name containing / or ending in .txt; the format is under "
           "PROBLEM FILES in the manual page and in the README); default the exercise."),
       "NAME|FILE"},
      {"methods",
       QString::fromStdString(
           "Report modes: the methods, their keys separated by commas (" + MethodKeys(" and ") +
           "); the list names explicit and implicit and any of the others, each once, in any "
           "order; the added methods' columns follow those of explicit and implicit, in the "
           "order of the keys above (default explicit,implicit)."),
       "LIST"},
      {"list-problems",
       "Print the preset problems, one a line: its NAME for --problem, a tab, its title."},
      {"n",
       QString::fromStdString("Report modes: the number of steps N (default 100; with --problem "
                              "NAME the preset's own: " +
                              PresetStepCounts() + ")."),
       "TEXT"},
      {"k", "Report modes: the fixed Newton iteration count K (default 50).", "TEXT"},
      {"eps", "Report modes: the tolerance Eps (default 0,01 in the locale's notation).", "TEXT"},
      {"fixed", "Report modes: a fixed count of K iterations instead of the tolerance."},
      {"student", "Lab report: the student's name in its title block (default none).", "TEXT"},
      {"group", "Lab report: the student's group in its title block (default none).", "TEXT"},
      {"variant", "Lab report: the exercise's variant in its title block (default none).", "TEXT"},
      {"teacher", "Lab report: the teacher's name in its title block (default none).", "TEXT"},
      {"csv", "Report mode: then write the N-step pass as CSV to FILE (- for standard output).",
       "FILE"},
      {"screenshot",
       "Perform a default run and save a picture of the window to FILE: PNG, or SVG for "
       "a name ending in .svg.",
       "FILE"},
  });
}

// The inputs of the report modes; the window has fields for them.
const QStringList kReportInputOptions{"problem", "methods", "n", "k", "eps", "fixed"};
// The fields of the lab report's title block, by their names.
QStringList AuthorOptions() {
  QStringList options;
  for (const LabReportAuthorField& field : kLabReportAuthorFields)
    options << QString::fromLatin1(field.name);
  return options;
}

// What the program can do besides showing the window for the user, one at a time.
const QStringList kModes{"report", "convergence", "newton", "lab-report", "screenshot"};

// The command line is parsed from a copy in which each byte of argv is one
// Latin-1 character. The option names are ASCII and every byte of a UTF-8
// sequence is above it, so QCommandLineParser finds the same options in the
// same places as in the decoded text, and every value, stray argument or
// unknown option name it hands back maps to exactly the bytes typed: a byte
// that is not UTF-8 stays itself, where decoding the arguments as UTF-8 would
// have made it U+FFFD before it could be echoed (as \xHH, by VisibleText).
QStringList ParsedArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLatin1(argv[i]);
  return arguments;
}

// Qt prints the help and the version itself, then ends the process with
// std::exit, which runs the functions registered with atexit before it
// flushes standard output. The one registered here flushes it first, so that
// a help that could not be written ends with status 1, as a report does.
[[noreturn]] void ShowHelpOrVersion(QCommandLineParser& parser, char** argv, WindowModes& window) {
  // The whole text waits in the buffer until then, so that a write that
  // fails does so there, where its reason is known: a help longer than the
  // buffer stdio would choose (a block of the file) fails while Qt writes it.
  static char whole[1 << 16];
  std::setvbuf(stdout, whole, _IOFBF, sizeof whole);
  std::atexit([] {
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout)) return;
    PrintError(ReportWriteError(flushed ? 0 : errno, "to standard output").what());
    std::_Exit(kUserErrorStatus);
  });
  if (parser.isSet("help")) {
    // The usage line names the program only while an application object
    // exists; a core one needs no display.
    int count = 1;
    const QCoreApplication named(count, argv);
    parser.showHelp(0);
  }
  if (parser.isSet("help-all")) window.ShowHelpAll(parser, argv);
  parser.showVersion();
}

// The estimate of each method without a caption of its own (whose line the
// window prints as it sets it), "KEY: <caption>", a line each, after the
// run's lines.
std::string UncaptionedEstimateLines(const RunResults& results, const std::string& separator) {
  std::string lines;
  for (const MethodResults& method : results.methods)
    if (!method.method->caption)
      lines += std::string(method.method->key) + ": " +
               VisibleText(method.Failed() ? NoEstimateCaption()
                                           : ErrorCaption(method.estimate, separator)) +
               "\n";
  return lines;
}

int Report(const QCommandLineParser& parser) {
  // --csv FILE after the report's lines: FILE through QSaveFile (SaveResultsCsv),
  // "-" standard output.
  const bool csv = parser.isSet("csv");
  const std::string csvTyped = TypedBytes(parser.value("csv"));
  std::optional<QString> csvFile;
  if (csv && csvTyped.empty())
    return UsageError("--csv takes a file name, or - for standard output");
  if (csv && csvTyped != "-") {
    csvFile = FileName(csvTyped);
    if (!csvFile) return UsageError(NotAFileNameMessage("--csv", csvTyped));
  }
  const CommandLineMethods methods = ReadCommandLineMethods(parser);
  if (methods.failure != 0) return methods.failure;
  const CommandLineProblem chosen = ReadCommandLineProblem(parser);
  if (chosen.failure != 0) return chosen.failure;
  const std::string separator = LocaleDecimalSeparator();
  ReportWindow window(InputText(parser, "n", chosen.stepCount),
                      InputText(parser, "k", kInitialIterationCount),
                      InputText(parser, "eps", InitialTolerance(separator)), !parser.isSet("fixed"),
                      std::cout, methods.methods);
  window.SetShowsCurves(csv);  // the run keeps its arrays for the file
  // A line that cannot be written (ReportWriteError) ends the run like any
  // other error: a report cut short is not a success; so does a CSV file.
  try {
    // A problem of its own is named first, with its interval; the exercise's
    // report is today's.
    if (chosen.problem && !chosen.problem->IsExercise())
      WriteReportText(std::cout,
                      VisibleText("problem: " + chosen.title + " on [" + chosen.problem->text.t0 +
                                  ", " + chosen.problem->text.t1 + "]") +
                          "\n");
    const RunResults results = RunExperiment(window, separator, methods.methods, chosen.problem);
    WriteReportText(std::cout, UncaptionedEstimateLines(results, separator));
    // The window marks a curve that left any sensible range on its chart;
    // here a note says from which t.
    for (const MethodResults& method : results.methods)
      if (method.unstableFrom)
        WriteReportText(
            std::cout, VisibleText("note: " + UnstableMethodText(ToldBy::ReportMode, *method.method,
                                                                 *method.unstableFrom, separator)) +
                           "\n");
    if (csvFile) {
      SaveResultsCsv(*csvFile, results);
    } else if (csv) {
      WriteReportCsv(std::cout, results);
    }
  } catch (...) {
    return Failure(std::current_exception());
  }
  return 0;
}

// The report modes' inputs from the command line, read and checked as a run
// reads them.
RunInputs CommandLineInputs(const QCommandLineParser& parser, const CommandLineProblem& chosen,
                            const MethodTable& methods, const std::string& separator) {
  RunInputs inputs =
      ReadRunInputs(InputText(parser, "n", chosen.stepCount), !parser.isSet("fixed"),
                    InputText(parser, "k", kInitialIterationCount),
                    InputText(parser, "eps", InitialTolerance(separator)), separator);
  inputs.methods = methods;
  inputs.problem = chosen.problem;
  return inputs;
}

// Prints the CSV table made from the command line's inputs; an error in them,
// or a table that cannot be written, is an error as in report mode.
int PrintCsv(const QCommandLineParser& parser,
             const std::function<std::string(const RunInputs&)>& table) {
  const CommandLineMethods methods = ReadCommandLineMethods(parser);
  if (methods.failure != 0) return methods.failure;
  const CommandLineProblem chosen = ReadCommandLineProblem(parser);
  if (chosen.failure != 0) return chosen.failure;
  try {
    WriteReportText(std::cout, table(CommandLineInputs(parser, chosen, methods.methods,
                                                       LocaleDecimalSeparator())));
  } catch (...) {
    return Failure(std::current_exception());
  }
  return 0;
}

int Convergence(const QCommandLineParser& parser) {
  return PrintCsv(parser,
                  [](const RunInputs& in) { return ConvergenceCsv(RunConvergenceStudy(in)); });
}

int Newton(const QCommandLineParser& parser) {
  return PrintCsv(parser, [](const RunInputs& in) { return NewtonTraceCsv(TraceNewton(in)); });
}

// --list-problems: each preset's key, a tab and its title, a line each.
int ListProblems() {
  std::string lines;
  for (const ProblemPreset& preset : kProblemPresets)
    lines += VisibleText(preset.key) + "\t" + VisibleText(preset.name) + "\n";
  try {
    WriteReportText(std::cout, lines);
  } catch (...) {
    return Failure(std::current_exception());
  }
  return 0;
}

// Whether --problem's text names a file rather than a preset.
bool NamesAProblemFile(const std::string& typed) {
  const std::string ending = ".txt";
  return typed.find('/') != std::string::npos ||
         (typed.size() >= ending.size() &&
          typed.compare(typed.size() - ending.size(), ending.size(), ending) == 0);
}

void PrintWarning(const std::string& message) {
  std::cerr << "warning: " << VisibleText(message) << std::endl;
}

// The problem in the file named `typed`, or the status of its error, printed.
int ReadProblemFile(const std::string& typed, CommandLineProblem& chosen) {
  const std::optional<QString> name = FileName(typed);
  if (!name) return UsageError(NotAFileNameMessage("--problem", typed));
  QFile file(*name);
  QByteArray bytes;
  // A problem takes a few lines; what is longer (/dev/zero, say) is read no
  // further than the limit.
  constexpr qint64 kMaxBytes = 1 << 20;
  if (file.open(QIODevice::ReadOnly)) bytes = file.read(kMaxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    PrintError(CannotReadText(typed, file.errorString().toStdString()));
    return kUserErrorStatus;
  }
  if (bytes.size() > kMaxBytes) {
    PrintError(typed + ": more than 1 MiB, too long for a problem file");
    return kUserErrorStatus;
  }
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  try {
    chosen.problem = ReadProblem(ParseProblemFile(text));
  } catch (const ProblemFileError& e) {
    PrintError(typed + ": " + ProblemFileErrorText(ToldBy::ReportMode, e));
    return kUserErrorStatus;
  } catch (const ProblemError& e) {
    PrintError(typed + ": " +
               ProblemFileFieldErrorText(ToldBy::ReportMode, ProblemFileLine(text, e.Field()), e));
    return kUserErrorStatus;
  } catch (...) {
    return Failure(std::current_exception());
  }
  chosen.title = chosen.problem->text.name.empty() ? typed : chosen.problem->text.name;
  return 0;
}

// The preset of the key `typed`, or the status of its error, printed.
int ReadProblemPreset(const std::string& typed, CommandLineProblem& chosen) {
  const ProblemPreset* preset = FindProblemPreset(typed);
  if (preset == nullptr)
    return UsageError("--problem takes a preset's NAME, " + PresetKeys(" or ") +
                      ", or a FILE, a name containing / or ending in .txt; not '" + typed + "'");
  try {
    chosen.problem = PresetProblem(*preset);
  } catch (...) {
    return Failure(std::current_exception());
  }
  chosen.title = preset->name;
  chosen.stepCount = std::to_string(preset->defaultN);
  return 0;
}

}  // namespace

CommandLineProblem ReadCommandLineProblem(const QCommandLineParser& parser) {
  CommandLineProblem chosen;
  chosen.stepCount = kInitialStepCount;
  if (!parser.isSet("problem")) return chosen;
  const std::string typed = TypedBytes(parser.value("problem"));
  chosen.failure =
      NamesAProblemFile(typed) ? ReadProblemFile(typed, chosen) : ReadProblemPreset(typed, chosen);
  if (chosen.failure != 0) {
    chosen.problem = nullptr;
    return chosen;
  }
  if (!chosen.problem->IsExercise())
    if (const std::optional<ExactSolutionMismatch> mismatch = CheckExactSolution(*chosen.problem))
      PrintWarning(
          (NamesAProblemFile(typed) ? typed + ": " : std::string()) +
          ExactSolutionMismatchText(ToldBy::ReportMode, *mismatch, LocaleDecimalSeparator()));
  return chosen;
}

CommandLineMethods ReadCommandLineMethods(const QCommandLineParser& parser) {
  CommandLineMethods chosen;
  if (!parser.isSet("methods")) return chosen;
  const std::string typed = TypedBytes(parser.value("methods"));
  const auto usage = [&chosen](const std::string& message) {
    chosen.failure = UsageError("--methods takes keys " + MethodKeys(" and ") +
                                ", separated by commas; " + message);
    return chosen;
  };
  std::vector<std::string> keys;
  for (std::size_t from = 0;;) {
    const std::size_t comma = typed.find(',', from);
    keys.push_back(typed.substr(from, comma == std::string::npos ? comma : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  MethodTable named;
  try {
    named = MethodsByKeys(keys);
  } catch (const UnknownMethodKeyError& e) {
    return usage("not '" + e.key() + "'");
  }
  for (std::size_t i = 0; i < named.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (named[i] == named[j]) return usage("'" + keys[i] + "' is named twice");
  for (const MethodDescription* shipped : ShippedMethods())
    if (std::find(named.begin(), named.end(), shipped) == named.end())
      return usage("the list names " + std::string(shipped->key) +
                   ", whose columns every output has");
  chosen.methods.clear();
  for (const MethodDescription* method : AllMethods())
    if (std::find(named.begin(), named.end(), method) != named.end())
      chosen.methods.push_back(method);
  return chosen;
}

void PrintError(const std::string& message) {
  std::cerr << "error: " << VisibleText(message) << std::endl;
}

int UsageError(const std::string& message) {
  PrintError(message);
  return kUsageErrorStatus;
}

std::string TypedBytes(const QString& parsed) { return parsed.toLatin1().toStdString(); }

std::optional<QString> FileName(const std::string& typed) {
  const QByteArray bytes = QByteArray::fromStdString(typed);
  QString name = QFile::decodeName(bytes);
  if (QFile::encodeName(name) != bytes) return std::nullopt;
  return name;
}

std::string NotAFileNameMessage(const char* option, const std::string& typed) {
  return std::string(option) + " takes a file name in UTF-8, which '" + typed + "' is not";
}

LabReportAuthor CommandLineAuthor(const QCommandLineParser& parser) {
  LabReportAuthor author;
  for (const LabReportAuthorField& field : kLabReportAuthorFields) {
    const QString option = QString::fromLatin1(field.name);
    if (parser.isSet(option))
      author.*field.text =
          QString::fromUtf8(QByteArray::fromStdString(TypedBytes(parser.value(option))))
              .toStdString();
  }
  return author;
}

int Failure(const std::exception_ptr& failure) {
  std::cout.flush();
  const ReportFailure described = [&failure]() -> ReportFailure {
    try {
      std::rethrow_exception(failure);
    } catch (const FileWriteError& e) {  // the window layer's, unknown to the report layer
      return {kUserErrorStatus, e.what()};
    } catch (...) {
      return DescribeFailure(failure);
    }
  }();
  PrintError(described.message);
  return described.status;
}

std::string InputText(const QCommandLineParser& parser, const QString& option,
                      const std::string& initial) {
  return parser.isSet(option) ? TypedBytes(parser.value(option)) : initial;
}

int ProgramMain(int argc, char** argv, WindowModes& window) {
  // A file grown past the limit on the size of files (ulimit -f) is a write
  // that fails, "File too large", said as every other reason is; the signal
  // would end the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
  // Where the chart's choices are remembered (QSettings).
  QCoreApplication::setOrganizationName(QStringLiteral("EulerMethods"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT1_VERSION));

  // The command line decides whether a display is needed, so it is read
  // before any application object exists; option values are never mistaken
  // for options.
  QCommandLineParser parser;
  AddOptions(parser);
  if (!parser.parse(ParsedArguments(argc, argv))) return UsageError(TypedBytes(parser.errorText()));
  if (!parser.positionalArguments().isEmpty())
    return UsageError("unexpected argument '" + TypedBytes(parser.positionalArguments().first()) +
                      "'; every input is given by an option, such as --n 100");
  if (parser.isSet("help") || parser.isSet("help-all") || parser.isSet("version"))
    ShowHelpOrVersion(parser, argv, window);
  if (parser.isSet("list-problems")) {
    if (parser.optionNames().size() > 1) return UsageError("--list-problems is used alone");
    return ListProblems();
  }
  int modes = 0;
  for (const QString& mode : kModes) modes += parser.isSet(mode) ? 1 : 0;
  if (modes > 1)
    return UsageError(
        "--report, --convergence, --newton, --lab-report and --screenshot exclude each other");
  if (!parser.isSet("lab-report"))
    for (const QString& option : AuthorOptions())
      if (parser.isSet(option))
        return UsageError("--" + option.toStdString() + " is used only with --lab-report");
  if (parser.isSet("report")) return Report(parser);
  if (parser.isSet("csv")) return UsageError("--csv is used only with --report");
  if (parser.isSet("convergence")) return Convergence(parser);
  if (parser.isSet("newton")) return Newton(parser);
  if (parser.isSet("lab-report")) return window.WriteLabReport(parser, argv);
  for (const QString& option : kReportInputOptions)
    if (parser.isSet(option))
      return UsageError("--" + option.toStdString() +
                        " is used only with --report, --convergence, --newton or --lab-report");
  return window.ShowWindow(parser, argc, argv);
}
