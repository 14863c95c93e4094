// The program: the window, or without any display one run printed to
// standard output (--report), a convergence study or the Newton iterations of
// the first steps as CSV (--convergence, --newton), or the lab report of one
// run written to a file (--lab-report). The report modes run here with Qt
// Core alone; for what needs the window's libraries this process becomes the
// window's program (Project1-window), on the same command line.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "ProgramModes.h"
#include "experiment/ErrorText.h"
#include "report/ReportFailure.h"

namespace {

// Where the window's program is, beside this one as the build and the
// package place them (PROJECT1_WINDOW_PROGRAM is relative to this program's
// folder).
std::filesystem::path WindowProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return (self.parent_path() / PROJECT1_WINDOW_PROGRAM).lexically_normal();
}

// Replaces this process by the window's program with the same arguments;
// returns only when it cannot be started, which is a fault of the program's
// installation.
[[noreturn]] void BecomeWindowProgram(char** argv) {
  const std::filesystem::path program = WindowProgram();
  execv(program.c_str(), argv);
  const std::string reason = std::strerror(errno);
  PrintError(InternalErrorText(
      ToldBy::ReportMode, "cannot start the window's program " + program.string() + ": " + reason));
  std::_Exit(kInternalErrorStatus);
}

class WindowInItsOwnProgram : public WindowModes {
 public:
  [[noreturn]] void ShowHelpAll(QCommandLineParser&, char** argv) override {
    BecomeWindowProgram(argv);
  }
  int WriteLabReport(const QCommandLineParser&, char** argv) override { BecomeWindowProgram(argv); }
  int ShowWindow(const QCommandLineParser&, int, char** argv) override {
    BecomeWindowProgram(argv);
  }
};

}  // namespace

int main(int argc, char** argv) {
  WindowInItsOwnProgram window;
  return ProgramMain(argc, argv, window);
}
