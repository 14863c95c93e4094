// The program: the main window, or without any display one run printed to
// standard output (--report), a convergence study or the Newton iterations of
// the first steps as CSV (--convergence, --newton).

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "experiment/ConvergenceStudy.h"
#include "experiment/ExperimentRun.h"
#include "experiment/InitialInputs.h"
#include "experiment/NewtonTrace.h"
#include "report/ReportFailure.h"
#include "report/ReportOutput.h"
#include "report/ReportWindow.h"
#include "report/VisibleText.h"
#include "window/ChartExport.h"
#include "window/FileSaving.h"
#include "window/QtTranslation.h"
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
      {"screenshot",
       "Perform a default run and save a picture of the window to FILE: PNG, or SVG for "
       "a name ending in .svg.",
       "FILE"},
  });
}

// The inputs of the report modes; the window has fields for them.
const QStringList kReportInputOptions{"n", "k", "eps", "fixed"};
// What the program can do besides showing the window for the user, one at a time.
const QStringList kModes{"report", "convergence", "newton", "screenshot"};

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

// The bytes typed of what the parser hands back (ParsedArguments).
std::string TypedBytes(const QString& parsed) { return parsed.toLatin1().toStdString(); }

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

int UsageError(const std::string& message) {
  PrintError(message);
  return kUsageErrorStatus;
}

// Qt prints the help and the version itself, then ends the process with
// std::exit, which runs the functions registered with atexit before it
// flushes standard output. The one registered here flushes it first, so that
// a help that could not be written ends with status 1, as a report does.
[[noreturn]] void ShowHelpOrVersion(QCommandLineParser& parser, char* programPath) {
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
    const QCoreApplication named(count, &programPath);
    parser.showHelp(0);
  }
  if (parser.isSet("help-all")) {
    // Qt's options are those of the application object that exists, and
    // Qt prints them only through process(). The window's kind of object
    // needs a platform, which the offscreen one gives without any display;
    // nothing is shown, and what the platform would note (a missing
    // runtime folder, say) is no part of the help.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    char platformOption[] = "-platform";
    char offscreen[] = "offscreen";
    char* qtArguments[] = {programPath, platformOption, offscreen, nullptr};
    int count = 3;
    const QApplication named(count, qtArguments);
    parser.process(QStringList{QString::fromLocal8Bit(programPath), "--help-all"});
  }
  parser.showVersion();
}

// A file name as Qt names files, or nothing when the bytes typed would not
// name the same file: Qt reads file names as UTF-8 and would lose any other
// byte.
std::optional<QString> FileName(const std::string& typed) {
  const QByteArray bytes = QByteArray::fromStdString(typed);
  QString name = QFile::decodeName(bytes);
  if (QFile::encodeName(name) != bytes) return std::nullopt;
  return name;
}

std::string NotAFileNameMessage(const char* option, const std::string& typed) {
  return std::string(option) + " takes a file name in UTF-8, which '" + typed + "' is not";
}

// Prints what ended a report mode and returns its exit status.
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

