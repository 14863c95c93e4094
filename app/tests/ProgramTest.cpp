// The program as a process: no display, the locale from the environment;
// the lab report written without a display.

#include <sched.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QtTest/QtTest>
#include <algorithm>
#include <array>
#include <charconv>

namespace {

struct Result {
  int exitCode;
  QStringList out;
  QString err;
  QByteArray outBytes;  // standard output as it came
};

// Runs `program` with `arguments`. Standard output is read back, or goes to
// standardOutputFile when one is given; platform, when given, is the Qt
// platform plugin to use; cpus, when given, the number of the caller's CPUs
// the program may use, as taskset confines it.
Result Run(const QString& program, const QStringList& arguments, const QString& lang,
           const QString& standardOutputFile, const QString& platform, int cpus = 0) {
  QProcess process;
  if (cpus > 0) {
    cpu_set_t allowed, fewer;
    CPU_ZERO(&fewer);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) qFatal("no CPU affinity");
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu)
      if (CPU_ISSET(cpu, &allowed)) {
        CPU_SET(cpu, &fewer);
        ++taken;
      }
    process.setChildProcessModifier([fewer] { sched_setaffinity(0, sizeof fewer, &fewer); });
  }
  if (!standardOutputFile.isEmpty()) process.setStandardOutputFile(standardOutputFile);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Nor does a hash seed of the caller's make two runs alike.
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "QT_HASH_SEED"})
    env.remove(name);
  // LANG alone decides the locale: no LC_ variable of the caller's overrides it.
  for (const QString& name : env.keys())
    if (name.startsWith("LC_")) env.remove(name);
  env.insert("LANG", lang);
  if (!platform.isEmpty()) env.insert("QT_QPA_PLATFORM", platform);
  // A private runtime folder, as a desktop session has; without one Qt's
  // platform plugins warn on standard error.
  static const QTemporaryDir runtimeFolder;
  env.insert("XDG_RUNTIME_DIR", runtimeFolder.path());
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) qFatal("Project1 did not finish");
  const QByteArray outBytes = process.readAllStandardOutput();
  const QString out = QString::fromUtf8(outBytes);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          out.split('\n', Qt::SkipEmptyParts), QString::fromUtf8(process.readAllStandardError()),
          outBytes};
}

Result RunProgram(const QStringList& arguments, const QString& lang = "ru_RU.UTF-8",
                  const QString& standardOutputFile = QString(),
                  const QString& platform = QString()) {
  return Run(PROJECT1_PATH, arguments, lang, standardOutputFile, platform);
}

// Passes each argument's bytes as they are, UTF-8 or not, which a QStringList
// cannot: the shell's printf makes each from its octal escapes.
Result RunProgramWithBytes(const QByteArrayList& arguments) {
  QString script = "exec \"$0\"";
  for (const QByteArray& argument : arguments) {
    script += " \"$(printf '";
    for (const char byte : argument)
      script += QString("\\%1").arg(static_cast<unsigned char>(byte), 3, 8, QChar('0'));
    script += "')\"";
  }
  return Run("/bin/sh", {"-c", script, PROJECT1_PATH}, "C.UTF-8", {}, {});
}

// Standard error without the offscreen platform's own notes, which are not
// the program's.
QString WithoutPlatformNotes(const QString& err) {
  QStringList lines = err.split('\n');
  lines.removeAll("This plugin does not support propagateSizeHints()");
  return lines.join('\n');
}

// The text of a PDF file, as pdftotext (poppler-utils) reads it, its lines
// joined.
QString PdfText(const QString& path) {
  const QString reader = QStandardPaths::findExecutable("pdftotext");
  if (reader.isEmpty()) qFatal("the tests need pdftotext (Debian package poppler-utils)");
  QProcess process;
  process.start(reader, {"-enc", "UTF-8", path, "-"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).simplified();
}

// The HTML file's text as a browser shows it: without its markup (the
// elements that keep a formula on one line, say), the few entities the
// report writes read back.
QString HtmlText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  return QString::fromUtf8(file.readAll())
      .remove(tag)
      .replace("&lt;", "<")
      .replace("&gt;", ">")
      .replace("&quot;", "\"")
      .replace("&#39;", "'")
      .replace("&amp;", "&");
}

// A lab report's text: the PDF's as pdftotext reads it, or the HTML file's.
QString LabReportText(const QString& path) {
  return path.endsWith(".pdf", Qt::CaseInsensitive) ? PdfText(path) : HtmlText(path);
}

// The lines of a PDF file's first page as pdftotext's layout mode sets
// them, the words of a line as far apart as on the page.
QStringList PdfFirstPageLayout(const QString& path) {
  const QString reader = QStandardPaths::findExecutable("pdftotext");
  if (reader.isEmpty()) qFatal("the tests need pdftotext (Debian package poppler-utils)");
  QProcess process;
  process.start(reader, {"-layout", "-f", "1", "-l", "1", "-enc", "UTF-8", path, "-"});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).split('\n');
}

