#include "window/FileSaving.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// Who may read, write and run the file, without what QFileInfo adds about
// the user asking: QSaveFile would give a replaced file the user's rights as
// its owner's (a read-only file replaced by root would become writable).
constexpr QFileDevice::Permissions kModeBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Writes through `file`, already open; the reason of a failure is the file's.
void Write(QFileDevice& file, const QString& path, const std::function<bool(QIODevice&)>& write) {
  if (write(file)) return;
  const QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QString();
  // Never committed: the temporary file is removed when `file` goes.
  if (auto* saveFile = qobject_cast<QSaveFile*>(&file)) saveFile->cancelWriting();
  throw FileWriteError(path, reason);
}

}  // namespace

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(
          QString("cannot write %1: %2")
              .arg(NativePath(path),
                   reason.isEmpty() ? QStringLiteral("the data could not be written") : reason)
              .toStdString()),
      path_(path),
      reason_(reason) {}

QString SaveFailureMessage(const FileWriteError& error) {
  return QCoreApplication::translate("FileSaving", "Не удалось сохранить «%1»: %2")
      .arg(NativePath(error.Path()),
           error.Reason().isEmpty()
               ? QCoreApplication::translate("FileSaving", "данные не удалось записать")
               : error.Reason());
}

void SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
  const QFileInfo target(path);
  if (target.exists() && !target.isDir() && !target.isFile()) {
    // A device or a pipe has no contents to keep whole; a temporary file
    // renamed over it would replace the device itself.
    QFile device(path);
    if (!device.open(QIODevice::WriteOnly)) throw FileWriteError(path, device.errorString());
    Write(device, path, write);
    if (!device.flush()) throw FileWriteError(path, device.errorString());
    return;
  }
  QSaveFile file(path);
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) throw FileWriteError(path, file.errorString());
  // The new file takes the permissions of the one it replaces. A file system
  // without them (FAT) may refuse; the file is saved all the same, as
  // QSaveFile saves it when its own copy of them is refused.
  if (target.isFile()) file.setPermissions(target.permissions() & kModeBits);
  Write(file, path, write);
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
