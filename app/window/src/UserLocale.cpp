/*
 * Gives the decimal separator of the default locale, read afresh at each call.
 */
#include "window/UserLocale.h"

#include <QLocale>

std::string LocaleDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }
