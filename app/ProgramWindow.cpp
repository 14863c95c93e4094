// The window's program: the whole program with the window's libraries, which
// Project1 becomes for the window, --screenshot, --lab-report and --help-all.

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QHashFunctions>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramModes.h"
#include "experiment/ExperimentRun.h"
#include "experiment/InitialInputs.h"
#include "report/ReportFailure.h"
#include "report/ReportWindow.h"
#include "window/chart/ChartExport.h"
#include "window/common/FileSaving.h"
#include "window/common/SizeHintsWarning.h"
#include "window/common/UserLocale.h"
#include "window/form/FormControls.h"
#include "window/form/Unit1.h"
#include "window/labreport/LabReportDocument.h"
#include "window/look/InterfaceLanguage.h"
#include "window/look/QtTranslation.h"

namespace {

// The window's kind of application object, for what needs one without a
// display: the offscreen platform gives it, and nothing is shown. What the
// platform would note (a missing runtime folder, say) is no part of the
// program's output; Qt's critical messages still are.
class OffscreenApplication {
 public:
  explicit OffscreenApplication(char* programPath)
      : arguments_{programPath, platformOption_, offscreen_, nullptr},
        application_(QuietPlatform(count_), arguments_) {}

 private:
  // Installs the filter of Qt's messages before the application object
  // exists, and hands on its argument count.
  static int& QuietPlatform(int& count) {
    static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
          if (type == QtCriticalMsg || type == QtFatalMsg) standard(type, context, message);
        });
    return count;
  }

  char platformOption_[10] = "-platform";
  char offscreen_[10] = "offscreen";
  char* arguments_[4];
  int count_ = 3;
  QApplication application_;
};

// Whether the environment names a display, or a platform, to show the
// window on; without one, Qt would abort.
bool HasDisplay() {
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    if (!qEnvironmentVariableIsEmpty(variable)) return true;
  return false;
}

// Why the window cannot be shown, and what works without a display.
std::string NoDisplayMessage(const std::string& why, bool screenshot) {
  return why + (screenshot ? "; run it with QT_QPA_PLATFORM=offscreen to take the screenshot "
                             "without one"
                           : "; --report needs none");
}

// The window's application object on the platform the environment names.
// When Qt can open no display there, it prints why in a few lines and
// aborts; instead the program says so in its one line of error, with the
// first reason Qt gave and what works without a display, and ends with
// status 1. What Qt says while the object is made is held back until then,
// and passed on once it exists.
class DisplayApplication {
 public:
  DisplayApplication(int& argc, char** argv, bool screenshot)
      : application_(HoldMessages(argc, screenshot), argv) {
    qInstallMessageHandler(previous_);
    for (const Held& message : held_)
      previous_(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                message.text);
    held_.clear();
  }

 private:
  struct Held {
    QtMsgType type;
    QByteArray category;
    QString text;
  };

  static int& HoldMessages(int& argc, bool screenshot) {
    screenshot_ = screenshot;
    previous_ = qInstallMessageHandler(Hold);
    return argc;
  }

  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
      held_.push_back({type, context.category, text});
      return;
    }
    const QString why = held_.empty() ? text.section(QLatin1Char('\n'), 0, 0) : held_.front().text;
    PrintError(NoDisplayMessage("no display can be opened (" + why.trimmed().toStdString() + ")",
                                screenshot_));
    std::_Exit(kUserErrorStatus);
  }

  static inline bool screenshot_ = false;
  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<Held> held_;
  QApplication application_;
};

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
  RunButtonOf(form)->click();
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

class WindowInThisProcess : public WindowModes {
 public:
  [[noreturn]] void ShowHelpAll(QCommandLineParser& parser, char** argv) override {
    // Qt's options are those of the application object that exists, and
    // Qt prints them only through process().
    const OffscreenApplication named(argv[0]);
    parser.process(QStringList{QString::fromLocal8Bit(argv[0]), "--help-all"});
    std::abort();  // not reached: process() ends the process after the help
  }

