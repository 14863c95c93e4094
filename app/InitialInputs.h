#pragma once

#include <string>

// The initial texts of the input fields, shared by the window and report mode.
inline constexpr const char* kInitialStepCount = "100";
inline constexpr const char* kInitialIterationCount = "50";

// The user's decimal separator (of the default QLocale).
std::string LocaleDecimalSeparator();

// 0,01 written with the user's decimal separator, so that the default run
// works on every locale.
std::string InitialTolerance();
