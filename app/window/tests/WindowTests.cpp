#include <QApplication>
#include <QtTest/QtTest>
#include <memory>

#include "WindowTests.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Project1"));  // the boxes' title
  int status = 0;
  for (auto* make : {NewUnit1Test, NewSeriesDecimationTest, NewViewsTest}) {
    const std::unique_ptr<QObject> test(make());
    status |= QTest::qExec(test.get(), argc, argv);
  }
  return status;
}
