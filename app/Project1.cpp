// The program: the main window, or without any display one run printed to
// standard output (--report), a convergence study or the Newton iterations of
// the first steps as CSV (--convergence, --newton).

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <functional>
#include <iostream>
#include <new>

#include "experiment/ConvergenceStudy.h"
#include "experiment/ExperimentRun.h"
#include "experiment/InitialInputs.h"
#include "experiment/NewtonTrace.h"
#include "experiment/ResultsCsv.h"
#include "numerics/FloatingPointFaults.h"
#include "report/ReportWindow.h"
#include "report/VisibleText.h"
#include "window/FileSaving.h"
#include "window/ResultsFile.h"
#include "window/Unit1.h"
#include "window/UserLocale.h"

namespace {

constexpr const char* kProgramName = "Project1";

// Status of a command line the program cannot use, as command-line tools have it.
constexpr int kUsageErrorStatus = 2;

void AddOptions(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Explicit and implicit Euler methods on one system of two ODEs."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOptions({
      {"report", "Perform one run with all curves and print what the window would show."},
      {"convergence",
       "Print a convergence study from N0 = N (N, 2N, 4N, ...) as CSV: per level h, each "
       "method's step-halving estimate, true error at t = 2 and observed order."},
      {"newton",
       "Print the Newton iterates of the first 20 implicit steps as CSV: step, iteration "
       "(0 is the starting iterate), Y, Z and the change."},
      {"n", "Report modes: the number of steps N (default 100).", "TEXT"},
      {"k", "Report modes: the fixed Newton iteration count K (default 50).", "TEXT"},
      {"eps", "Report modes: the tolerance Eps (default 0,01 in the locale's notation).", "TEXT"},
      {"fixed", "Report modes: a fixed count of K iterations instead of the tolerance."},
      {"csv", "Report mode: then write the N-step pass as CSV to FILE (- for standard output).",
       "FILE"},
      {"screenshot", "Perform a default run and save a picture of the window to FILE.", "FILE"},
  });
}

// The inputs of the report modes; the window has fields for them.
const QStringList kReportInputOptions{"n", "k", "eps", "fixed"};
const QStringList kReportModes{"report", "convergence", "newton"};

// Whether a window can be shown at all; without one, Qt would abort.
bool HasDisplay() {
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (!qEnvironmentVariableIsEmpty(variable)) return true;
  return false;
}

// Every error is one line on standard error; what the user typed may be part
// of it and is written visibly (VisibleText), never as terminal controls.
void PrintError(const std::string& message) {
  std::cerr << "error: " << VisibleText(message) << std::endl;
}

int UsageError(const QString& message) {
  PrintError(message.toStdString());
  return kUsageErrorStatus;
}

// --csv FILE after the report's lines: FILE through QSaveFile, "-" standard output.
void WriteCsv(const QString& file, const RunResults& results) {
  if (file != "-") return SaveResultsCsv(file, results);
  std::cout.flush();
  errno = 0;
  WriteResultsCsv(results, [](std::string_view piece) {
    return bool(std::cout.write(piece.data(), std::streamsize(piece.size())));
  });
  if (!std::cout.flush()) throw ReportWriteError(errno);
}

// Exit status of a report mode ended by a fault of the program itself.
constexpr int kInternalErrorStatus = 70;

// Prints what ended a report mode and returns the exit status. The user's
// input, a fault of the numerics it led to, or output that cannot be written
// are errors the user can mend (status 1); anything else is a fault of the
// program, said as such.
int Failure(const std::exception_ptr& failure) {
  std::cout.flush();
  try {
    std::rethrow_exception(failure);
  } catch (const InputError& e) {
    PrintError(e.what());
  } catch (const FloatingPointError& e) {
    PrintError(e.what());
  } catch (const ReportWriteError& e) {
    PrintError(e.what());
  } catch (const FileWriteError& e) {
    PrintError(e.what());
  } catch (const std::bad_alloc&) {
    PrintError(kOutOfMemoryMessage);
  } catch (const std::exception& e) {
    PrintError(InternalErrorMessage(e.what()));
    return kInternalErrorStatus;
  } catch (...) {
    PrintError(InternalErrorMessage("an exception of unknown type"));
    return kInternalErrorStatus;
  }
  return 1;
}

