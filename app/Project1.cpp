// The program: the main window, or with --report one run printed to standard
// output without any display.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <iostream>
#include <memory>

#include "ExperimentRun.h"
#include "InitialInputs.h"
#include "ReportWindow.h"
#include "Unit1.h"

namespace {

// Help, version and report mode need no display; only the window does.
bool NeedsWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    for (const char* headless : {"--report", "-h", "--help", "--help-all", "-v", "--version"})
      if (std::strcmp(argv[i], headless) == 0) return false;
  return true;
}

int Report(const QCommandLineParser& parser) {
  const auto text = [&](const QString& option, const std::string& initial) {
    return parser.isSet(option) ? parser.value(option).toStdString() : initial;
  };
  ReportWindow window(text("n", kInitialStepCount), text("k", kInitialIterationCount),
                      text("eps", InitialTolerance()), !parser.isSet("fixed"), std::cout);
  try {
    RunExperiment(window, LocaleDecimalSeparator());
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "error: " << e.what() << std::endl;
    return 1;
  }
  return 0;
}

// Performs a default run, answering each message box, then saves a picture
// of the window.
void ScreenshotAfterDefaultRun(TForm1& form, const QString& file) {
  QTimer* answer = new QTimer(&form);
  QObject::connect(answer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  answer->start(10);
  form.Button1->click();
  answer->stop();
  const bool saved = form.grab().save(file);
  if (!saved) std::cerr << "error: cannot write " << file.toStdString() << std::endl;
  QCoreApplication::exit(saved ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<QCoreApplication> app;
  if (NeedsWindow(argc, argv)) {
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT1_VERSION));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Explicit and implicit Euler methods on one system of two ODEs."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOptions({
      {"report", "Perform one run with all curves and print what the window would show."},
      {"n", "Report mode: the number of steps N (default 100).", "TEXT"},
      {"k", "Report mode: the fixed Newton iteration count K (default 50).", "TEXT"},
      {"eps", "Report mode: the tolerance Eps (default 0,01 in the locale's notation).", "TEXT"},
      {"fixed", "Report mode: a fixed count of K iterations instead of the tolerance."},
      {"screenshot", "Perform a default run and save a picture of the window to FILE.", "FILE"},
  });
  parser.process(*app);

  if (parser.isSet("report")) return Report(parser);

  TForm1 form;
  form.show();
  if (parser.isSet("screenshot")) {
    const QString file = parser.value("screenshot");
    QTimer::singleShot(0, &form, [&form, file] { ScreenshotAfterDefaultRun(form, file); });
  }
  return app->exec();
}
