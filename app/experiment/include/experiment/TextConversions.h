#pragma once

// The conversions between numbers and the texts a user types and reads. None
// of them consults a global locale: the decimal separator is passed in.

#include <optional>
#include <stdexcept>
#include <string>

#include "experiment/ErrorText.h"

// A text that does not convert: Fault() is NotAnInteger or NotAFloat, Typed()
// the text; what() is the message the user is shown (NotConvertedText).
class ConversionError : public std::runtime_error {
 public:
  ConversionError(InputFault fault, const std::string& typed)
      : std::runtime_error(NotConvertedText(fault, typed)), fault_(fault), typed_(typed) {}

  InputFault Fault() const { return fault_; }
  const std::string& Typed() const { return typed_; }

 private:
  InputFault fault_;
  std::string typed_;
};

// Leading blanks, an optional sign, then decimal digits or a hexadecimal
// number after $, x, X, 0x or 0X; nothing may follow. The value must fit in 32
// bits. Otherwise throws "'<text>' is not a valid integer value".
int StrToInt(const std::string& text);

// Surrounding blanks, an optional sign, digits with an optional fraction after
// decimalSeparator (at least one digit in all), an optional exponent of E or e,
// an optional sign and digits. Rounded to the nearest double; a value too
// small for a double becomes 0, one too large throws FloatingPointError
// (overflow). Otherwise throws "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& text, const std::string& decimalSeparator);

// A number typed in the other notation than the locale's, as the locale
// writes it.
struct LocaleNotation {
  std::string decimalSeparator;  // the locale's
  std::string text;              // the number typed, with that separator
};

// For a text that StrToFloat rejects only for its decimal separator: the
// same number with decimalSeparator ("0,01" as "0.01" where the locale writes
// a point). The other separator is a comma where the locale writes a point,
// and a point anywhere else; the text must hold it once and never
// decimalSeparator, and read as a double with it. Nothing for any other text.
std::optional<LocaleNotation> InLocaleNotation(const std::string& text,
                                               const std::string& decimalSeparator);

std::string IntToStr(int value);

// General format with 15 significant digits: trailing zeros dropped,
// positional from 0.0001 up to below 1e15, otherwise d.dddE-n (for example
// 3,62E-5 with a comma separator). Defined for every double: infinities are
// written INF and -INF, and a NaN, whatever its sign, NAN.
std::string FloatToStr(double value, const std::string& decimalSeparator);

// Scientific notation with `significantDigits` digits (at least 1), correctly
// rounded, and an exponent of a sign and at least two digits: 3,6329E-04 for
// 5 digits. The numbers of a column so written are equally wide. Infinities
// and NaN as FloatToStr writes them.
std::string ScientificText(double value, int significantDigits,
                           const std::string& decimalSeparator);

// Positional notation with `decimals` digits after the separator, correctly
// rounded: 1,002 for 3 decimals. Infinities and NaN as FloatToStr writes them.
std::string FixedText(double value, int decimals, const std::string& decimalSeparator);

// The numbers of the views (F2–F5, the values table, the chart's tooltip and
// the lab report's tables), each kind in one notation wherever it shows. A
// negative number begins with the minus sign of the formulas around it,
// U+2212 (−0,005); an exponent keeps the sign a field takes (E-06).
//
inline constexpr const char* kMinusSign = "\u2212";

// `text`, a number as FloatToStr, ScientificText or FixedText (or the
// locale's rules) wrote it, with the minus sign of the views for its leading
// hyphen.
std::string WithMinusSign(std::string text);

// In full: the fifteen digits FloatToStr writes, positional in the same range
// (0,667392062399073; 0,0003633), beyond it scientific with the exponent of
// ScientificText (7,39281324990682E-06; 1E+15).
std::string FullNumberText(double value, const std::string& decimalSeparator);

// Short: kShortSignificantDigits digits in scientific notation, as
// ScientificText writes them (3,6329E-04), so that a column's numbers are
// equally wide.
inline constexpr int kShortSignificantDigits = 5;
std::string ShortNumberText(double value, const std::string& decimalSeparator);

// An observed order: positional with kOrderDecimals decimals (1,002).
inline constexpr int kOrderDecimals = 3;
std::string OrderNumberText(double order, const std::string& decimalSeparator);

// x rounded to seven decimal places: q = x / 1e-7 rounded to the nearest
// integer, ties to even, times 1e-7.
double RoundToSevenDecimals(double x);
