// Files written whole or not at all, whatever goes wrong on the way.

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QtTest/QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "FileSizeLimit.h"
#include "WindowTestSupport.h"
#include "WindowTests.h"
#include "experiment/ResultsCsv.h"
#include "window/chart/ChartExport.h"
#include "window/chart/ChartPicture.h"
#include "window/common/FileSaving.h"
#include "window/common/ResultsFile.h"
#include "window/common/SaveDialog.h"
#include "window/labreport/LabReportMenu.h"
#include "window/views/ConvergenceView.h"

namespace {

// While it lives, the permissions of files and folders hold for this thread
// even when it runs as root: root's capability to override them is off in
// this thread (still permitted, and on again after).
class PermissionsHold {
 public:
  PermissionsHold() : root_(geteuid() == 0) {
    if (root_) overrideOff_ = SetOverride(false);
  }
  ~PermissionsHold() {
    if (overrideOff_) SetOverride(true);
  }
  PermissionsHold(const PermissionsHold&) = delete;
  PermissionsHold& operator=(const PermissionsHold&) = delete;

  bool Hold() const { return !root_ || overrideOff_; }

 private:
  static bool SetOverride(bool on) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    constexpr unsigned kBit = 1u << (CAP_DAC_OVERRIDE % 32);
    auto& effective = data[CAP_DAC_OVERRIDE / 32].effective;
    effective = on ? effective | kBit : effective & ~kBit;
    return syscall(SYS_capset, &header, data) == 0;
  }

  bool root_;
  bool overrideOff_ = false;
};

