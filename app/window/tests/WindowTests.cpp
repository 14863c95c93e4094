#include "WindowTests.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <cstring>
#include <memory>

void UseTemporarySettings() {
  QStandardPaths::setTestModeEnabled(true);
  static QTemporaryDir folder;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  QCoreApplication::setOrganizationName(QStringLiteral("EulerMethodsTests"));
}

// window_tests runs every class; window_screen_tests (the same binary with
// --fit-only) the window's fit alone, on the screen its environment gives.
int main(int argc, char** argv) {
  bool fitOnly = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--fit-only") == 0) {
      fitOnly = true;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Project1"));  // the boxes' title
  UseTemporarySettings();
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  int status = 0;
  const auto all = {NewUnit1Test,         NewSeriesDecimationTest, NewChartExplorerTest,
                    NewChartLookTest,     NewChartExportTest,      NewFileSavingTest,
                    NewInputFeedbackTest, NewWindowFitTest,        NewViewsTest};
  const auto fit = {NewWindowFitTest};
  for (auto* make : fitOnly ? fit : all) {
    const std::unique_ptr<QObject> test(make());
    status |= QTest::qExec(test.get(), argc, argv);
  }
  return status;
}
