// Files written whole or not at all, whatever goes wrong on the way.

#include <sys/resource.h>

#include <QtTest/QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "WindowTests.h"
#include "experiment/ResultsCsv.h"
#include "window/FileSaving.h"
#include "window/ResultsFile.h"

namespace {

// Lets this process write files of at most `bytes` while it lives, as a full
// disk would: a write beyond fails (EFBIG) instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int);
};

RunResults Grid(int rows) {
  RunResults r;
  for (TGridArray* column : {&r.T, &r.YExpl, &r.ZExpl, &r.YExact, &r.ZExact, &r.YImpl, &r.ZImpl})
    for (int i = 0; i < rows; ++i) column->push_back(1 + i / 3.0);
  return r;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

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