int Report(const QCommandLineParser& parser) {
  const std::string separator = LocaleDecimalSeparator();
  const auto text = [&](const QString& option, const std::string& initial) {
    return parser.isSet(option) ? parser.value(option).toStdString() : initial;
  };
  ReportWindow window(text("n", kInitialStepCount), text("k", kInitialIterationCount),
                      text("eps", InitialTolerance(separator)), !parser.isSet("fixed"), std::cout);
  window.SetShowsCurves(parser.isSet("csv"));  // the run keeps its arrays for the file
  // A line that cannot be written (ReportWriteError) ends the run like any
  // other error: a report cut short is not a success; so does a CSV file.
  try {
    const RunResults results = RunExperiment(window, separator);
    if (parser.isSet("csv")) WriteCsv(parser.value("csv"), results);
  } catch (...) {
    return Failure(std::current_exception());
  }
  return 0;
}

// The report modes' inputs from the command line, read and checked as a run
// reads them.
RunInputs CommandLineInputs(const QCommandLineParser& parser, const std::string& separator) {
  const auto text = [&](const QString& option, const std::string& initial) {
    return parser.isSet(option) ? parser.value(option).toStdString() : initial;
  };
  return ReadRunInputs(text("n", kInitialStepCount), !parser.isSet("fixed"),
                       text("k", kInitialIterationCount), text("eps", InitialTolerance(separator)),
                       separator);
}

// Prints the CSV table made from the command line's inputs; an error in them,
// or a table that cannot be written, is an error as in report mode.
int PrintCsv(const QCommandLineParser& parser,
             const std::function<std::string(const RunInputs&)>& table) {
  try {
    const std::string csv = table(CommandLineInputs(parser, LocaleDecimalSeparator()));
    errno = 0;
    std::cout << csv << std::flush;
    if (!std::cout) throw ReportWriteError(errno);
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

// Performs a default run, answering each message box, then saves a picture
// of the window.
void ScreenshotAfterDefaultRun(TForm1& form, const QString& file) {
  auto* answer = new QTimer(&form);
  QObject::connect(answer, &QTimer::timeout, &form, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  answer->start(10);
  form.Button1->click();
  answer->stop();
  const bool saved = form.grab().save(file);
  if (!saved) PrintError("cannot write " + file.toStdString());
  QCoreApplication::exit(saved ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
  // Where the chart's choices are remembered (QSettings).
  QCoreApplication::setOrganizationName(QStringLiteral("EulerMethods"));
  QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT1_VERSION));

  // The command line decides whether a display is needed, so it is read
  // before any application object exists; option values are never mistaken
  // for options.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  AddOptions(parser);
  if (!parser.parse(arguments)) return UsageError(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return UsageError("unexpected argument '" + parser.positionalArguments().first() +
                      "'; every input is given by an option, such as --n 100");
  if (parser.isSet("help")) {
    // The usage line names the program only while an application object
    // exists; a core one needs no display.
    const QCoreApplication named(argc, argv);
    parser.showHelp(0);
  }
  if (parser.isSet("version")) parser.showVersion();
  int modes = 0;
  for (const QString& mode : kReportModes) modes += parser.isSet(mode) ? 1 : 0;
  if (modes > 1) return UsageError("--report, --convergence and --newton exclude each other");
  if (parser.isSet("report")) return Report(parser);
  if (parser.isSet("csv")) return UsageError("--csv is used only with --report");
  if (parser.isSet("convergence")) return Convergence(parser);
  if (parser.isSet("newton")) return Newton(parser);
  for (const QString& option : kReportInputOptions)
    if (parser.isSet(option))
      return UsageError("--" + option + " is used only with --report, --convergence or --newton");
  if (!HasDisplay()) {
    PrintError("there is no display to show the window on; --report needs none");
    return 1;
  }

  QApplication app(argc, argv);
  // Qt reads the icon's SVG drawing through a plugin; without one the icon is
  // not null, only empty, which shows once it is drawn.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/icon.svg")));
  if (QApplication::windowIcon().pixmap(32).isNull())
    std::cerr << "warning: the window icon cannot be loaded; is the Qt SVG image plugin installed?"
              << std::endl;
  // Desktops find the menu entry, and so the icon, of the window by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(PROJECT1_APP_ID));
  TForm1 form;
  form.show();
  if (parser.isSet("screenshot")) {
    const QString file = parser.value("screenshot");
    QTimer::singleShot(0, &form, [&form, file] { ScreenshotAfterDefaultRun(form, file); });
  }
  return QApplication::exec();
}
