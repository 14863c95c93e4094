#pragma once

#include <string>

// The decimal separator of the user's locale (the default QLocale), with
// which every number is read and written.
std::string LocaleDecimalSeparator();
