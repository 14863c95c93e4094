#include "window/common/FileSaving.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "experiment/ErrorText.h"

namespace {

QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// Who may read, write and run the file, without what QFileInfo adds about
// the user asking: QSaveFile would give a replaced file the user's rights as
// its owner's (a read-only file replaced by root would become writable).
constexpr QFileDevice::Permissions kModeBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// What a writer is handed instead of the file itself: each write goes on to
// the file whole, what the system took only part of written again, so that a
// failure comes with the system's reason (on a full disk the write after the
// part fails). The first failure is kept, and every later write fails too,
// whether the writer checks its writes or not (QSvgGenerator does not).
class WholeWrites : public QIODevice {
 public:
  explicit WholeWrites(QFileDevice& file) : file_(file) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }

  bool isSequential() const override { return true; }
  bool Failed() const { return failed_; }
  // The system's reason for the first failure; empty when it gave none.
  const QString& Reason() const { return reason_; }

 protected:
  qint64 readData(char* /*data*/, qint64 /*size*/) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    for (qint64 done = 0; !failed_ && done < size;) {
      const qint64 written = file_.write(data + done, size - done);
      if (written > 0) {
        done += written;
        continue;
      }
      failed_ = true;
      if (file_.error() != QFileDevice::NoError) reason_ = file_.errorString();
    }
    return failed_ ? -1 : size;
  }

 private:
  QFileDevice& file_;
  bool failed_ = false;
  QString reason_;
};

// Whether what was written to the regular file `file` is on its disk, as far
// as the file system can tell: some report a full disk or a failed device
// only here. A file system that cannot sync (EINVAL) has nothing to report.
bool Synced(QFileDevice& file, QString& reason) {
  if (fdatasync(file.handle()) == 0 || errno == EINVAL || errno == EROFS) return true;
  reason = QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

// Writes through `file`, open without a buffer of its own, and makes sure
// that every byte of it has reached the system, and with `sync` its disk,
// before the caller keeps it; the reason of a failure is the system's.
// QSaveFile::commit() would not say that its own last flush failed.
void Write(QFileDevice& file, const QString& path, const std::function<bool(QIODevice&)>& write,
           bool sync) {
  QString reason;
  {
    WholeWrites device(file);
    const bool written = write(device) && !device.Failed();
    reason = device.Reason();
    if (written && file.flush() && (!sync || Synced(file, reason))) return;
  }
  if (reason.isEmpty() && file.error() != QFileDevice::NoError) reason = file.errorString();
  // Never committed: the temporary file is removed when `file` goes.
  if (auto* saveFile = qobject_cast<QSaveFile*>(&file)) saveFile->cancelWriting();
  throw FileWriteError(path, reason);
}

}  // namespace

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(CannotWriteText(
          NativePath(path).toStdString(),
          reason.isEmpty() ? DataNotWrittenText(ToldBy::ReportMode) : reason.toStdString())),
      path_(path),
      reason_(reason) {}

QString SaveFailureMessage(const FileWriteError& error) {
  return QCoreApplication::translate("FileSaving", "Не удалось сохранить «%1»: %2")
      .arg(NativePath(error.Path()),
           error.Reason().isEmpty() ? QString::fromStdString(DataNotWrittenText(ToldBy::Window))
                                    : error.Reason());
}

void SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
  const QFileInfo target(path);
  if (target.exists() && !target.isDir() && !target.isFile()) {
    // A device or a pipe has no contents to keep whole; a temporary file
    // renamed over it would replace the device itself.
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
      throw FileWriteError(path, device.errorString());
    Write(device, path, write, false);
    return;
  }
  QSaveFile file(path);
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    throw FileWriteError(path, file.errorString());
  // The new file takes the permissions of the one it replaces. A file system
  // without them (FAT) may refuse; the file is saved all the same, as
  // QSaveFile saves it when its own copy of them is refused.
  if (target.isFile()) file.setPermissions(target.permissions() & kModeBits);
  Write(file, path, write, true);
  if (!file.commit()) throw FileWriteError(path, file.errorString());
}

bool WriteAll(QIODevice& file, std::string_view piece) {
  while (!piece.empty()) {
    const qint64 written = file.write(piece.data(), qint64(piece.size()));
    if (written <= 0) return false;
    piece.remove_prefix(std::size_t(written));
  }
  return true;
}