// The text of a report mode's input: the bytes typed, or the window's
// initial text.
std::string InputText(const QCommandLineParser& parser, const QString& option,
                      const std::string& initial) {
  return parser.isSet(option) ? TypedBytes(parser.value(option)) : initial;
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
  const std::string separator = LocaleDecimalSeparator();
  ReportWindow window(
      InputText(parser, "n", kInitialStepCount), InputText(parser, "k", kInitialIterationCount),
      InputText(parser, "eps", InitialTolerance(separator)), !parser.isSet("fixed"), std::cout);
  window.SetShowsCurves(csv);  // the run keeps its arrays for the file
  // A line that cannot be written (ReportWriteError) ends the run like any
  // other error: a report cut short is not a success; so does a CSV file.
  try {
    const RunResults results = RunExperiment(window, separator);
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
RunInputs CommandLineInputs(const QCommandLineParser& parser, const std::string& separator) {
  return ReadRunInputs(InputText(parser, "n", kInitialStepCount), !parser.isSet("fixed"),
                       InputText(parser, "k", kInitialIterationCount),
                       InputText(parser, "eps", InitialTolerance(separator)), separator);
}

// Prints the CSV table made from the command line's inputs; an error in them,
// or a table that cannot be written, is an error as in report mode.
int PrintCsv(const QCommandLineParser& parser,
             const std::function<std::string(const RunInputs&)>& table) {
  try {
    WriteReportText(std::cout, table(CommandLineInputs(parser, LocaleDecimalSeparator())));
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

// Why --screenshot cannot save to the name typed, or nothing when it can;
// checked before the window opens. The picture is PNG or SVG by the name's
// extension, as "Сохранить график…" saves it.
std::optional<std::string> ScreenshotNameProblem(const std::string& typed) {
  const std::optional<QString> file = FileName(typed);
  if (!file) return NotAFileNameMessage("--screenshot", typed);
  if (ChartExport::FormatOf(*file) != ChartExport::PictureFormat::Svg &&
      QFileInfo(*file).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
    return "--screenshot takes a file name ending in .png or .svg, not '" + typed + "'";
  return std::nullopt;
}

// Performs a default run, answering each message box, then saves a picture
// of the whole window.
void ScreenshotAfterDefaultRun(TForm1& form, const QString& file) {
  auto* answer = new QTimer(&form);
  QObject::connect(answer, &QTimer::timeout, &form, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  answer->start(10);
  form.Button1->click();
  answer->stop();
  int status = 0;
  try {
    SavePictureFile(file, form, form.size(), 1, form.windowTitle(),
                    [&form](QPaintDevice& device) { form.render(&device); });
  } catch (const FileWriteError& e) {
    PrintError(e.what());
    status = kUserErrorStatus;
  }
  QCoreApplication::exit(status);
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
  QCommandLineParser parser;
  AddOptions(parser);
  if (!parser.parse(ParsedArguments(argc, argv))) return UsageError(TypedBytes(parser.errorText()));
  if (!parser.positionalArguments().isEmpty())
    return UsageError("unexpected argument '" + TypedBytes(parser.positionalArguments().first()) +
                      "'; every input is given by an option, such as --n 100");
  if (parser.isSet("help") || parser.isSet("help-all") || parser.isSet("version"))
    ShowHelpOrVersion(parser, argv[0]);
  int modes = 0;
  for (const QString& mode : kModes) modes += parser.isSet(mode) ? 1 : 0;
  if (modes > 1)
    return UsageError("--report, --convergence, --newton and --screenshot exclude each other");
  if (parser.isSet("report")) return Report(parser);
  if (parser.isSet("csv")) return UsageError("--csv is used only with --report");
  if (parser.isSet("convergence")) return Convergence(parser);
  if (parser.isSet("newton")) return Newton(parser);
  for (const QString& option : kReportInputOptions)
    if (parser.isSet(option))
      return UsageError("--" + option.toStdString() +
                        " is used only with --report, --convergence or --newton");
  std::optional<QString> screenshot;
  if (parser.isSet("screenshot")) {
    const std::string typed = TypedBytes(parser.value("screenshot"));
    if (const auto problem = ScreenshotNameProblem(typed)) return UsageError(*problem);
    screenshot = FileName(typed);
  }
  if (!HasDisplay()) {
    PrintError("there is no display to show the window on; --report needs none");
    return kUserErrorStatus;
  }

  QApplication app(argc, argv);
  // Qt's own texts (file dialogs, edit menus, standard buttons, the reasons
  // of file errors) in the window's language; --screenshot, a command-line
  // mode, tells its errors in English as the report modes do.
  if (!screenshot && InstallQtTranslation() == nullptr)
    std::cerr << "warning: Qt's Russian texts cannot be loaded; is qt6-translations-l10n "
                 "installed?"
              << std::endl;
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
  if (screenshot) {
    QTimer::singleShot(0, &form,
                       [&form, file = *screenshot] { ScreenshotAfterDefaultRun(form, file); });
  }
  return QApplication::exec();
}