QStringList Entries(const QTemporaryDir& folder) {
  return QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void defaultRunOnACommaLocale() {
    const Result r = RunProgram({"--report"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, (QStringList{"iterations: 1", "message: 0,667392062399073",
                                 "message: 0,222166887141359", "message: 0,667028773378216",
                                 "message: 0,222194431119395", "explicit: Е = 0,0003633",
                                 "implicit: Е = 0,0003593"}));
  }

  void defaultRunOnAPointLocale() {
    const Result r = RunProgram({"--report"}, "C");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.size(), 7);
    QCOMPARE(r.out[1], QString("message: 0.667392062399073"));
    QCOMPARE(r.out[6], QString("implicit: Е = 0.0003593"));
  }

  void optionsSetTheInputs() {
    const Result fixed = RunProgram({"--report", "--fixed", "--k", "0"});
    QCOMPARE(fixed.exitCode, 0);
    QCOMPARE(fixed.out.first(), QString("iterations: 0"));
    QCOMPARE(fixed.out.last(), QString("implicit: Е = 0"));

    const Result small = RunProgram({"--report", "--n", "1000", "--eps", "0,01"});
    QCOMPARE(small.out.mid(5), (QStringList{"explicit: Е = 3,62E-5", "implicit: Е = 3,61E-5"}));
  }

  void unreachedToleranceFollowsTheCaptions() {
    const Result r = RunProgram({"--report", "--eps", "1e-300"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.size(), 8);
    QCOMPARE(r.out.first(), QString("iterations: 100"));
    QCOMPARE(r.out.last(), QString("message: Eps = 1E-300 was not reached in 100 Newton "
                                   "iterations; the last iterates were kept"));
  }

  void errorsGoToStandardErrorWithStatusOne_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("N abc") << QStringList{"--report", "--n", "abc"}
                           << "error: 'abc' is not a valid integer value\n";
    QTest::newRow("N zero") << QStringList{"--report", "--n", "0"}
                            << "error: Floating point division by zero\n";
    QTest::newRow("N too large") << QStringList{"--report", "--n", "5000000"}
                                 << "error: N must be from 1 to 1000000\n";
    QTest::newRow("Eps abc") << QStringList{"--report", "--eps", "abc"}
                             << "error: 'abc' is not a valid floating point value\n";
    QTest::newRow("K abc") << QStringList{"--report", "--fixed", "--k", "abc"}
                           << "error: 'abc' is not a valid integer value\n";
    // What the user typed is echoed on one line, its controls written visibly.
    QTest::newRow("N with a line feed") << QStringList{"--report", "--n", "1\n2"}
                                        << "error: '1\\n2' is not a valid integer value\n";
    QTest::newRow("N with a colour escape")
        << QStringList{"--report", "--n", "12\x1B[31mRED"}
        << "error: '12\\e[31mRED' is not a valid integer value\n";
    QTest::newRow("N with a C1 control")
        << QStringList{"--report", "--n", QString::fromUtf8("1\u009B2")}
        << "error: '1\\u009B2' is not a valid integer value\n";
    QTest::newRow("N with a backslash") << QStringList{"--report", "--n", "1\\n"}
                                        << "error: '1\\\\n' is not a valid integer value\n";
    QTest::newRow("N in Cyrillic")
        << QStringList{"--report", "--n", "Сто"} << "error: 'Сто' is not a valid integer value\n";
    QTest::newRow("Eps with a tab") << QStringList{"--report", "--eps", "0,01\t1"}
                                    << "error: '0,01\\t1' is not a valid floating point value\n";
  }

  void errorsGoToStandardErrorWithStatusOne() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Result r = RunProgram(arguments);
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());  // every error here comes before the first line
    QCOMPARE(r.err, error);
  }

  // What the user typed is echoed as the bytes it was, those that are not
  // UTF-8 as \xHH; a file name that is not UTF-8 cannot be written as typed.
  void bytesThatAreNotUtf8AreEchoedAsTyped_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::newRow("N a lone byte") << QByteArrayList{"--report", "--n", "\xFF"} << 1
                                   << "error: '\\xFF' is not a valid integer value\n";
    QTest::newRow("N Cyrillic and a byte")
        << QByteArrayList{"--report", "--n", "\xD0\xA1\xD1\x82\xD0\xBE\xFF"} << 1
        << QString::fromUtf8("error: 'Сто\\xFF' is not a valid integer value\n");
    QTest::newRow("Eps with an overlong slash")
        << QByteArrayList{"--newton", "--eps", "0,01\xC0\xAF"} << 1
        << "error: '0,01\\xC0\\xAF' is not a valid floating point value\n";
    QTest::newRow("K, Latin-1") << QByteArrayList{"--convergence", "--fixed", "--k", "\xE9t\xE9"}
                                << 1 << "error: '\\xE9t\\xE9' is not a valid integer value\n";
    QTest::newRow("unknown option")
        << QByteArrayList{"--report", "--\xFFn"} << 2 << "error: Unknown option '\\xFFn'.\n";
    QTest::newRow("stray argument")
        << QByteArrayList{"--report", "\xFE"} << 2
        << "error: unexpected argument '\\xFE'; every input is given by an option, such as "
           "--n 100\n";
    QTest::newRow("CSV file name") << QByteArrayList{"--report", "--csv", "\xFE.csv"} << 2
                                   << "error: --csv takes a file name in UTF-8, which "
                                      "'\\xFE.csv' is not\n";
    QTest::newRow("lab report file name") << QByteArrayList{"--lab-report", "\xFE.pdf"} << 2
                                          << "error: --lab-report takes a file name in UTF-8, "
                                             "which '\\xFE.pdf' is not\n";
    QTest::newRow("problem file name") << QByteArrayList{"--report", "--problem", "\xFE.txt"} << 2
                                       << "error: --problem takes a file name in UTF-8, which "
                                          "'\\xFE.txt' is not\n";
    QTest::newRow("screenshot file name") << QByteArrayList{"--screenshot", "a\x80.png"} << 2
                                          << "error: --screenshot takes a file name in UTF-8, "
                                             "which 'a\\x80.png' is not\n";
  }

  void bytesThatAreNotUtf8AreEchoedAsTyped() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const Result r = RunProgramWithBytes(arguments);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.err, error);
    QCOMPARE(r.out, QStringList());
  }

  // A number in the other notation than the locale's: the designed message,
  // then which separator this locale writes, in every mode that reads Eps;
  // any other text that is no number has the message alone.
  void aNumberInTheOtherNotationSaysWhichThisLocaleWrites_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("error");
    const QString point = "; this locale writes decimals with a point: ";
    const QString comma = "; this locale writes decimals with a comma: ";
    QTest::newRow("report, a comma on a point locale")
        << QStringList{"--report", "--eps", "0,01"} << "C"
        << "error: '0,01' is not a valid floating point value" + point + "0.01\n";
    QTest::newRow("report, a point on a comma locale")
        << QStringList{"--report", "--eps", "0.01"} << "ru_RU.UTF-8"
        << "error: '0.01' is not a valid floating point value" + comma + "0,01\n";
    QTest::newRow("convergence") << QStringList{"--convergence", "--eps", "1,5E-3"} << "C.UTF-8"
                                 << "error: '1,5E-3' is not a valid floating point value" + point +
                                        "1.5E-3\n";
    QTest::newRow("Newton") << QStringList{"--newton", "--eps", "-2.5"} << "ru_RU.UTF-8"
                            << "error: '-2.5' is not a valid floating point value" + comma +
                                   "-2,5\n";
    QTest::newRow("lab report") << QStringList{"--lab-report", "report.pdf", "--eps", "0,001"}
                                << "C"
                                << "error: '0,001' is not a valid floating point value" + point +
                                       "0.001\n";
    QTest::newRow("both separators") << QStringList{"--report", "--eps", "1,000.5"} << "C"
                                     << "error: '1,000.5' is not a valid floating point value\n";
    QTest::newRow("N with a comma") << QStringList{"--report", "--n", "1,5"} << "C"
                                    << "error: '1,5' is not a valid integer value\n";
  }

  void aNumberInTheOtherNotationSaysWhichThisLocaleWrites() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, lang);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (QString& argument : arguments)
      if (argument.startsWith("report.")) argument = folder.filePath(argument);
    const Result r = Run(PROJECT1_PATH, arguments, lang, {}, {});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, error);
    QCOMPARE(r.out, QStringList());
    QCOMPARE(Entries(folder), QStringList());
  }

  // A command line the program cannot use: status 2, Qt's message or the
  // program's, no report, no window.
  void commandLineMistakesGiveStatusTwo_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("--n without its value")
        << QStringList{"--report", "--n"} << "error: Missing value after '--n'.\n";
    QTest::newRow("unknown option")
        << QStringList{"--report", "--bogus"} << "error: Unknown option 'bogus'.\n";
    QTest::newRow("unknown option with a line feed")
        << QStringList{"--report", "--bo\ngus"} << "error: Unknown option 'bo\\ngus'.\n";
    const QString twoModes =
        "error: --report, --convergence, --newton, --lab-report and --screenshot exclude each "
        "other\n";
    QTest::newRow("--report --screenshot")
        << QStringList{"--report", "--screenshot", "window.png"} << twoModes;
    QTest::newRow("--screenshot --convergence")
        << QStringList{"--screenshot", "window.png", "--convergence"} << twoModes;
    QTest::newRow("--newton --screenshot")
        << QStringList{"--newton", "--screenshot", "window.svg"} << twoModes;
    QTest::newRow("--screenshot --n")
        << QStringList{"--screenshot", "window.png", "--n", "5"}
        << "error: --n is used only with --report, --convergence, --newton or --lab-report\n";
    QTest::newRow("--fixed --screenshot")
        << QStringList{"--fixed", "--screenshot", "window.png"}
        << "error: --fixed is used only with --report, --convergence, --newton or --lab-report\n";
    QTest::newRow("--screenshot --csv") << QStringList{"--screenshot", "window.png", "--csv", "-"}
                                        << "error: --csv is used only with --report\n";
    QTest::newRow("--lab-report --report")
        << QStringList{"--lab-report", "report.pdf", "--report"} << twoModes;
    QTest::newRow("--lab-report --csv") << QStringList{"--lab-report", "report.pdf", "--csv", "-"}
                                        << "error: --csv is used only with --report\n";
    for (const char* option : {"--student", "--group", "--variant", "--teacher"}) {
      const QString used = QString("error: %1 is used only with --lab-report\n").arg(option);
      QTest::addRow("--report %s", option) << QStringList{"--report", option, "x"} << used;
      QTest::addRow("--convergence %s", option)
          << QStringList{"--convergence", option, "x"} << used;
      QTest::addRow("the window, %s", option) << QStringList{option, "x"} << used;
    }
    QTest::newRow("--lab-report --student without its value")
        << QStringList{"--lab-report", "report.pdf", "--student"}
        << "error: Missing value after '--student'.\n";
    QTest::newRow("--lab-report without its file")
        << QStringList{"--lab-report"} << "error: Missing value after '--lab-report'.\n";
    const QString notAPreset =
        "error: --problem takes a preset's NAME, exercise, stiff, oscillator or nonlinear, or a "
        "FILE, a name containing / or ending in .txt; not '%1'\n";
    QTest::newRow("--problem bogus")
        << QStringList{"--report", "--problem", "bogus"} << notAPreset.arg("bogus");
    QTest::newRow("--problem in capitals")
        << QStringList{"--convergence", "--problem", "Stiff"} << notAPreset.arg("Stiff");
    QTest::newRow("--problem ''") << QStringList{"--newton", "--problem", ""} << notAPreset.arg("");
    QTest::newRow("--lab-report --problem bogus")
        << QStringList{"--lab-report", "report.pdf", "--problem", "bogus"}
        << notAPreset.arg("bogus");
    QTest::newRow("--problem without its value")
        << QStringList{"--report", "--problem"} << "error: Missing value after '--problem'.\n";
    QTest::newRow("the window, --problem")
        << QStringList{"--problem", "stiff"}
        << "error: --problem is used only with --report, --convergence, --newton or "
           "--lab-report\n";
    QTest::newRow("--list-problems --report")
        << QStringList{"--list-problems", "--report"} << "error: --list-problems is used alone\n";
    QTest::newRow("--list-problems -n")
        << QStringList{"-n", "5", "--list-problems"} << "error: --list-problems is used alone\n";
    QTest::newRow("--csv ''") << QStringList{"--report", "--csv", ""}
                              << "error: --csv takes a file name, or - for standard output\n";
    // The picture is PNG or SVG by the name's extension; any other name is
    // refused before the window opens, so no display is needed to hear it.
    QTest::newRow("--screenshot ''")
        << QStringList{"--screenshot", ""}
        << "error: --screenshot takes a file name ending in .png or .svg, not ''\n";
    QTest::newRow("--screenshot without an extension")
        << QStringList{"--screenshot", "window"}
        << "error: --screenshot takes a file name ending in .png or .svg, not 'window'\n";
    QTest::newRow("--screenshot .jpg")
        << QStringList{"--screenshot", "window.jpg"}
        << "error: --screenshot takes a file name ending in .png or .svg, not 'window.jpg'\n";
  }

  void commandLineMistakesGiveStatusTwo() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Result r = RunProgram(arguments);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err, error);
    QCOMPARE(r.out, QStringList());
  }

  void aReportThatCannotBeWrittenIsAnError() {
    const Result r = RunProgram({"--report"}, "ru_RU.UTF-8", "/dev/full");
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QString("error: cannot write the report: No space left on device\n"));
  }

  // --csv - puts the N-step pass after the usual lines: the header and one
  // row per grid point, '.' as the decimal point on a comma locale.
  void csvToStandardOutputFollowsTheReport() {
    const Result r = RunProgram({"--report", "--n", "4", "--csv", "-"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out.size(), 7 + 1 + 5);
    QCOMPARE(r.out[1], QString("message: 0,686204504843412"));
    QCOMPARE(r.out[7], QString("t,Y,Z,Y точное,Z точное,Y неявное,Z неявное\r"));
    const QStringList last = r.out[12].chopped(1).split(',');  // t = 2, without its CR
    QCOMPARE(last.size(), 7);
    QCOMPARE(last[0], QString("2"));
    QVERIFY2(last[1].startsWith("0.6862045048"), qPrintable(last[1]));  // explicit Y at t = 2
    QCOMPARE(QString::number(last[1].toDouble(), 'g', 15), QString("0.686204504843412"));
    QCOMPARE(last[3], QString("0.66666666666666663"));  // exact Y = 2/3 to 17 digits
  }

  void csvToAFileHoldsTheSameText() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("run.csv");
    const Result toFile = RunProgram({"--report", "--n", "4", "--csv", path});
    QCOMPARE(toFile.exitCode, 0);
    QCOMPARE(toFile.out.size(), 7);
    const Result toOut = RunProgram({"--report", "--n", "4", "--csv", "-"});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts), toOut.out.mid(7));
  }

  // A CSV that cannot be written: its reason, status 1, no file left behind.
  void csvThatCannotBeWrittenIsAnError() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath("missing/run.csv");
    const Result r = RunProgram({"--report", "--csv", missing});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out.size(), 7);  // the report itself was written
    QCOMPARE(r.err, "error: cannot write " + missing + ": No such file or directory\n");
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    const Result full = RunProgram({"--report", "--csv", "/dev/full"});
    QCOMPARE(full.exitCode, 1);
    QCOMPARE(full.err, QString("error: cannot write /dev/full: No space left on device\n"));
    QVERIFY(!QFileInfo("/dev/full").isFile());  // still the device

    const Result fullOut =
        RunProgram({"--report", "--n", "4", "--csv", "-"}, "ru_RU.UTF-8", "/dev/full");
    QCOMPARE(fullOut.exitCode, 1);
    QVERIFY2(fullOut.err.startsWith("error: cannot write"), qPrintable(fullOut.err));
  }

  // Option values that look like options are values: the mode is chosen from
  // what the command line means, never by scanning its words.
  void optionValuesAreNeverTakenForModes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::newRow("--eps --report")
        << QStringList{"--eps", "--report"} << 2
        << "error: --eps is used only with --report, --convergence, --newton or --lab-report\n";
    QTest::newRow("--n -v")
        << QStringList{"--n", "-v"} << 2
        << "error: --n is used only with --report, --convergence, --newton or --lab-report\n";
    QTest::newRow("--n --newton") << QStringList{"--n", "--newton"} << 2
                                  << "error: --n is used only with --report, --convergence, "
                                     "--newton or --lab-report\n";
    QTest::newRow("a stray argument")
        << QStringList{"--report", "5"} << 2
        << "error: unexpected argument '5'; every input is given by an option, such as --n 100\n";
    QTest::newRow("--csv without --report")
        << QStringList{"--csv", "-"} << 2 << "error: --csv is used only with --report\n";
    QTest::newRow("--csv with --newton") << QStringList{"--newton", "--csv", "-"} << 2
                                         << "error: --csv is used only with --report\n";
    QTest::newRow("--screenshot --help")
        << QStringList{"--screenshot", "--help"} << 2
        << "error: --screenshot takes a file name ending in .png or .svg, not '--help'\n";
    QTest::newRow("--screenshot --help.png")
        << QStringList{"--screenshot", "--help.png"} << 1
        << "error: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
           "not set); run it with QT_QPA_PLATFORM=offscreen to take the screenshot without one\n";
    QTest::newRow("--report --eps --fixed")
        << QStringList{"--report", "--eps", "--fixed"} << 1
        << "error: '--fixed' is not a valid floating point value\n";
  }

  void optionValuesAreNeverTakenForModes() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const Result r = RunProgram(arguments);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.err, error);
  }

  // The marches spread over the CPUs the program may use, one a march; the
  // output has the same bytes on one CPU, on two and on all.
  void sameOutputOnAnyNumberOfCpus_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("report") << QStringList{"--report", "--n", "30000"};
    QTest::newRow("report fixed K 7")
        << QStringList{"--report", "--n", "30000", "--fixed", "--k", "7"};
    QTest::newRow("report Eps 1e-12") << QStringList{"--report", "--n", "4000", "--eps", "1e-12"};
    QTest::newRow("report with CSV") << QStringList{"--report", "--n", "5500", "--csv", "-"};
    QTest::newRow("report, Eps rejected") << QStringList{"--report", "--n", "30000", "--eps", "0"};
    QTest::newRow("convergence") << QStringList{"--convergence", "--n", "300"};
    QTest::newRow("convergence fixed K 3")
        << QStringList{"--convergence", "--n", "300", "--fixed", "--k", "3"};
  }
  void sameOutputOnAnyNumberOfCpus() {
    QFETCH(QStringList, arguments);
    const Result all = RunProgram(arguments);
    QVERIFY(!all.outBytes.isEmpty() || !all.err.isEmpty());
    for (int cpus : {1, 2}) {
      const Result fewer = Run(PROJECT1_PATH, arguments, "ru_RU.UTF-8", {}, {}, cpus);
      QCOMPARE(fewer.exitCode, all.exitCode);
      QCOMPARE(fewer.err, all.err);
      QVERIFY2(fewer.outBytes == all.outBytes, qPrintable(QString("%1 CPUs").arg(cpus)));
    }
  }

  // A convergence study as CSV: the same bytes on every locale, '.' as the
  // decimal point, a level per line, both methods first order and their
  // Richardson's corrections second order, in the last four columns.
  void convergenceStudyAsCsv() {
    const Result comma = RunProgram({"--convergence"});
    const Result point = RunProgram({"--convergence"}, "C");
    QCOMPARE(comma.exitCode, 0);
    QCOMPARE(comma.err, QString());
    QCOMPARE(point.out, comma.out);
    QCOMPARE(comma.out.size(), 9);
    QCOMPARE(comma.out[0], QString("N,h,explicit_estimate,explicit_error,explicit_order,"
                                   "implicit_estimate,implicit_error,implicit_order,"
                                   "explicit_richardson_error,explicit_richardson_order,"
                                   "implicit_richardson_error,implicit_richardson_order"));
    for (int level = 0; level < 8; ++level) {
      const QStringList fields = comma.out[level + 1].split(',');
      QCOMPARE(fields.size(), 12);
      QCOMPARE(fields[0], QString::number(100 << level));
      for (int f = 1; f < 12; ++f) {
        const bool order = f == 4 || f == 7 || f == 9 || f == 11;
        if (level == 7 && order) {
          QCOMPARE(fields[f], QString());  // no order on the last level
          continue;
        }
        bool ok = false;
        const double value = QLocale::c().toDouble(fields[f], &ok);
        QVERIFY2(ok, qPrintable(fields[f]));
        if (f == 4 || f == 7) QVERIFY(value > 0.95 && value < 1.05);
        if (f == 9 || f == 11) QVERIFY2(value > 1.99 && value < 2.01, qPrintable(fields[f]));
        if (f == 8 || f == 10) {
          const double error = QLocale::c().toDouble(fields[f == 8 ? 3 : 6]);
          QVERIFY2(value * 100 < error, qPrintable(fields[f]));  // far below the pass's
        }
      }
    }
    // The columns before the corrections as they were before them.
    QVERIFY(comma.out[1].startsWith(
        "100,0.01,0.0003632890208565831,0.00072539573240604227,1.0023533407552336,"
        "0.00035929132147705101,0.0007200630703454447,0.997036908607426,"));
    QCOMPARE(comma.out[1].split(',')[2], QString("0.0003632890208565831"));  // caption 0,0003633
  }

  void convergenceStudyOptions() {
    const Result none = RunProgram({"--convergence", "--fixed", "--k", "0", "--n", "300000"});
    QCOMPARE(none.exitCode, 0);
    QCOMPARE(none.out.size(), 3);  // two levels: 600000 doubled is the last within 2000000
    QCOMPARE(none.out[1].section(',', 0, 0), QString("300000"));
    QCOMPARE(none.out[1].section(',', 5, 5), QString("0"));  // the estimate of no iteration
    QCOMPARE(none.out[1].section(',', 7, 7), QString("0"));  // an error that does not fall
    QVERIFY(none.out[1].section(',', 6, 6).startsWith("0.1666666666666"));
    // Nor does its correction's, 2·0,5 − 0,5 = 0,5 at every level.
    QVERIFY(none.out[1].section(',', 10, 10).startsWith("0.1666666666666"));
    QCOMPARE(none.out[1].section(',', 11, 11), QString("0"));
    QCOMPARE(none.out[2].section(',', 11, 11), QString());
  }

  // Newton's iterates of one unit step: those the exercise lists.
  void newtonIterationsAsCsv() {
    const Result r = RunProgram({"--newton", "--n", "1", "--fixed", "--k", "3"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.size(), 5);
    QCOMPARE(r.out[0], QString("step,iteration,Y,Z,change,quadratic_ratio"));
    QCOMPARE(r.out[1], QString("1,0,0.5,0.25,,"));
    const char* iterates[][2] = {
        {"0.6153846", "0.2307692"}, {"0.6143617", "0.2287234"}, {"0.6143568", "0.2287136"}};
    for (int k = 1; k <= 3; ++k) {
      const QStringList f = r.out[k + 1].split(',');
      QCOMPARE(f.size(), 6);
      QCOMPARE(f[0], QString("1"));
      QCOMPARE(f[1], QString::number(k));
      // Rounded to the seven places listed.
      QCOMPARE(QString::number(QLocale::c().toDouble(f[2]), 'f', 7), QString(iterates[k - 1][0]));
      QCOMPARE(QString::number(QLocale::c().toDouble(f[3]), 'f', 7), QString(iterates[k - 1][1]));
      QVERIFY(!f[4].isEmpty());
      QCOMPARE(f[5].isEmpty(), k == 1);
    }
    // The default run: 20 steps of one iteration each, the first step's start at 0.5.
    const Result first = RunProgram({"--newton"}, "C", {}, {});
    QCOMPARE(first.out.size(), 41);
    QCOMPARE(first.out.last().section(',', 0, 1), QString("20,1"));
  }

  // The last column, quadratic_ratio, is the change over the square of the
  // change before, from the printed changes with the intermediate in long
  // double, empty where either is empty or 0. The columns before it are as
  // they were before it came: the lines given are those of that program.
  void newtonCsvEndsWithTheQuadraticRatio_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("earlierColumns");
    QTest::addColumn<int>("lines");
    QTest::newRow("unit step, K = 3")
        << QStringList{"--n", "1", "--fixed", "--k", "3"}
        << QStringList{"step,iteration,Y,Z,change", "1,0,0.5,0.25,",
                       "1,1,0.61538461538461542,0.23076923076923078,0.11538461538461542",
                       "1,2,0.6143617021276595,0.22872340425531912,0.0020458265139116638",
                       "1,3,0.61435677705265579,0.22871355410531152,9.8501500075953707e-06"}
        << 5;
    QTest::newRow("unit step, Eps = 1E-15")
        << QStringList{"--n", "1", "--eps", "1E-15"}
        << QStringList{"step,iteration,Y,Z,change",
                       "1,0,0.5,0.25,",
                       "1,1,0.61538461538461542,0.23076923076923078,0.11538461538461542",
                       "1,2,0.6143617021276595,0.22872340425531912,0.0020458265139116638",
                       "1,3,0.61435677705265579,0.22871355410531152,9.8501500075953707e-06",
                       "1,4,0.61435677693908453,0.22871355387816905,2.2714247149835387e-10",
                       "1,5,0.61435677693908453,0.22871355387816905,0"}
        << 7;
    QTest::newRow("five steps, Eps = 1E-15")
        << QStringList{"--n", "5", "--eps", "1E-15"}
        << QStringList{"step,iteration,Y,Z,change",
                       "1,0,0.5,0.25,",
                       "1,1,0.54117647058823526,0.24705882352941178,0.041176470588235259",
                       "1,2,0.5411452665941241,0.24687159956474425,0.00018722396466752667",
                       "1,3,0.54114526242232275,0.2468715745339366,2.5030807648818154e-08",
                       "1,4,0.54114526242232275,0.24687157453393618,4.163336342344337e-16",
                       "2,0,0.54114526242232275,0.24687157453393618,"}
        << 26;
    QTest::newRow("a fixed point, K = 12")
        << QStringList{"--n", "1", "--fixed", "--k", "12"} << QStringList{} << 14;
    QTest::newRow("two neighbouring doubles, Eps = 1E-300")
        << QStringList{"--n", "3", "--eps", "1E-300"} << QStringList{} << 22;
    QTest::newRow("defaults") << QStringList{} << QStringList{} << 41;
  }

  void newtonCsvEndsWithTheQuadraticRatio() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, earlierColumns);
    QFETCH(int, lines);
    const Result r = RunProgram(QStringList{"--newton"} + arguments, "C", {}, {});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.size(), lines);
    QCOMPARE(r.out[0], QString("step,iteration,Y,Z,change,quadratic_ratio"));
    QVERIFY(r.outBytes.endsWith("\n") && !r.outBytes.contains('\r'));
    int ratios = 0, empties = 0;
    QString changeBefore;
    for (int line = 1; line < r.out.size(); ++line) {
      const QStringList f = r.out[line].split(',');
      QCOMPARE(f.size(), 6);
      if (line < earlierColumns.size())
        QCOMPARE(r.out[line].section(',', 0, 4), earlierColumns[line]);
      const QString& change = f[4];
      const QString& ratio = f[5];
      if (f[1] == "0") changeBefore.clear();  // a step's starting iterate
      const bool hasRatio = !change.isEmpty() && !changeBefore.isEmpty() &&
                            change.toDouble() != 0 && changeBefore.toDouble() != 0;
      if (hasRatio) {
        const long double before = changeBefore.toDouble();
        const double expected = static_cast<double>(change.toDouble() / (before * before));
        // As %.17g writes it in the C locale, whatever the test's own; Qt's
        // formatting would round a tie away from zero.
        std::array<char, 32> text{};
        const auto end = std::to_chars(text.data(), text.data() + text.size(), expected,
                                       std::chars_format::general, 17);
        QCOMPARE(ratio, QString::fromLatin1(text.data(), end.ptr - text.data()));
        ++ratios;
      } else {
        QCOMPARE(ratio, QString());
        ++empties;
      }
      changeBefore = change;
    }
    QVERIFY(empties > 0);
    QCOMPARE(ratios > 0, lines != 41);  // the defaults: one iteration a step, no ratio
  }

  void errorsOfTheCsvModes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::newRow("study N abc") << QStringList{"--convergence", "--n", "abc"} << 1
                                 << "error: 'abc' is not a valid integer value\n";
    QTest::newRow("study N too large") << QStringList{"--convergence", "--n", "1000001"} << 1
                                       << "error: N must be from 1 to 1000000\n";
    QTest::newRow("Newton N zero")
        << QStringList{"--newton", "--n", "0"} << 1 << "error: Floating point division by zero\n";
    QTest::newRow("Newton Eps zero")
        << QStringList{"--newton", "--eps", "0"} << 1 << "error: Eps must be greater than 0\n";
    QTest::newRow("Newton K with an escape")
        << QStringList{"--newton", "--fixed", "--k", "1\x1B[2J"} << 1
        << "error: '1\\e[2J' is not a valid integer value\n";
    QTest::newRow("two modes") << QStringList{"--convergence", "--newton"} << 2
                               << "error: --report, --convergence, --newton, --lab-report and "
                                  "--screenshot exclude each other\n";
  }

  void errorsOfTheCsvModes() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    const Result r = RunProgram(arguments);
    QCOMPARE(r.exitCode, exitCode);
    QCOMPARE(r.err, error);
    QVERIFY(r.out.isEmpty());
  }

  void aTableThatCannotBeWrittenIsAnError() {
    for (const char* mode : {"--convergence", "--newton"}) {
      const Result r = RunProgram({mode}, "ru_RU.UTF-8", "/dev/full");
      QCOMPARE(r.exitCode, 1);
      QCOMPARE(r.err, QString("error: cannot write the report: No space left on device\n"));
    }
  }

  // The presets, one a line: the key --problem takes, a tab, the title.
  void listProblems() {
    const Result r = RunProgram({"--list-problems"}, "C");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, (QStringList{"exercise\tЗадание", "stiff\tЖёсткая система",
                                 "oscillator\tОсциллятор", "nonlinear\tПредельный цикл"}));
    const Result full = RunProgram({"--list-problems"}, "C", "/dev/full");
    QCOMPARE(full.exitCode, 1);
    QCOMPARE(full.err, QString("error: cannot write the report: No space left on device\n"));
  }

  // Each preset through --report: the exercise's report is today's; another
  // is named first with its interval, then reported as the exercise is,
  // with the preset's own N unless -n gives one.
  void everyPresetThroughTheReport_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("defaultN");
    QTest::newRow("exercise") << "exercise" << QString() << "100";
    QTest::newRow("stiff") << "stiff"
                           << "problem: Жёсткая система on [0, 1]"
                           << "100";
    QTest::newRow("oscillator") << "oscillator"
                                << "problem: Осциллятор on [0, 20]"
                                << "200";
    QTest::newRow("nonlinear") << "nonlinear"
                               << "problem: Предельный цикл on [0, 10]"
                               << "20";
  }

  void everyPresetThroughTheReport() {
    QFETCH(QString, preset);
    QFETCH(QString, firstLine);
    QFETCH(QString, defaultN);
    const Result exercise = RunProgram({"--report"});
    const Result r = RunProgram({"--report", "--problem", preset});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    if (firstLine.isEmpty()) {
      QCOMPARE(r.outBytes, exercise.outBytes);
      return;
    }
    // The same lines, of its own run, and perhaps notes of unstable methods
    // after them (theStiffPresetsThreshold).
    QVERIFY2(r.out.size() > exercise.out.size(), qPrintable(r.out.join('\n')));
    QCOMPARE(r.out.first(), firstLine);
    for (int i = 1; i < r.out.size(); ++i)
      QCOMPARE(r.out[i].section(':', 0, 0),
               i <= exercise.out.size() ? exercise.out[i - 1].section(':', 0, 0) : "note");
    QVERIFY(r.out.mid(1, exercise.out.size()) != exercise.out);
    QCOMPARE(RunProgram({"--report", "--problem", preset, "-n", defaultN}).outBytes, r.outBytes);
    const Result other = RunProgram({"--report", "--problem", preset, "-n", "7"});
    QCOMPARE(other.exitCode, 0);
    QCOMPARE(other.out.first(), firstLine);
    QVERIFY(other.out != r.out);
  }

  // The stiff preset: below N = 500 the explicit method leaves any sensible
  // range, and a note after the report says from which t; from there on
  // neither method does.
  void theStiffPresetsThreshold_data() {
    QTest::addColumn<QString>("n");
    QTest::addColumn<bool>("unstable");
    QTest::newRow("N = 100") << "100" << true;
    QTest::newRow("N = 400") << "400" << true;
    QTest::newRow("N = 1000") << "1000" << false;
  }

  void theStiffPresetsThreshold() {
    QFETCH(QString, n);
    QFETCH(bool, unstable);
    const Result r = RunProgram({"--report", "--problem", "stiff", "-n", n});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out.size(), unstable ? 9 : 8);
    QCOMPARE(r.out[7].left(11), QString("implicit: Е"));
    if (unstable)
      QVERIFY2(r.out.last().startsWith("note: explicit method is unstable: its values leave any "
                                       "sensible range from t = 0,"),
               qPrintable(r.out.last()));
  }

  // A method that a floating-point fault ended is told in report mode's
  // English, with its step and t; the other lines follow.
  void aFailedMethodIsToldInEnglish() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("root.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("y' = -1\nz' = sqrt(y)\nt0 = 0\nt1 = 2\ny0 = 1\nz0 = 0\n");  // y < 0 after t = 1
    file.close();
    const Result r = RunProgram({"--report", "--problem", path, "-n", "10"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.mid(1, 3),
             (QStringList{"iterations: 3",
                          "message: explicit method: Invalid floating point operation at step 7, "
                          "t = 1,4; no values after it",
                          "message: implicit method: Invalid floating point operation at step 6, "
                          "t = 1,2; no values after it"}));
    QCOMPARE(r.out.size(), 10);
  }

  // The CSV modes and the lab report take the problem: its grid, its initial
  // values and the preset's own N.
  void everyModeTakesTheProblem() {
    const Result study = RunProgram({"--convergence", "--problem", "oscillator"});
    QCOMPARE(study.exitCode, 0);
    QCOMPARE(study.err, QString());
    QVERIFY2(study.out.value(1).startsWith("200,0.10000000000000001,"),
             qPrintable(study.out.value(1)));  // h = (20 - 0)/200
    const Result newton = RunProgram({"--newton", "--problem", "nonlinear"});
    QCOMPARE(newton.exitCode, 0);
    QCOMPARE(newton.out.value(1), QString("1,0,2,0,,"));  // from y(0) = 2, z(0) = 0
    QCOMPARE(RunProgram({"--newton", "--problem", "exercise"}).outBytes,
             RunProgram({"--newton"}).outBytes);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("report.html");
    const Result report = RunProgram({"--lab-report", path, "--problem", "oscillator"});
    QCOMPARE(report.exitCode, 0);
    QCOMPARE(WithoutPlatformNotes(report.err), QString());
    const QString text = LabReportText(path);
    QVERIFY(text.contains("N = 200, окончание по условию, Eps = 0,01"));
    // The explicit method's Y at t = 20, as --report says it.
    const QString endY =
        RunProgram({"--report", "--problem", "oscillator"}).out.value(2).section(": ", 1);
    QVERIFY2(text.contains(endY), qPrintable(endY));
  }

  // A problem file: the typed oscillator is the preset's problem, named by
  // the file's name, or by the file's own name without one.
  void aProblemFile() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray oscillator =
        "# the oscillator, typed\n"
        "name = Маятник\n"
        "y' = z\n"
        "z' = -y\n"
        "\n"
        "t0 = 0\n"
        "t1 = 20\n"
        "y0 = 1\n"
        "z0 = 0\n"
        "y = cos(t)\n"
        "z = -sin(t)\n";
    const QString named = folder.filePath("oscillator.txt");
    const QString unnamed = folder.filePath("unnamed");
    {
      QFile file(named);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(oscillator);
      QFile other(unnamed);
      QVERIFY(other.open(QIODevice::WriteOnly));
      other.write(QByteArray(oscillator).replace("name = Маятник\n", ""));
    }
    const Result preset = RunProgram({"--report", "--problem", "oscillator"});
    const Result r = RunProgram({"--report", "--problem", named, "-n", "200"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out.first(), QString("problem: Маятник on [0, 20]"));
    QCOMPARE(r.out.mid(1), preset.out.mid(1));
    // A name ending in .txt is a file, in the current folder too.
    const Result here = RunProgram({"--report", "--problem", "oscillator.txt"});
    QCOMPARE(here.exitCode, 1);
    QCOMPARE(here.err, QString("error: cannot read oscillator.txt: No such file or directory\n"));
    // Without a name, the file's as typed; without -n, today's N.
    const Result noName = RunProgram({"--report", "--problem", unnamed});
    QCOMPARE(noName.exitCode, 0);
    QCOMPARE(noName.out.first(), "problem: " + unnamed + " on [0, 20]");
    QCOMPARE(noName.out.mid(1),
             RunProgram({"--report", "--problem", "oscillator", "-n", "100"}).out.mid(1));
  }

  // A file that cannot be read or is no problem is an error of the input,
  // naming the file and the line or the key; the run does not start.
  void badProblemFiles_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("error");  // after "error: FILE"
    const QByteArray good = "y' = z\nz' = -y\nt0 = 0\nt1 = 20\ny0 = 1\nz0 = 0\n";
    QTest::newRow("unknown key") << QByteArray(good).replace("t1 =", "t2 =")
                                 << ": line 4: unknown key 't2' (the keys are name, y', z', t0, "
                                    "t1, y0, z0, y, z)";
    QTest::newRow("no equals") << QByteArray(good).replace("z0 = 0", "z0 0")
                               << ": line 6: no '=' (each line is key = value)";
    QTest::newRow("missing key") << QByteArray(good).replace("t1 = 20\n", "")
                                 << ": no line gives t1";
    QTest::newRow("repeated key") << good + "y0 = 2\n"
                                  << ": line 7: the key 'y0' is given a second time";
    QTest::newRow("y without z") << good + "y = cos(t)\n"
                                 << ": line 7: y without z (the exact solution needs both, or "
                                    "neither)";
    QTest::newRow("not UTF-8") << "# \xFF\n" + good << ": line 1: not UTF-8 text";
    QTest::newRow("unknown name")
        << QByteArray(good).replace("z' = -y", "z' = -x")
        << ": line 2: z': unknown name 'x' at position 2 (y' and z' may name "
           "t, y, z and pi)";
    QTest::newRow("empty interval") << QByteArray(good).replace("t1 = 20", "t1 = 0")
                                    << ": line 4: t1: t1 must be greater than t0";
    QTest::newRow("decimal comma")
        << QByteArray(good).replace("t1 = 20", "t1 = 1,5")
        << ": line 4: t1: '1,5' is not a number (decimals are written with a point)";
  }

  void badProblemFiles() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("problem.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    for (const char* mode : {"--report", "--convergence", "--newton"}) {
      const Result r = RunProgram({mode, "--problem", path});
      QCOMPARE(r.exitCode, 1);
      QCOMPARE(r.out, QStringList());
      QCOMPARE(r.err, "error: " + path + error + "\n");
    }
  }

  void problemFilesThatCannotBeRead() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath("missing.txt");
    const Result r = RunProgram({"--report", "--problem", missing});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "error: cannot read " + missing + ": No such file or directory\n");
    const Result folderNamed = RunProgram({"--newton", "--problem", folder.path() + "/"});
    QCOMPARE(folderNamed.exitCode, 1);
    QVERIFY2(folderNamed.err.startsWith("error: cannot read " + folder.path() + "/: "),
             qPrintable(folderNamed.err));
    QCOMPARE(folderNamed.out, QStringList());
    const Result endless = RunProgram({"--report", "--problem", "/dev/zero"});
    QCOMPARE(endless.exitCode, 1);
    QCOMPARE(endless.err,
             QString("error: /dev/zero: more than 1 MiB, too long for a problem file\n"));
    // Standard input is a file too.
    const QString notAProblem = folder.filePath("notes");
    QFile notes(notAProblem);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("y' = z\nsolve it\n");
    notes.close();
    QProcess piped;
    piped.setStandardInputFile(notAProblem);
    piped.start(PROJECT1_PATH, {"--newton", "--problem", "/dev/stdin"});
    QVERIFY(piped.waitForFinished(60000));
    QCOMPARE(piped.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(piped.readAllStandardError()),
             QString("error: /dev/stdin: line 2: no '=' (each line is key = value)\n"));
  }

  // An exact solution that does not solve the problem is a warning; the run
  // goes on.
  void anExactSolutionThatFailsIsAWarning() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("wrong.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("y' = z\nz' = -y\nt0 = 0\nt1 = 20\ny0 = 1\nz0 = 0\ny = cos(t)\nz = sin(t)\n");
    file.close();
    const Result r = RunProgram({"--report", "--problem", path, "-n", "200"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, "warning: " + path +
                        ": the exact solution does not satisfy z' = g: at t = 0, "
                        "|z'(t) - g| = 2,0000E+00\n");
    QCOMPARE(r.out.size(), 8);
    for (const char* mode : {"--convergence", "--newton"}) {
      const Result csv = RunProgram({mode, "--problem", path});
      QCOMPARE(csv.exitCode, 0);
      QVERIFY(csv.err.startsWith("warning: " + path + ": the exact solution does not satisfy"));
      QVERIFY(!csv.out.isEmpty());
    }
  }

  // The help, with Qt's options too, and the version need no display.
  void helpAndVersion() {
    const Result help = RunProgram({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.join('\n').contains("--report"));
    for (const char* option :
         {"--student <TEXT>", "--group <TEXT>", "--variant <TEXT>", "--teacher <TEXT>"})
      QVERIFY2(help.out.join('\n').contains(option), option);
    QVERIFY2(help.out.first().startsWith("Usage: ") && help.out.first().contains("Project1"),
             qPrintable(help.out.first()));  // the manual page's synopsis
    QVERIFY(!help.out.join('\n').contains("--platform"));
    // The problem's options, and the presets' own N, each from the table of presets.
    for (const char* text : {"--problem <NAME|FILE>", "--list-problems", "stiff 100,",
                             "oscillator 200,", "nonlinear 20)"})
      QVERIFY2(help.out.join(' ').simplified().contains(text), text);
    const Result all = RunProgram({"--help-all"});
    QCOMPARE(all.exitCode, 0);
    QCOMPARE(all.err, QString());
    QCOMPARE(all.out.first(), help.out.first());
    QVERIFY(all.out.join('\n').contains("--report"));
    QVERIFY2(all.out.join('\n').contains("--platform <platformName[:options]>"),
             qPrintable(all.out.join('\n')));  // one of Qt's own
    const Result version = RunProgram({"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QStringList{"Project1 " PROJECT1_VERSION});
  }

  // The report modes run with Qt Core alone: the window's libraries are the
  // window's program's, which Project1 becomes for the window's modes.
  void reportModesLoadNoWindowLibrary_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("window");
    QTest::newRow("Project1") << PROJECT1_PATH << false;
    QTest::newRow("Project1-window") << PROJECT1_WINDOW_PATH << true;
  }

  void reportModesLoadNoWindowLibrary() {
    QFETCH(QString, program);
    QFETCH(bool, window);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The dynamic loader lists what it loads for the program, then stops.
    env.insert("LD_TRACE_LOADED_OBJECTS", "1");
    process.setProcessEnvironment(env);
    process.start(program, {"--report"});
    QVERIFY(process.waitForFinished(60000));
    const QString loaded = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(loaded.contains("libQt6Core.so"), qPrintable(loaded));
    for (const char* library :
         {"libQt6Gui.so", "libQt6Widgets.so", "libQt6Charts.so", "libQt6Svg.so"})
      QVERIFY2(loaded.contains(library) == window, qPrintable(library + (": " + loaded)));
  }

  // Without a display the window's modes say so in one line, status 1, and
  // what works without one: --screenshot under QT_QPA_PLATFORM=offscreen,
  // report mode. So they do when the platform the environment names cannot
  // be started: Qt's own messages and its abort give way to that line.
  void withoutADisplayTheWindowSaysWhatWorks_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("error");
    const QString none =
        "error: there is no display to show the window on (DISPLAY and "
        "WAYLAND_DISPLAY are not set); ";
    const QString screenshot =
        "run it with QT_QPA_PLATFORM=offscreen to take the screenshot without one\n";
    const QString window = "--report needs none\n";
    QTest::newRow("window") << QStringList{} << QString() << none + window;
    QTest::newRow("screenshot") << QStringList{"--screenshot", "window.png"} << QString()
                                << none + screenshot;
    // X11 without DISPLAY: the X server cannot be reached.
    const QString x11 = "error: no display can be opened (could not connect to display); ";
    QTest::newRow("window, X11") << QStringList{} << "xcb" << x11 + window;
    QTest::newRow("screenshot, X11")
        << QStringList{"--screenshot", "window.svg"} << "xcb" << x11 + screenshot;
    QTest::newRow("screenshot, no such platform")
        << QStringList{"--screenshot", "window.png"} << "bogus"
        << "error: no display can be opened (Could not find the Qt platform plugin \"bogus\" in "
           "\"\"); " +
               screenshot;
  }

  void withoutADisplayTheWindowSaysWhatWorks() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (QString& argument : arguments)
      if (argument.startsWith("window.")) argument = folder.filePath(argument);
    const Result r = Run(PROJECT1_PATH, arguments, "C.UTF-8", {}, platform);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, error);
    QCOMPARE(r.out, QStringList());
    QCOMPARE(Entries(folder), QStringList());
  }

  // Without the window's program the report modes still run; the window's
  // modes say that the installation is at fault.
  void aMissingWindowProgramIsAFaultOfTheProgram() {
    const QTemporaryDir folder;
    const QString alone = folder.filePath("Project1");
    QVERIFY(QFile::copy(PROJECT1_PATH, alone));
    QCOMPARE(Run(alone, {"--report", "--n", "3"}, "C.UTF-8", {}, {}).exitCode, 0);
    for (const QStringList& arguments : {QStringList{}, QStringList{"--help-all"}}) {
      const Result r = Run(alone, arguments, "C.UTF-8", {}, "offscreen");
      QCOMPARE(r.exitCode, 70);
      QVERIFY2(r.err.startsWith("error: Internal error (a fault in the program, not in your "
                                "input): cannot start the window's program /") &&
                   r.err.endsWith("/Project1-window: No such file or directory\n"),
               qPrintable(r.err));
    }
  }

  // Help that cannot be written is not a success, as a report is not.
  void helpThatCannotBeWrittenIsAnError_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << "--help";
    QTest::newRow("--help-all") << "--help-all";
    QTest::newRow("--version") << "--version";
  }

  void helpThatCannotBeWrittenIsAnError() {
    QFETCH(QString, option);
    const Result r = RunProgram({option}, "C.UTF-8", "/dev/full");
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QString("error: cannot write to standard output: No space left on device\n"));
  }

  // The picture of the whole window after a default run: SVG for a name
  // ending in .svg in any case, PNG for .png, as "Сохранить график…" saves.
  void screenshotFormatFollowsTheName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("png") << "window.png" << QByteArray("\x89PNG\r\n");
    QTest::newRow("PNG") << "window.PNG" << QByteArray("\x89PNG\r\n");
    QTest::newRow("svg") << "window.svg" << QByteArray("<?xml");
    QTest::newRow("Svg") << "window.Svg" << QByteArray("<?xml");
  }

  void screenshotFormatFollowsTheName() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    const Result r = RunProgram({"--screenshot", path}, "C.UTF-8", {}, "offscreen");
    QCOMPARE(r.exitCode, 0);
    // Not even the offscreen platform's warning about size hints.
    QCOMPARE(r.err, QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    QVERIFY2(picture.startsWith(start), picture.left(16).toHex().constData());
    if (start.startsWith("<?xml")) {
      QVERIFY(picture.contains("<svg"));
      QVERIFY(picture.contains("Form1"));  // the window's title: the whole window, not the chart
    }
  }

  // A picture that cannot be written says why in one line, status 1, and
  // leaves nothing behind.
  void screenshotThatCannotBeWrittenSaysWhy() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath("missing/window.png");
    const Result noFolder = RunProgram({"--screenshot", missing}, "C.UTF-8", {}, "offscreen");
    QCOMPARE(noFolder.exitCode, 1);
    QCOMPARE(noFolder.err, "error: cannot write " + missing + ": No such file or directory\n");
    QVERIFY(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    const QString folderNamed = folder.filePath("pictures.svg");
    QVERIFY(QDir().mkdir(folderNamed));
    const Result aFolder = RunProgram({"--screenshot", folderNamed}, "C.UTF-8", {}, "offscreen");
    QCOMPARE(aFolder.exitCode, 1);
    QCOMPARE(aFolder.err,
             "error: cannot write " + folderNamed + ": Filename refers to a directory\n");
    QVERIFY(QDir(folderNamed).isEmpty());
  }

  // Without any display: every section's heading, the messages and the
  // captions of the run, in the PDF's text and in the HTML file.
  void labReportHoldsEverySectionAndTheNumbers_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF") << "report.pdf";
    QTest::newRow("HTML") << "report.html";
    QTest::newRow("PDF, in capitals") << "REPORT.PDF";
  }

  void labReportHoldsEverySectionAndTheNumbers() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    const Result r = RunProgram({"--lab-report", path});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringList());
    QCOMPARE(WithoutPlatformNotes(r.err), QString());
    QCOMPARE(Entries(folder), QStringList{name});
    const QString text = LabReportText(path);
    for (const char* part :
         {"Задача", "Исходные данные", "Результаты", "Графики решений", "Погрешность", "Сходимость",
          "Итерации Ньютона", "N = 100, окончание по условию, Eps = 0,01", "0,667392062399073",
          "0,222166887141359", "0,667028773378216", "0,222194431119395", "Е = 0,0003633",
          "Е = 0,0003593", "Уровней: 8 (N0 = 100"})
      QVERIFY2(text.contains(QString::fromUtf8(part)),
               qPrintable(QString("no «%1» in %2").arg(QString::fromUtf8(part), name)));
  }

  // The inputs as report mode takes them, and in the locale's notation.
  void labReportOfTheInputsGiven() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("report.html");
    const Result r = RunProgram({"--lab-report", path, "--fixed", "-k", "3", "--n", "10"}, "C");
    QCOMPARE(r.exitCode, 0);
    const QString text = LabReportText(path);
    QVERIFY(text.contains("N = 10, фиксированное число итераций K = 3"));
    QVERIFY(text.contains("K = 3 итераций"));  // the Newton steps
    QVERIFY(text.contains("h = 1 / N = 0.1"));
  }

  // The title block as the options give it, on the first page: plain text,
  // markup as its characters (escaped in the HTML file), control characters
  // and bidirectional overrides left out, line breaks as spaces, a byte that
  // is not UTF-8 as U+FFFD; a field not given is left out.
  void labReportTitleBlockFromTheOptions_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF") << "report.pdf";
    QTest::newRow("HTML") << "report.html";
  }
  void labReportTitleBlockFromTheOptions() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    const Result r =
        RunProgram({"--lab-report", path, "--n", "4", "--student", "<b>Иванов</b>\nИван", "--group",
                    "ПМ\x1b[31m-21\x07", "--teacher", QString::fromUtf8("\u202EПетров")},
                   "C.UTF-8");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(WithoutPlatformNotes(r.err), QString());
    const QMap<QString, QString> shown{
        {"Студент", "<b>Иванов</b> Иван"}, {"Группа", "ПМ[31m-21"}, {"Преподаватель", "Петров"}};
    if (name.endsWith(".pdf")) {
      const QStringList lines = PdfFirstPageLayout(path);
      for (auto field = shown.begin(); field != shown.end(); ++field) {
        const QRegularExpression beside(QRegularExpression::escape(field.key() + ':') + "\\s+" +
                                        QRegularExpression::escape(field.value()) + "(\\s|$)");
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&beside](const QString& l) { return beside.match(l).hasMatch(); }),
                 qPrintable(lines.mid(0, 6).join('\n')));
      }
      QVERIFY(!lines.join('\n').contains("Вариант"));
      return;
    }
    const QString html = QString::fromUtf8(Contents(path));
    for (auto field = shown.begin(); field != shown.end(); ++field)
      QVERIFY2(html.contains("<th>" + field.key() + ":</th><td>" + field.value().toHtmlEscaped() +
                             "</td>"),
               qPrintable(field.key()));
    QVERIFY(!html.contains("<b>Иванов"));
    QVERIFY(!html.contains("Вариант"));
    for (const QChar c : {QChar(0x1b), QChar(0x07), QChar(0x202E)}) QVERIFY(!html.contains(c));
  }

  // A byte of a title field that is not UTF-8 shows as U+FFFD.
  void labReportTitleFieldOfBytesThatAreNotUtf8() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("report.html");
    const Result r = RunProgramWithBytes(
        {"--lab-report", path.toUtf8(), "--n", "4", "--student", "\xD0\x98\xFF"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(QString::fromUtf8(Contents(path)).contains(QString::fromUtf8("<td>И\uFFFD</td>")));
  }

  // The date is in Russian, as the report is, whatever the locale: C, a
  // German or an English one.
  void labReportDateIsRussianInEveryLocale_data() {
    QTest::addColumn<QString>("lang");
    for (const char* lang : {"C", "C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8"})
      QTest::newRow(lang) << lang;
  }
  void labReportDateIsRussianInEveryLocale() {
    QFETCH(QString, lang);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("report.pdf");
    const Result r = RunProgram({"--lab-report", path, "--n", "4"}, lang);
    QCOMPARE(r.exitCode, 0);
    static const QRegularExpression russianDate(QString::fromUtf8(
        "Дата: (понедельник|вторник|среда|четверг|пятница|суббота|воскресенье), \\d{1,2} "
        "(января|февраля|марта|апреля|мая|июня|июля|августа|сентября|октября|ноября|декабря) "
        "\\d{4} г\\."));
    const QString text = LabReportText(path);
    QVERIFY2(russianDate.match(text).hasMatch(), qPrintable(text.mid(text.indexOf("Дата"), 60)));
  }

  // A name of another ending is a mistake of the command line: status 2, the
  // endings that work, and no run.
  void labReportNameOfAnotherEnding_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("text") << "report.txt";
    QTest::newRow("no ending") << "report";
    QTest::newRow("after .pdf") << "report.pdf.bak";
    QTest::newRow("SVG") << "report.svg";
  }

  void labReportNameOfAnotherEnding() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Result r = RunProgram({"--lab-report", folder.filePath(name), "--n", "abc"});
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err, "error: --lab-report takes a file name ending in .pdf or .html, not '" +
                        folder.filePath(name) + "'\n");
    QCOMPARE(Entries(folder), QStringList());
  }

  // The inputs' errors are report mode's, and leave no file.
  void labReportInputErrorsAreReportModes_data() {
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("error");
    QTest::newRow("N abc") << QStringList{"--n", "abc"}
                           << "error: 'abc' is not a valid integer value\n";
    QTest::newRow("N zero") << QStringList{"--n", "0"}
                            << "error: Floating point division by zero\n";
    QTest::newRow("Eps zero") << QStringList{"--eps", "0"} << "error: Eps must be greater than 0\n";
    QTest::newRow("K abc") << QStringList{"--fixed", "--k", "abc"}
                           << "error: 'abc' is not a valid integer value\n";
  }

  void labReportInputErrorsAreReportModes() {
    QFETCH(QStringList, inputs);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Result r = RunProgram(QStringList{"--lab-report", folder.filePath("r.pdf")} + inputs);
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, error);
    QCOMPARE(Entries(folder), QStringList());
    QCOMPARE(RunProgram(QStringList{"--report"} + inputs).err, error);
  }

  // A report that cannot be written: one line naming the file and the
  // reason, status 1, and nothing left behind.
  void labReportThatCannotBeWrittenSaysWhy() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString missing = folder.filePath("missing/report.pdf");
    const Result noFolder = RunProgram({"--lab-report", missing}, "C.UTF-8");
    QCOMPARE(noFolder.exitCode, 1);
    QCOMPARE(noFolder.err, "error: cannot write " + missing + ": No such file or directory\n");
    QCOMPARE(Entries(folder), QStringList());

    const QString folderNamed = folder.filePath("reports.html");
    QVERIFY(QDir().mkdir(folderNamed));
    const Result aFolder = RunProgram({"--lab-report", folderNamed}, "C.UTF-8");
    QCOMPARE(aFolder.exitCode, 1);
    QCOMPARE(aFolder.err,
             "error: cannot write " + folderNamed + ": Filename refers to a directory\n");
    QVERIFY(QDir(folderNamed).isEmpty());

    const QString longName = folder.filePath(QString(300, 'a') + ".pdf");
    const Result tooLong = RunProgram({"--lab-report", longName}, "C.UTF-8");
    QCOMPARE(tooLong.exitCode, 1);
    QCOMPARE(WithoutPlatformNotes(tooLong.err),
             "error: cannot write " + longName + ": File name too long\n");
  }

  // Every file a mode writes, cut off as on a full disk (a limit on the size
  // of the files the process writes, in blocks of 512 bytes): halfway, or in
  // the last block, which the writer hands over last. One line says why,
  // status 1, and the earlier file stays byte for byte. The limit is set
  // with SIGXFSZ ignored, as a full disk raises no signal.
  void everyFileCutOffLeavesTheEarlierOne_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");  // the file's name goes after them
    QTest::addColumn<bool>("lastBlock");         // else at 16 blocks (8 KiB)
    const struct {
      const char* row;
      const char* name;
      QStringList arguments;
    } files[] = {
        {"CSV", "run.csv", {"--report", "--n", "600", "--csv"}},
        {"lab report PDF", "report.pdf", {"--lab-report"}},
        {"lab report HTML", "report.html", {"--lab-report"}},
        {"screenshot PNG", "window.png", {"--screenshot"}},
        {"screenshot SVG", "window.svg", {"--screenshot"}},
    };
    for (const auto& file : files) {
      QTest::addRow("%s, 8 KiB", file.row) << file.name << file.arguments << false;
      QTest::addRow("%s, last block", file.row) << file.name << file.arguments << true;
    }
  }

  void everyFileCutOffLeavesTheEarlierOne() {
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(bool, lastBlock);
    QTemporaryDir whole;
    QVERIFY(whole.isValid());
    const Result written = Run(PROJECT1_PATH, arguments + QStringList{whole.filePath(name)},
                               "C.UTF-8", {}, "offscreen");
    QCOMPARE(written.exitCode, 0);
    const qint64 size = QFileInfo(whole.filePath(name)).size();
    QVERIFY2(size > qint64{16} * 512 + 512, qPrintable(QString::number(size)));
    const qint64 blocks = lastBlock ? (size - 1) / 512 : 16;

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    const QByteArray earlier = "an earlier " + name.toUtf8() + "\n";
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    const QString script = QString("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(blocks);
    const Result r =
        Run("/bin/sh", QStringList{"-c", script, PROJECT1_PATH} + arguments + QStringList{path},
            "C.UTF-8", {}, "offscreen");
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(WithoutPlatformNotes(r.err), "error: cannot write " + path + ": File too large\n");
    QCOMPARE(Contents(path), earlier);
    QCOMPARE(Entries(folder), QStringList{name});
  }

  // Under a limit on the size of files (ulimit -f), each program says that
  // the file is too large, as it says any other reason, instead of being
  // killed by the signal the limit raises: report mode in Project1, the
  // window's modes in Project1-window.
  void aFileTooLargeIsAnErrorNotASignal_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");  // the file's name goes after them
    QTest::addColumn<QString>("name");
    QTest::newRow("Project1 --report --csv")
        << PROJECT1_PATH << QStringList{"--report", "--n", "600", "--csv"} << "run.csv";
    QTest::newRow("Project1 --lab-report")
        << PROJECT1_PATH << QStringList{"--lab-report"} << "report.pdf";
    QTest::newRow("Project1-window --lab-report")
        << PROJECT1_WINDOW_PATH << QStringList{"--lab-report"} << "report.html";
    QTest::newRow("Project1-window --screenshot")
        << PROJECT1_WINDOW_PATH << QStringList{"--screenshot"} << "window.png";
  }

  void aFileTooLargeIsAnErrorNotASignal() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    const QString script = "ulimit -f 16; exec \"$0\" \"$@\"";
    const Result r =
        Run("/bin/sh", QStringList{"-c", script, program} + arguments + QStringList{path},
            "C.UTF-8", {}, "offscreen");
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(WithoutPlatformNotes(r.err), "error: cannot write " + path + ": File too large\n");
    QCOMPARE(Entries(folder), QStringList());
  }

  // The same inputs on the same day give the same bytes, whenever and however
  // often the report is written: the PDF's fonts in the same order, its
  // creation date the day alone.
  void labReportBytesDependOnTheInputsAndTheDate_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF") << "report.pdf";
    QTest::newRow("HTML") << "report.html";
  }

  void labReportBytesDependOnTheInputsAndTheDate() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDate firstDay = QDate::currentDate();
    QByteArray first;
    for (int run = 0; run < 5; ++run) {
      const QString path = folder.filePath(QString::number(run) + name);
      const Result r = RunProgram({"--lab-report", path, "--n", "4"});
      QCOMPARE(r.exitCode, 0);
      const QByteArray bytes = Contents(path);
      QVERIFY(!bytes.isEmpty());
      if (run == 0) first = bytes;
      QVERIFY2(bytes == first, qPrintable(QString("run %1 differs from the first").arg(run)));
    }
    if (!name.endsWith(".pdf")) return;
    const QRegularExpressionMatch date =
        QRegularExpression(R"(/CreationDate \(D:([^)]*)\))").match(QString::fromLatin1(first));
    QVERIFY2(date.hasMatch(), "the PDF has no creation date");
    const QStringList days{firstDay.toString("yyyyMMdd"),
                           QDate::currentDate().toString("yyyyMMdd")};
    QVERIFY2(days.contains(date.captured(1)), qPrintable(date.captured(1)));
  }

  // --methods: without it, or with the shipped methods alone in either
  // order, every mode prints today's bytes; with all four, in any order, the
  // added methods' columns follow today's, which stay as they are, in the
  // table's order; --newton traces the implicit method whatever the list.
  void methodsAppendTheirColumnsAfterTodays_data() {
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<QStringList>("appended");  // to the first line, for each added method
    // --report: the notes of added methods unstable (Heun's is on the stiff
    // preset at N = 100, as the explicit method is).
    QTest::addColumn<int>("addedNotes");
    const QStringList none;
    QTest::newRow("--report") << QStringList{"--report"} << none << 0;
    QTest::newRow("--report --fixed")
        << QStringList{"--report", "--fixed", "-k", "3", "-n", "10"} << none << 0;
    QTest::newRow("--report --problem stiff")
        << QStringList{"--report", "--problem", "stiff"} << none << 1;
    QTest::newRow("--convergence")
        << QStringList{"--convergence"}
        << QStringList{"heun_estimate,heun_error,heun_order,heun_richardson_error,"
                       "heun_richardson_order",
                       "trapezoid_estimate,trapezoid_error,trapezoid_order,"
                       "trapezoid_richardson_error,trapezoid_richardson_order"}
        << 0;
    QTest::newRow("--convergence --problem oscillator")
        << QStringList{"--convergence", "--problem", "oscillator"}
        << QStringList{"heun_estimate,heun_error,heun_order,heun_richardson_error,"
                       "heun_richardson_order",
                       "trapezoid_estimate,trapezoid_error,trapezoid_order,"
                       "trapezoid_richardson_error,trapezoid_richardson_order"}
        << 0;
    QTest::newRow("--newton") << QStringList{"--newton"} << none << 0;
    QTest::newRow("--newton --fixed")
        << QStringList{"--newton", "--fixed", "-k", "3", "-n", "5"} << none << 0;
  }

  void methodsAppendTheirColumnsAfterTodays() {
    QFETCH(QStringList, mode);
    QFETCH(QStringList, appended);
    QFETCH(int, addedNotes);
    const Result today = RunProgram(mode);
    QCOMPARE(today.exitCode, 0);
    for (const char* shipped : {"explicit,implicit", "implicit,explicit"}) {
      const Result same = RunProgram(mode + QStringList{"--methods", shipped});
      QCOMPARE(same.exitCode, 0);
      QCOMPARE(same.err, today.err);
      QCOMPARE(same.outBytes, today.outBytes);
    }
    const Result all =
        RunProgram(mode + QStringList{"--methods", "explicit,implicit,heun,trapezoid"});
    QCOMPARE(all.exitCode, 0);
    QCOMPARE(all.err, today.err);
    // The list's order is not the columns'.
    QCOMPARE(
        RunProgram(mode + QStringList{"--methods", "trapezoid,implicit,heun,explicit"}).outBytes,
        all.outBytes);
    if (mode.first() == "--report") {
      // Today's lines first (the notes of unstable methods after the
      // estimates), then each added method's estimate, as today's are given.
      const auto isNote = [](const QString& line) { return line.startsWith("note: "); };
      QStringList todays = today.out, notes;
      std::copy_if(todays.begin(), todays.end(), std::back_inserter(notes), isNote);
      todays.erase(std::remove_if(todays.begin(), todays.end(), isNote), todays.end());
      QCOMPARE(all.out.mid(0, todays.size()), todays);
      const QRegularExpression estimate(R"(^Е = \d,\d+(E-?\d+)?$)");
      const QStringList keys{"heun", "trapezoid"};
      for (int m = 0; m < 2; ++m) {
        const QString line = all.out.value(todays.size() + m);
        QVERIFY2(line.startsWith(keys[m] + ": "), qPrintable(line));
        QVERIFY2(estimate.match(line.section(": ", 1)).hasMatch(), qPrintable(line));
      }
      // Today's notes, then those of an added method that left the range.
      const QStringList allNotes = all.out.mid(todays.size() + 2);
      QCOMPARE(allNotes.mid(0, notes.size()), notes);
      for (const QString& note : allNotes.mid(notes.size()))
        QVERIFY2(note.startsWith("note: heun ") || note.startsWith("note: trapezoid "),
                 qPrintable(note));
      QCOMPARE(allNotes.size(), notes.size() + addedNotes);
      return;
    }
    QCOMPARE(all.out.size(), today.out.size());
    // A table: each line is today's line with the added columns after it.
    QCOMPARE(all.out.value(0), appended.isEmpty() ? today.out.value(0)
                                                  : today.out.value(0) + "," + appended.join(','));
    for (int line = 1; line < today.out.size(); ++line) {
      QVERIFY2(all.out[line].startsWith(today.out[line] + (appended.isEmpty() ? "" : ",")),
               qPrintable(all.out[line]));
      if (appended.isEmpty()) QCOMPARE(all.out[line], today.out[line]);
    }
  }

  // The study's added columns: order 2 of both methods from N0 = 100, on the
  // exercise, where the Euler methods have 1 beside them, and on the
  // oscillator (where at h = 0.2 the Euler methods are still far from theirs).
  void addedMethodsOfSecondOrderInTheStudy_data() {
    QTest::addColumn<QStringList>("problem");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("the exercise") << QStringList{}
                                  << QStringList{"explicit", "implicit", "heun", "trapezoid"};
    QTest::newRow("the oscillator")
        << QStringList{"--problem", "oscillator", "-n", "100"} << QStringList{"heun", "trapezoid"};
  }

  void addedMethodsOfSecondOrderInTheStudy() {
    QFETCH(QStringList, problem);
    QFETCH(QStringList, keys);
    const Result r = RunProgram(
        QStringList{"--convergence", "--methods", "explicit,implicit,heun,trapezoid"} + problem,
        "C");
    QCOMPARE(r.exitCode, 0);
    const QStringList header = r.out.value(0).split(',');
    QCOMPARE(header.size(), 12 + 10);
    for (const QString& key : keys) {
      const qsizetype column = header.indexOf(key + "_order");
      QVERIFY2(column > 0, qPrintable(key));
      const double expected = key == "heun" || key == "trapezoid" ? 2 : 1;
      for (int level = 1; level + 1 < r.out.size(); ++level) {  // the last has no order
        bool ok = false;
        const double order = r.out[level].split(',').value(column).toDouble(&ok);
        QVERIFY2(ok && std::abs(order - expected) <= 0.05,
                 qPrintable(QString("%1_order %2 at level %3").arg(key).arg(order).arg(level)));
      }
    }
  }

  // --csv appends the added methods' Y and Z after today's columns, a line
  // each as today's.
  void methodsInTheRunsCsv() {
    const QStringList run{"--report", "--n", "4", "--csv", "-"};
    const Result today = RunProgram(run);
    const Result all =
        RunProgram(run + QStringList{"--methods", "explicit,implicit,heun,trapezoid"});
    QCOMPARE(all.exitCode, 0);
    QCOMPARE(all.out.size(), today.out.size() + 2);  // the estimates' lines
    const int csv = static_cast<int>(today.out.indexOf(QRegularExpression("^t,.*")));
    QVERIFY(csv > 0);
    QCOMPARE(all.out.value(csv + 2),
             today.out[csv].chopped(1) + ",Y Хойн,Z Хойн,Y трапеции,Z трапеции\r");
    for (int line = csv + 1; line < today.out.size(); ++line) {
      const QString todays = today.out[line].chopped(1);  // without its CR
      const QString withAll = all.out.value(line + 2);
      QVERIFY2(withAll.startsWith(todays + ",") && withAll.endsWith('\r'), qPrintable(withAll));
      QCOMPARE(withAll.count(','), todays.count(',') + 4);
    }
  }

  // Without --methods the lab report is today's; with the four, the run and
  // its report name the added methods too.
  void methodsInTheLabReport() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString today = folder.filePath("today.html"), shipped = folder.filePath("shipped.html"),
                  all = folder.filePath("all.html");
    QCOMPARE(RunProgram({"--lab-report", today, "--n", "10"}).exitCode, 0);
    QCOMPARE(RunProgram({"--lab-report", shipped, "--n", "10", "--methods", "implicit,explicit"})
                 .exitCode,
             0);
    QCOMPARE(Contents(shipped), Contents(today));
    const Result r = RunProgram(
        {"--lab-report", all, "--n", "10", "--methods", "explicit,implicit,heun,trapezoid"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(WithoutPlatformNotes(r.err), QString());
    const QString text = LabReportText(all);
    for (const char* part : {"Метод Хойна", "Метод трапеций"})
      QVERIFY2(text.contains(QString::fromUtf8(part)), part);
  }

  // A list the program cannot use: status 2, its key named, nothing run.
  void methodsListMistakes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    const QString keys =
        "error: --methods takes keys explicit, implicit, heun and trapezoid, separated by "
        "commas; ";
    QTest::newRow("an unknown key")
        << QStringList{"--report", "--methods", "explicit,implicit,rk4"} << keys + "not 'rk4'\n";
    QTest::newRow("a key in capitals")
        << QStringList{"--convergence", "--methods", "explicit,implicit,Heun"}
        << keys + "not 'Heun'\n";
    QTest::newRow("an empty key") << QStringList{"--newton", "--methods", "explicit,,implicit"}
                                  << keys + "not ''\n";
    QTest::newRow("an empty list") << QStringList{"--report", "--methods", ""} << keys + "not ''\n";
    QTest::newRow("a space after a comma")
        << QStringList{"--report", "--methods", "explicit, implicit"} << keys + "not ' implicit'\n";
    QTest::newRow("a control character")
        << QStringList{"--report", "--methods", "explicit,implicit,\x1b[1m"}
        << keys + "not '\\e[1m'\n";
    QTest::newRow("a key twice") << QStringList{"--report", "--methods",
                                                "explicit,implicit,heun,heun"}
                                 << keys + "'heun' is named twice\n";
    QTest::newRow("a shipped key twice")
        << QStringList{"--lab-report", "report.pdf", "--methods", "explicit,implicit,explicit"}
        << keys + "'explicit' is named twice\n";
    QTest::newRow("without the implicit method")
        << QStringList{"--convergence", "--methods", "explicit,heun"}
        << keys + "the list names implicit, whose columns every output has\n";
    QTest::newRow("without the explicit method")
        << QStringList{"--report", "--methods", "implicit,trapezoid"}
        << keys + "the list names explicit, whose columns every output has\n";
    QTest::newRow("without its value")
        << QStringList{"--report", "--methods"} << "error: Missing value after '--methods'.\n";
    QTest::newRow("the window")
        << QStringList{"--methods", "explicit,implicit,heun"}
        << "error: --methods is used only with --report, --convergence, --newton or "
           "--lab-report\n";
    QTest::newRow("--screenshot")
        << QStringList{"--screenshot", "window.png", "--methods", "explicit,implicit"}
        << "error: --methods is used only with --report, --convergence, --newton or "
           "--lab-report\n";
  }

  void methodsListMistakes() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Result r = RunProgram(arguments);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.err, error);
    QCOMPARE(r.out, QStringList());
  }

  // The window's icon is an SVG drawing built into the program, which Qt can
  // read only through its SVG image plugin.
  void windowIconLoads() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString picture = folder.filePath("window.png");
    const Result r = RunProgram({"--screenshot", picture}, "ru_RU.UTF-8", {}, "offscreen");
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(!r.err.contains("icon"), qPrintable(r.err));
    QVERIFY(QFileInfo(picture).size() > 0);
  }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "ProgramTest.moc"
