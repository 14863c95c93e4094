/*
 * Composes the locale-dependent input texts: a comma as separator gives "0,01".
 */
#include "InitialInputs.h"

#include <QLocale>

std::string LocaleDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

std::string InitialTolerance() { return "0" + LocaleDecimalSeparator() + "01"; }
