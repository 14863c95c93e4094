#pragma once

class QObject;

// The test classes of the window layer, run one after the other by one
// QApplication.
QObject* NewUnit1Test();
QObject* NewSeriesDecimationTest();
QObject* NewChartExplorerTest();
QObject* NewChartLookTest();
QObject* NewChartExportTest();
QObject* NewFileSavingTest();
QObject* NewInputFeedbackTest();
QObject* NewWindowFitTest();
QObject* NewViewsTest();
QObject* NewViewWindowsTest();
QObject* NewKeyboardTest();
QObject* NewQtTranslationTest();
QObject* NewLabReportTest();
QObject* NewHelpWindowTest();
QObject* NewPresentationTest();
QObject* NewPinnedCurvesTest();
QObject* NewInterfaceLanguageTest();
QObject* NewChartAxesTest();
QObject* NewTypedTextTest();
QObject* NewRememberedSettingsTest();
QObject* NewSizeHintsWarningTest();
QObject* NewPicturesTest();
QObject* NewReadableChartsTest();
QObject* NewOneLanguageTest();
QObject* NewViewNumbersTest();
QObject* NewViewTableTest();
QObject* NewExtraMethodTest();
QObject* NewPhasePlaneTest();
QObject* NewProblemDialogTest();
QObject* NewProblemRunTest();
QObject* NewMethodsMenuTest();

// Settings of a test process, in a folder of their own that goes with it.
void UseTemporarySettings();