  // Performs the run the report modes' inputs give, as report mode does, and
  // writes its lab report; a name of another ending is a mistake of the
  // command line, found before the run.
  int WriteLabReport(const QCommandLineParser& parser, char** argv) override {
    const std::string typed = TypedBytes(parser.value("lab-report"));
    const std::optional<QString> file = FileName(typed);
    if (!file) return UsageError(NotAFileNameMessage("--lab-report", typed));
    if (!LabReportFormatOf(*file))
      return UsageError("--lab-report takes a file name ending in " +
                        std::string(kLabReportEndings) + ", not '" + typed + "'");
    const CommandLineMethods methods = ReadCommandLineMethods(parser);
    if (methods.failure != 0) return methods.failure;
    const CommandLineProblem chosen = ReadCommandLineProblem(parser);
    if (chosen.failure != 0) return chosen.failure;
    const std::string separator = LocaleDecimalSeparator();
    try {
      std::ostringstream lines;  // report mode's; the lab report says the same in its own words
      ReportWindow window(InputText(parser, "n", chosen.stepCount),
                          InputText(parser, "k", kInitialIterationCount),
                          InputText(parser, "eps", InitialTolerance(separator)),
                          !parser.isSet("fixed"), lines, methods.methods);
      // No arrays: the report's charts compute the pass again as they thin
      // its curves (LabReportDocument), so that no more than a stretch of it
      // is held at a time.
      window.SetShowsCurves(false);
      const RunResults results = RunExperiment(window, separator, methods.methods, chosen.problem);
      // The charts need the window's kind of application, and the form, never
      // shown, gives the main chart its look, with the series of the run's
      // methods.
      const OffscreenApplication application(argv[0]);
      TForm1 form;
      form.SetRunMethods(methods.methods);
      LabReportOf(form, results, LabReportDate(), CommandLineAuthor(parser)).Save(*file);
    } catch (...) {
      return Failure(std::current_exception());
    }
    return 0;
  }

  int ShowWindow(const QCommandLineParser& parser, int argc, char** argv) override {
    std::optional<QString> screenshot;
    if (parser.isSet("screenshot")) {
      const std::string typed = TypedBytes(parser.value("screenshot"));
      if (const auto problem = ScreenshotNameProblem(typed)) return UsageError(*problem);
      screenshot = FileName(typed);
    }
    if (!HasDisplay()) {
      PrintError(
          NoDisplayMessage("there is no display to show the window on (DISPLAY and "
                           "WAYLAND_DISPLAY are not set)",
                           screenshot.has_value()));
      return kUserErrorStatus;
    }

    // Only the offscreen platform says it: nothing a user of the window, or
    // of --screenshot, which needs no display, would want to read. Installed
    // first, so that the messages held while the application starts pass
    // through it too.
    const SizeHintsWarningFilter quieter;
    const DisplayApplication app(argc, argv, screenshot.has_value());
    // The window's texts in the language the settings choose, before any
    // widget is made; Qt's own texts (file dialogs, edit menus, standard
    // buttons, the reasons of file errors) in Russian with the Russian ones,
    // in English, their source, with the English ones. --screenshot, a
    // command-line mode, tells its errors in English as the report modes do.
    const InterfaceLanguage language = RememberedLanguage();
    try {
      InstallInterfaceTranslation(language);
    } catch (...) {
      return Failure(std::current_exception());
    }
    // Qt's texts that no translation holds, the type names of a file
    // dialog's files among them, in the same language; numbers keep the
    // user's locale.
    const TextsLocale texts(LocaleOfTexts(language));
    if (!screenshot && language == InterfaceLanguage::Russian && InstallQtTranslation() == nullptr)
      std::cerr << "warning: Qt's Russian texts cannot be loaded; is qt6-translations-l10n "
                   "installed?"
                << std::endl;
    // Qt reads the icon's SVG drawing through a plugin; without one the icon
    // is not null, only empty, which shows once it is drawn.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/icon.svg")));
    if (QApplication::windowIcon().pixmap(32).isNull())
      std::cerr << "warning: the window icon cannot be loaded; is the Qt SVG image plugin "
                   "installed?"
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
};

}  // namespace

int main(int argc, char** argv) {
  // Qt's hashes iterate in the same order in every run, so that a file
  // written twice from the same inputs has the same bytes: the PDF writer,
  // for one, embeds its fonts in the order of its hash of them.
  QHashSeed::setDeterministicGlobalSeed();
  WindowInThisProcess window;
  return ProgramMain(argc, argv, window);
}
