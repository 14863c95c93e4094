#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QIODevice;

// A file the user chose could not be written: no permission, a missing
// folder, a full disk. what() is "cannot write <path>: <reason>", the reason
// as the system gives it.
class FileWriteError : public std::runtime_error {
 public:
  FileWriteError(const QString& path, const QString& reason);
};

// Writes the file at `path` through QSaveFile: `write` fills the device it is
// handed and returns false when it cannot go on. Only a file written whole
// takes the name, replacing an earlier one; otherwise nothing under that name
// changes, and FileWriteError says why.
void SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write);
