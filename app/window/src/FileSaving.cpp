#include "window/FileSaving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

FileWriteError::FileWriteError(const QString& path, const QString& reason)
    : std::runtime_error(QString("cannot write %1: %2")
                             .arg(QDir::toNativeSeparators(path), reason)
                             .toStdString()) {}

namespace {

// Writes through `file`, already open; the reason of a failure is the file's.
void Write(QFileDevice& file, const QString& path, const std::function<bool(QIODevice&)>& write) {
  if (write(file)) return;
  const QString reason = file.error() != QFileDevice::NoError
                             ? file.errorString()
                             : QStringLiteral("the data could not be written");
  // Never committed: the temporary file is removed when `file` goes.
  if (auto* saveFile = qobject_cast<QSaveFile*>(&file)) saveFile->cancelWriting();
  throw FileWriteError(path, reason);
}

}  // namespace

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
  if (!file.open(QIODevice::WriteOnly)) throw FileWriteError(path, file.errorString());
  Write(file, path, write);
  if (!file.commit()) throw FileWriteError(path, file.errorString());
}
