#pragma once

#include <QString>
#include <functional>
#include <stdexcept>
#include <string_view>

class QIODevice;

// A file the user chose could not be written: no permission, a missing
// folder, a full disk. what() is "cannot write <path>: <reason>" (CannotWriteText), as report
// mode prints it; the window says it in its own words (SaveFailureMessage).
class FileWriteError : public std::runtime_error {
 public:
  // `reason` as the system gives it; empty when the writer gave up without
  // the file's having failed.
  FileWriteError(const QString& path, const QString& reason);

  const QString& Path() const { return path_; }
  const QString& Reason() const { return reason_; }

 private:
  QString path_;
  QString reason_;
};

// How every window of the program reports a file it could not save:
// "Не удалось сохранить «<path>»: <reason>".
QString SaveFailureMessage(const FileWriteError& error);

// Writes the file at `path` through QSaveFile: `write` fills the device it is
// handed and returns false when it cannot go on; a write that fails fails
// the save whether `write` notices or not. Only a file written whole, every
// byte of it on the disk as far as the system can tell, takes the name,
// replacing an earlier one, whose permissions it keeps; otherwise nothing
// under that name changes, and FileWriteError says why.
// A file the user may write in a folder they may not add files to is written
// in place instead: a failure then leaves what was written before it.
void SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Writes all of `piece` to `file`, which may take part of it at a time; false
// when a write fails (a full disk), the reason then in the device's error.
bool WriteAll(QIODevice& file, std::string_view piece);
