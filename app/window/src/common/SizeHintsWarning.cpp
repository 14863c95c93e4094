/*
 * Keeps one known Qt warning out of the program's messages while a SizeHintsWarningFilter lives.
 * Its handler passes the rest on to the handler that was installed before.
 */
#include "window/common/SizeHintsWarning.h"

#include <QString>
#include <atomic>

namespace {

std::atomic<QtMessageHandler> passedOn{nullptr};  // the handler before the filter's

void DropSizeHintsWarning(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
  const QtMessageHandler next = passedOn;
  if (next != nullptr && !SizeHintsWarningFilter::Drops(type, message))
    next(type, context, message);
}

}  // namespace

bool SizeHintsWarningFilter::Drops(QtMsgType type, const QString& message) {
  return type == QtWarningMsg &&
         message == QLatin1String("This plugin does not support propagateSizeHints()");
}

SizeHintsWarningFilter::SizeHintsWarningFilter() {
  if (passedOn != nullptr) qFatal("SizeHintsWarningFilter: one at a time");
  // Qt hands back its default handler when no other was installed.
  earlier_ = qInstallMessageHandler(DropSizeHintsWarning);
  passedOn = earlier_;
}

SizeHintsWarningFilter::~SizeHintsWarningFilter() {
  // The earlier handler goes back first: with passedOn already null, a message reaching the
  // filter's handler would be lost.
  qInstallMessageHandler(earlier_);
  passedOn = nullptr;
}
