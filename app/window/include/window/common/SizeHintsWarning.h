#pragma once

#include <QtGlobal>

// Qt's offscreen platform warns "This plugin does not support
// propagateSizeHints()" each time a window's size limits change: hundreds of
// lines in a test's log and a few on the standard error of --screenshot,
// none of which says anything about the program. While one of these lives,
// every other message of Qt's goes on to the handler that was installed
// before it; one at a time.
class SizeHintsWarningFilter {
 public:
  SizeHintsWarningFilter();
  ~SizeHintsWarningFilter();  // the earlier handler again
  SizeHintsWarningFilter(const SizeHintsWarningFilter&) = delete;
  SizeHintsWarningFilter& operator=(const SizeHintsWarningFilter&) = delete;

  // Whether this is that warning.
  static bool Drops(QtMsgType type, const QString& message);

 private:
  QtMessageHandler earlier_;
};
