#pragma once

class QObject;

// The test classes of the window layer, run one after the other by one
// QApplication.
QObject* NewUnit1Test();
QObject* NewSeriesDecimationTest();
QObject* NewViewsTest();
