#include "WindowTests.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "window/common/SizeHintsWarning.h"

void UseTemporarySettings() {
  QStandardPaths::setTestModeEnabled(true);
  // One folder for each process: test processes running side by side never
  // see each other's settings, nor the user's.
  static QTemporaryDir folder;
  if (!folder.isValid())
    qFatal("the tests cannot make a folder for their settings: %s",
           qPrintable(folder.errorString()));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
  QCoreApplication::setOrganizationName(QStringLiteral("EulerMethodsTests"));
}

namespace {

struct TestClass {
  const char* name;  // the class's own name, which the command line gives
  QObject* (*make)();
};

// Every test class of the window layer. ctest runs each in a process of its
// own (the list comes from --list-classes), so that they run in parallel and
// a failure names its class.
const TestClass kTestClasses[] = {
    {"Unit1Test", NewUnit1Test},
    {"SeriesDecimationTest", NewSeriesDecimationTest},
    {"ChartExplorerTest", NewChartExplorerTest},
    {"ChartLookTest", NewChartLookTest},
    {"ChartExportTest", NewChartExportTest},
    {"FileSavingTest", NewFileSavingTest},
    {"InputFeedbackTest", NewInputFeedbackTest},
    {"WindowFitTest", NewWindowFitTest},
    {"ViewsTest", NewViewsTest},
    {"ViewWindowsTest", NewViewWindowsTest},
    {"KeyboardTest", NewKeyboardTest},
    {"QtTranslationTest", NewQtTranslationTest},
    {"LabReportTest", NewLabReportTest},
    {"HelpWindowTest", NewHelpWindowTest},
    {"PresentationTest", NewPresentationTest},
    {"PinnedCurvesTest", NewPinnedCurvesTest},
    {"InterfaceLanguageTest", NewInterfaceLanguageTest},
    {"ChartAxesTest", NewChartAxesTest},
    {"TypedTextTest", NewTypedTextTest},
    {"RememberedSettingsTest", NewRememberedSettingsTest},
    {"SizeHintsWarningTest", NewSizeHintsWarningTest},
    {"PicturesTest", NewPicturesTest},
    {"ReadableChartsTest", NewReadableChartsTest},
    {"OneLanguageTest", NewOneLanguageTest},
    {"ViewNumbersTest", NewViewNumbersTest},
    {"ViewTableTest", NewViewTableTest},
    {"ExtraMethodTest", NewExtraMethodTest},
    {"PhasePlaneTest", NewPhasePlaneTest},
    {"ProblemDialogTest", NewProblemDialogTest},
    {"ProblemRunTest", NewProblemRunTest},
    {"MethodsMenuTest", NewMethodsMenuTest},
};

const TestClass* FindTestClass(const char* name) {
  for (const TestClass& c : kTestClasses)
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [CLASS] [Qt Test options and functions]\n"
               "       %s --list-classes\n"
               "Without CLASS every class runs, one after the other. The classes:\n",
               program, program);
  for (const TestClass& c : kTestClasses) std::fprintf(stderr, "  %s\n", c.name);
  return 2;
}

}  // namespace

// window_tests runs every class, or the one its first argument names, on the
// screen its environment gives (the window's fit runs on several).
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list-classes") == 0) {
    for (const TestClass& c : kTestClasses) std::printf("%s\n", c.name);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
  }
  std::vector<const TestClass*> chosen;
  if (argc > 1 && argv[1][0] != '-') {
    const TestClass* named = FindTestClass(argv[1]);
    if (named == nullptr) {
      std::fprintf(stderr, "%s: there is no test class %s\n", argv[0], argv[1]);
      return Usage(argv[0]);
    }
    chosen.push_back(named);
    // Qt Test reads the arguments after the class: functions, options.
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
  } else {
    for (const TestClass& c : kTestClasses) chosen.push_back(&c);
  }

  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Project1"));  // the boxes' title
  UseTemporarySettings();
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  int status = 0;
  for (const TestClass* c : chosen) {
    const std::unique_ptr<QObject> test(c->make());
    if (std::strcmp(test->metaObject()->className(), c->name) != 0)
      qFatal("bug in the window tests: the class listed as %s is %s", c->name,
             test->metaObject()->className());
    // As QTest::qExec, with the offscreen platform's warning about size
    // hints kept out of the log Qt Test starts in qInit: every other message
    // reaches it.
    QTest::qInit(test.get(), argc, argv);
    {
      const SizeHintsWarningFilter filter;
      status |= QTest::qRun();
    }
    QTest::qCleanup();
  }
  return status;
}