mode_t ModeOf(const QString& path) {
  struct stat status {};
  return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

ino_t InodeOf(const QString& path) {
  struct stat status {};
  return stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

RunResults Grid(int rows) {
  RunResults r;
  for (const MethodDescription* method : r.inputs.methods) r.methods.emplace_back().method = method;
  for (TGridArray* column : {&r.T, &r.Of(kExplicitMethod).Y, &r.Of(kExplicitMethod).Z, &r.YExact,
                             &r.ZExact, &r.Of(kImplicitMethod).Y, &r.Of(kImplicitMethod).Z})
    for (int i = 0; i < rows; ++i) column->push_back(1 + i / 3.0);
  return r;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each file the window saves, by its name, as a person saves it after the
// form's last run: the data (Ctrl+E), the chart's picture (Ctrl+S), the lab
// report (Ctrl+R) and F4's study, through the save functions their items and
// button call, a failure said in a message box; false then.
bool SaveFromTheWindow(TForm1& form, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  if (name == "convergence.csv") return Opened<ConvergenceView>()->SaveCsvTo(path);
  return SaveReportingFailure(&form, [&] {
    if (name == "data.csv") {
      PartOf<ChartExport>(form).SaveData(path);
    } else if (name.startsWith("chart.")) {
      PartOf<ChartPicture>(form).Save(path);
    } else {
      PartOf<LabReportMenu>(form).Save(path);
    }
  });
}

// A default run but for N, and for F4's study (convergence.csv) that view
// open with its study of this run ended. The view is closed for the run,
// which the form then has the keyboard for.
[[nodiscard]] bool RunFor(TForm1& form, const QString& name, const QString& n) {
  if (ConvergenceView* view = Opened<ConvergenceView>()) view->close();
  RunWithSteps(form, n);
  if (name != "convergence.csv") return true;
  QTest::keyClick(form.windowHandle(), Qt::Key_F4);
  const ConvergenceView* view = Opened<ConvergenceView>();
  return view != nullptr && QTest::qWaitFor(
                                [view, n] {
                                  return !view->StudyUnderWay() && view->Study() != nullptr &&
                                         QString::number(view->Study()->inputs.N) == n;
                                },
                                60000);
}

// Where a save is cut off, as a share of the whole file: before its first
// byte, halfway, and before its last byte, which the writer hands over last.
enum class Cut { FirstByte, Halfway, LastByte };

rlim_t BytesBefore(Cut cut, qint64 size) {
  switch (cut) {
    case Cut::FirstByte:
      return 0;
    case Cut::Halfway:
      return rlim_t(size / 2);
    case Cut::LastByte:
      break;
  }
  return rlim_t(size - 1);
}

}  // namespace

Q_DECLARE_METATYPE(Cut)

class FileSavingTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder;

  QStringList Entries() const {
    return QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
  }

 private slots:
  void init() {
    for (const QString& entry : Entries()) QFile::remove(folder.filePath(entry));
  }

  void writesTheFileWhole() {
    const QString path = folder.filePath("run.csv");
    SaveResultsCsv(path, Grid(1000));
    QCOMPARE(Contents(path), QByteArray::fromStdString(ResultsCsv(Grid(1000))));
    QCOMPARE(Entries(), QStringList{"run.csv"});
  }

  // Cut off halfway (the disk full): the earlier file stays as it was, and no
  // part of the new one is left, under any name. The reason is the system's
  // own, in the language of the locale the tests run in.
  void aWriteCutOffLeavesTheEarlierFile() {
    const QString path = folder.filePath("run.csv");
    SaveResultsCsv(path, Grid(3));
    const QByteArray earlier = Contents(path);
    try {
      const FileSizeLimit full(rlim_t{16} * 1024);
      SaveResultsCsv(path, Grid(100000));
      QFAIL("no error");
    } catch (const FileWriteError& e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               "cannot write " + path + ": " + QString::fromLocal8Bit(std::strerror(EFBIG)));
    }
    QCOMPARE(Contents(path), earlier);
    QCOMPARE(Entries(), QStringList{"run.csv"});
  }

  // Every file the window saves, cut off anywhere by a disk that fills up,
  // the last piece a writer hands over included: the save fails with the
  // system's reason in a message box, the earlier file stays byte for byte
  // and nothing else is left behind.
  void everySaveCutOffLeavesTheEarlierFile_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<Cut>("cut");
    const std::pair<const char*, Cut> cuts[] = {
        {"first byte", Cut::FirstByte}, {"halfway", Cut::Halfway}, {"last byte", Cut::LastByte}};
    for (const char* name :
         {"data.csv", "chart.png", "chart.svg", "report.pdf", "report.html", "convergence.csv"})
      for (const auto& [where, cut] : cuts)
        QTest::addRow("%s, %s", name, where) << QString(name) << cut;
  }
  void everySaveCutOffLeavesTheEarlierFile() {
    QFETCH(QString, name);
    QFETCH(Cut, cut);
    const auto form = ShownForm();
    QVERIFY(RunFor(*form, name, "4"));
    const QString path = folder.filePath(name);
    QVERIFY(SaveFromTheWindow(*form, path));
    const QByteArray earlier = Contents(path);
    QVERIFY(!earlier.isEmpty());
    QVERIFY(RunFor(*form, name, "100"));
    // The new file's size, from the same save made whole elsewhere.
    QTemporaryDir whole;
    QVERIFY(whole.isValid());
    QVERIFY(SaveFromTheWindow(*form, whole.filePath(name)));
    const qint64 size = QFileInfo(whole.filePath(name)).size();
    QVERIFY(Contents(whole.filePath(name)) != earlier);
    bool saved = true;
    MessageBoxCloser closer(*form);
    {
      const FileSizeLimit full(BytesBefore(cut, size));
      saved = SaveFromTheWindow(*form, path);
    }
    QVERIFY2(!saved,
             qPrintable(QString("%1 bytes of %2 saved").arg(Contents(path).size()).arg(size)));
    QTRY_COMPARE(closer.boxes.size(), 1);
    QCOMPARE(closer.boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(closer.boxes[0].text, "Не удалось сохранить «" + path +
                                       "»: " + QString::fromLocal8Bit(std::strerror(EFBIG)));
    QVERIFY(Contents(path) == earlier);
    QCOMPARE(Entries(), QStringList{name});
  }

  // Replaced, the file keeps who may read and write it: a read-only file
  // replaced by root stays read-only.
  void aReplacedFileKeepsItsPermissions_data() {
    QTest::addColumn<uint>("mode");
    QTest::addColumn<bool>("onlyRoot");  // no one may write it, and root does
    QTest::newRow("0600") << 0600u << false;
    QTest::newRow("0640") << 0640u << false;
    QTest::newRow("0604") << 0604u << false;
    QTest::newRow("0755") << 0755u << false;
    QTest::newRow("0444 read-only") << 0444u << true;
  }
  void aReplacedFileKeepsItsPermissions() {
    QFETCH(uint, mode);
    QFETCH(bool, onlyRoot);
    if (onlyRoot && geteuid() != 0)
      QSKIP("only root may write a file that no one may write; the tests do not run as root");
    const QString path = folder.filePath("run.csv");
    SaveResultsCsv(path, Grid(3));
    QVERIFY(chmod(QFile::encodeName(path).constData(), mode) == 0);
    SaveResultsCsv(path, Grid(10));
    QCOMPARE(Contents(path), QByteArray::fromStdString(ResultsCsv(Grid(10))));
    QCOMPARE(QString::number(ModeOf(path), 8), QString::number(mode, 8));
    QCOMPARE(Entries(), QStringList{"run.csv"});
  }

  // A folder the user may not add a file to (as root: with root's override
  // off in this thread) still lets them write a file in it that they may
  // write: in place, the same file with the new contents.
  void aFileInAFolderNotWritableIsWrittenInPlace() {
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    const QString locked = parent.filePath("locked");
    QVERIFY(QDir().mkdir(locked));
    const QString path = locked + "/run.csv";
    SaveResultsCsv(path, Grid(3));
    const ino_t inode = InodeOf(path);
    QVERIFY(chmod(QFile::encodeName(locked).constData(), 0555) == 0);
    bool probed = false, saved = false;
    QString error;
    {
      const PermissionsHold hold;
      if (hold.Hold()) {
        QFile probe(locked + "/probe");
        probed = !probe.open(QIODevice::WriteOnly);
        try {
          SaveResultsCsv(path, Grid(10));
          saved = true;
        } catch (const FileWriteError& e) {
          error = SaveFailureMessage(e);
        }
      }
    }
    QVERIFY(chmod(QFile::encodeName(locked).constData(), 0755) == 0);
    if (!probed)
      QSKIP(
          "the folder takes new files all the same: root's override could not be turned off "
          "(capset refused) or the file system ignores permissions");
    QVERIFY2(saved, qPrintable(error));
    QCOMPARE(Contents(path), QByteArray::fromStdString(ResultsCsv(Grid(10))));
    QCOMPARE(InodeOf(path), inode);
    QCOMPARE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
             QStringList{"run.csv"});
  }

  // The window's words for a file it could not save, whatever the reason;
  // report mode prints what() in its own English.
  void aFailedSaveIsToldInTheWindowsWords() {
    const struct {
      QString reason, what, message;
    } cases[] = {
        {"Permission denied", "cannot write /a/b.csv: Permission denied",
         "Не удалось сохранить «/a/b.csv»: Permission denied"},
        {"", "cannot write /a/b.csv: the data could not be written",
         "Не удалось сохранить «/a/b.csv»: данные не удалось записать"},
    };
    for (const auto& c : cases) {
      const FileWriteError error("/a/b.csv", c.reason);
      QCOMPARE(QString::fromUtf8(error.what()), c.what);
      QCOMPARE(SaveFailureMessage(error), c.message);
      QCOMPARE(error.Path(), QString("/a/b.csv"));
      QCOMPARE(error.Reason(), c.reason);
    }
  }

  // What the writer itself gives up on is an error too.
  void aWriterThatGivesUpLeavesNothing() {
    const QString path = folder.filePath("picture.png");
    QVERIFY_THROWS_EXCEPTION(FileWriteError, SaveFile(path, [](QIODevice& file) {
                               file.write("partial");
                               return false;
                             }));
    QCOMPARE(Entries(), QStringList());
  }

  void aFolderIsNoFile() {
    try {
      SaveResultsCsv(folder.path(), Grid(10));
      QFAIL("no error");
    } catch (const FileWriteError& e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               "cannot write " + folder.path() + ": Filename refers to a directory");
    }
  }

  // A device is written in place: it is never replaced by a file.
  void aDeviceIsWrittenInPlace() {
    SaveResultsCsv("/dev/null", Grid(10));
    QVERIFY(!QFileInfo("/dev/null").isFile());
    try {
      SaveResultsCsv("/dev/full", Grid(10));
      QFAIL("no error");
    } catch (const FileWriteError& e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               QString("cannot write /dev/full: No space left on device"));
    }
    QVERIFY(!QFileInfo("/dev/full").isFile());
  }
};

QObject* NewFileSavingTest() { return new FileSavingTest; }

#include "FileSavingTest.moc"
