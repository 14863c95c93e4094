#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QSize>
#include <QString>

class QSettings;
class QWidget;

// What the settings file remembers between sessions, read so that nothing in
// it can make a window unusable: the file may have been edited by hand,
// written on another screen or by another program.

// A choice remembered as QSettings writes a bool: `true` or `false`; any
// other value (`maybe`, `1`, `TRUE`) is `byDefault`, as is none.
bool RememberedChoice(const QSettings& settings, QAnyStringView key, bool byDefault);

// A text remembered as QSettings writes a string. A line edited by hand that
// holds a comma reads back as a list, whose parts are joined again with ", ";
// any other value (a byte array, a number written by another program) is
// empty, as is none.
QString RememberedText(const QSettings& settings, QAnyStringView key);

// Gives the top-level `window` the size and place that QWidget::saveGeometry()
// wrote into `saved`, when they are whole and meet a screen there is now: the
// window at least `smallest`, with its frame no larger than that screen's
// available area, and at least half of it across and half of it down on that
// area. Returns false, and leaves the window as it was, otherwise: for no
// saved geometry, one cut short, another program's, a huge, negative or tiny
// size, and a place off every screen.
bool RestoreRememberedGeometry(QWidget& window, const QByteArray& saved, QSize smallest);
