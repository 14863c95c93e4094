#pragma once

#include <string>

// The initial texts of the input fields, shared by the window and report mode.
inline constexpr const char* kInitialStepCount = "100";
inline constexpr const char* kInitialIterationCount = "50";

// 0,01 written with the given decimal separator, so that the default run
// works on every locale.
std::string InitialTolerance(const std::string& decimalSeparator);
