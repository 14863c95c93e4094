/*
 * Builds the starting tolerance text; separator "," gives "0,01".
 */
#include "experiment/InitialInputs.h"

std::string InitialTolerance(const std::string& decimalSeparator) {
  return "0" + decimalSeparator + "01";
}
