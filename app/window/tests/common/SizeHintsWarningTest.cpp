// The window tests' log without the offscreen platform's warning about size
// hints, and with every other message.

#include <QWidget>
#include <QtTest/QtTest>

#include "WindowTests.h"

namespace {

const char kSizeHints[] = "This plugin does not support propagateSizeHints()";

}  // namespace

class SizeHintsWarningTest : public QObject {
  Q_OBJECT

 private slots:
  // A shown window whose size limits change makes the platform say it.
  void theWarningIsKeptOutOfTheLog() {
    QTest::failOnWarning(kSizeHints);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setMinimumSize(200, 100);
    window.setMaximumSize(800, 600);
    qWarning("%s", kSizeHints);
  }

  // Another warning, or the same words as another kind of message, reach it.
  void everyOtherMessageReachesTheLog() {
    const QByteArray longer = QByteArray(kSizeHints) + " twice";
    QTest::ignoreMessage(QtWarningMsg, longer.constData());
    qWarning("%s", longer.constData());
    QTest::ignoreMessage(QtInfoMsg, kSizeHints);
    qInfo("%s", kSizeHints);
    QTest::ignoreMessage(QtCriticalMsg, kSizeHints);
    qCritical("%s", kSizeHints);
  }
};

QObject* NewSizeHintsWarningTest() { return new SizeHintsWarningTest; }

#include "SizeHintsWarningTest.moc"
