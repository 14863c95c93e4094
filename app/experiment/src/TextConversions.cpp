/*
 * Turns the texts of input fields into numbers and numbers into texts, with the decimal separator
 * passed in by the caller and no locale consulted. The two parsers read character by character and
 * throw ConversionError for text they cannot take; InLocaleNotation tries a float text again with
 * its separator swapped. On the way out, FloatToStr and FullNumberText share one rounding to 15
 * digits and its layouts, while ScientificText and FixedText both format through Written. Nothing
 * is kept between calls, so they may come in any order.
 */
#include "experiment/TextConversions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "numerics/FloatingPointFaults.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes either case. -1 marks a character that is no hex digit, which StrToInt turns into its
// error.
int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[noreturn]] void ThrowNotInteger(const std::string& text) {
  throw ConversionError(InputFault::NotAnInteger, text);
}

[[noreturn]] void ThrowNotFloat(const std::string& text) {
  throw ConversionError(InputFault::NotAFloat, text);
}

}  // namespace

// Skips leading blanks but not trailing ones: "12 " fails at its last character. The sign comes
// before the hex prefix, so "-$10" is -16, and "$1F", "x1F" and "0x1F" are all 31.
int StrToInt(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

  int base = 10;
  if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
    base = 16;
    ++pos;
  } else if (pos + 1 < text.size() && text[pos] == '0' &&
             (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  // Catches empty text, blanks alone, a lone sign and a prefix with nothing after it, such as
  // "0x". A plain "0" gets past, since it counts as a prefix only with an x behind it.
  if (pos == text.size()) ThrowNotInteger(text);

  // The magnitude may reach 2^31 for the most negative value; anything above
  // stops the loop before it can overflow.
  constexpr std::int64_t kLimit = std::int64_t{1} << 31;
  // 64 bits leave room for one step past the limit: at most 2^31 * 16 + 15 before the check below
  // throws.
  std::int64_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const int digit =
        base == 16 ? HexDigitValue(text[pos]) : (IsDigit(text[pos]) ? text[pos] - '0' : -1);
    if (digit < 0) ThrowNotInteger(text);
    magnitude = magnitude * base + digit;
    if (magnitude > kLimit) ThrowNotInteger(text);
  }
  // 2147483648 passes the loop for the sake of -2147483648; without the minus it does not fit an
  // int.
  if (!negative && magnitude == kLimit) ThrowNotInteger(text);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// Ignores blanks at both ends. With "," as separator " -1,5e3 " is rebuilt as "-1.5e3" and gives
// -1500. A value too large for a double raises the overflow fault, one too small becomes zero, and
// anything else that does not read to its end is not a float.
double StrToFloat(const std::string& text, const std::string& decimalSeparator) {
  std::size_t pos = 0;
  const std::size_t end = [&] {
    std::size_t e = text.size();
    while (e > 0 && IsBlank(text[e - 1])) --e;
    return e;
  }();
  while (pos < end && IsBlank(text[pos])) ++pos;

  // Rebuild the number in the form std::from_chars reads, which knows no locale.
  std::string plain;
  // std::from_chars takes a leading minus but no leading plus, so the plus is dropped here.
  if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
    if (text[pos] == '-') plain += '-';
    ++pos;
  }
  // Counts digits on both sides of the separator: ",5" and "5," are numbers, a separator alone is
  // not.
  std::size_t digits = 0;
  // Decimal exponent of the leading nonzero digit, to tell overflow from underflow.
  long long leadingExponent = 0;
  bool seenNonzero = false;
  bool inFraction = false;
  // A second separator ends the loop, as any foreign character does; what is left over then fails
  // the check that pos has reached end. The separator must also end before the trailing blanks cut
  // off above.
  for (;;) {
    if (pos < end && IsDigit(text[pos])) {
      if (!seenNonzero && text[pos] != '0') seenNonzero = true;
      // The count places the point just before the first nonzero digit: "123" gives 3 (0.123 *
      // 10^3), "0,05" gives -1 (0.5 * 10^-1).
      if (!inFraction && seenNonzero) ++leadingExponent;
      if (inFraction && !seenNonzero) --leadingExponent;
      plain += text[pos++];
      ++digits;
    } else if (!inFraction && !decimalSeparator.empty() &&
               text.compare(pos, decimalSeparator.size(), decimalSeparator) == 0 &&
               pos + decimalSeparator.size() <= end) {
      inFraction = true;
      plain += '.';
      pos += decimalSeparator.size();
    } else {
      break;
    }
  }
  if (digits == 0) ThrowNotFloat(text);

  long long exponent = 0;
  if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
    plain += 'e';
    ++pos;
    bool negativeExponent = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
      negativeExponent = text[pos] == '-';
      plain += text[pos++];
    }
    const std::size_t firstDigit = pos;
    for (; pos < end && IsDigit(text[pos]); ++pos) {
      plain += text[pos];
      // Stops growing once it has reached 10^9, so a long row of exponent digits cannot overflow.
      // Only the sign of its sum with leadingExponent is used, and the full digits still go into
      // plain.
      if (exponent < 1000000000) exponent = exponent * 10 + (text[pos] - '0');
    }
    // "1e" and "1e+" end up here.
    if (pos == firstDigit) ThrowNotFloat(text);
    if (negativeExponent) exponent = -exponent;
  }
  if (pos != end) ThrowNotFloat(text);

  double value = 0;
  const auto [last, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // std::from_chars reports too large and too small alike and leaves value untouched, so the
  // exponents decide: "1e400" has 1 + 400 > 0 and overflows, "1e-400" has 1 - 400 < 0 and becomes
  // zero with the sign of the text.
  if (error == std::errc::result_out_of_range) {
    const bool negative = plain[0] == '-';
    if (seenNonzero && leadingExponent + exponent > 0)
      ThrowFloatingPointError(FloatingPointFault::Overflow);
    return negative ? -0.0 : 0.0;
  }
  if (error != std::errc() || last != plain.data() + plain.size()) ThrowNotFloat(text);
  return value;
}

// With "," as separator "0.05" gives "0,05", while "1.2.3" and "1.2,3" give nothing. The candidate
// is parsed only to see whether it is accepted; the value is discarded.
std::optional<LocaleNotation> InLocaleNotation(const std::string& text,
                                               const std::string& decimalSeparator) {
  const char other = decimalSeparator == "." ? ',' : '.';
  const std::size_t at = text.find(other);
  if (at == std::string::npos || text.find(other, at + 1) != std::string::npos ||
      text.find(decimalSeparator) != std::string::npos)
    return std::nullopt;
  std::string inLocale = text;
  inLocale.replace(at, 1, decimalSeparator);
  try {
    StrToFloat(inLocale, decimalSeparator);
  } catch (...) {  // no number, or one beyond a double, in this notation too
    return std::nullopt;
  }
  return LocaleNotation{decimalSeparator, inLocale};
}

std::string IntToStr(int value) { return std::to_string(value); }

namespace {

// A finite value other than 0 correctly rounded to 15 significant digits,
// trailing zeros dropped: value = ±0.digits × 10^(exponent10 + 1).
struct FifteenDigits {
  bool negative;
  // Holds at least one digit, the first of them not 0: 1234.5 has "12345" here and 3 in
  // exponent10.
  std::string digits;
  int exponent10;  // of the first digit
};

FifteenDigits FifteenDigitsOf(double value) {
  // d.dddddddddddddde±x: the exact value correctly rounded to 15 digits.
  std::array<char, 40> buffer{};
  // The precision counts digits after the point, so 14 makes 15 in all. The longest result takes
  // 22 characters: sign, digit, point, 14 digits and "e-308".
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, 14);
  const std::string scientific(buffer.data(), result.ptr);
  FifteenDigits number{scientific[0] == '-', {}, 0};
  std::size_t pos = number.negative ? 1 : 0;
  // Leaves pos at the e, from where std::atoi reads the signed exponent: "+03" gives 3.
  for (; scientific[pos] != 'e'; ++pos)
    if (IsDigit(scientific[pos])) number.digits += scientific[pos];
  number.exponent10 = std::atoi(scientific.c_str() + pos + 1);
  while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
  return number;
}

// The digits in FloatToStr's positional notation when it has one for them.
std::optional<std::string> Positional(const FifteenDigits& number,
                                      const std::string& decimalSeparator) {
  std::string digits = number.digits;
  const int e = number.exponent10 + 1;  // value = 0.ddd * 10^e
  // The smallest exponent kept, e = -3, writes 0.00012345 as "0,00012345"; the largest, e = 15,
  // has 15 digits before the separator. 1e15 has e = 16 and goes to scientific notation.
  if (e < -3 || e > 15) return std::nullopt;
  if (e <= 0) return "0" + decimalSeparator + std::string(-e, '0') + digits;
  // Puts back zeros dropped from the integer part: 1200 has digits "12" and e = 4, and would come
  // out as "12".
  if (digits.size() < static_cast<std::size_t>(e)) digits.append(e - digits.size(), '0');
  std::string text = digits.substr(0, e);
  if (digits.size() > static_cast<std::size_t>(e)) text += decimalSeparator + digits.substr(e);
  return text;
}

// d, the separator and the other digits if any: the mantissa of scientific
// notation.
std::string Mantissa(const FifteenDigits& number, const std::string& decimalSeparator) {
  std::string text = number.digits.substr(0, 1);
  if (number.digits.size() > 1) text += decimalSeparator + number.digits.substr(1);
  return text;
}

}  // namespace

// 0.1 + 0.2 gives "0,3", as only 15 digits are kept. The exponent has neither plus nor padding:
// 1e20 gives "1E20", 1.5e-7 gives "1,5E-7". Negative zero equals 0 and loses its sign.
std::string FloatToStr(double value, const std::string& decimalSeparator) {
  if (value == 0) return "0";
  // The digits below need a digit and an exponent, which these lack.
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const FifteenDigits number = FifteenDigitsOf(value);
  const std::string sign = number.negative ? "-" : "";
  if (const auto positional = Positional(number, decimalSeparator)) return sign + *positional;
  return sign + Mantissa(number, decimalSeparator) + "E" + std::to_string(number.exponent10);
}

namespace {

// What std::to_chars writes in `format` with `precision`, its point replaced
// by the separator and its exponent's e by E.
std::string Written(double value, std::chars_format format, int precision,
                    const std::string& decimalSeparator) {
  // Keeps the words for NaN and the infinities the same in all notations; std::to_chars has its
  // own.
  if (!std::isfinite(value)) return FloatToStr(value, decimalSeparator);
  // The longest is fixed notation of the largest double: 309 digits before
  // the point, the point and the decimals.
  std::string buffer(static_cast<std::size_t>(precision) + 320, '\0');
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
  std::string text;
  for (const char* c = buffer.data(); c != result.ptr; ++c) {
    if (*c == '.')
      text += decimalSeparator;
    else
      text += *c == 'e' ? 'E' : *c;
  }
  return text;
}

}  // namespace

// The digit before the separator counts as significant: 1234 with 3 digits is "1,23E+03". Counts
// below 1 are taken as 1.
std::string ScientificText(double value, int significantDigits,
                           const std::string& decimalSeparator) {
  return Written(value, std::chars_format::scientific, std::max(significantDigits, 1) - 1,
                 decimalSeparator);
}

std::string FixedText(double value, int decimals, const std::string& decimalSeparator) {
  return Written(value, std::chars_format::fixed, std::max(decimals, 0), decimalSeparator);
}

// Changes the first character only, so the hyphen of an exponent, as in "1E-05", stays.
std::string WithMinusSign(std::string text) {
  if (!text.empty() && text.front() == '-') text.replace(0, 1, kMinusSign);
  return text;
}

namespace {

// An exponent as ScientificText writes it: its sign and two digits at least.
std::string SignedExponent(int exponent10) {
  // 5 gives "+05", -12 gives "-12", 308 gives "+308".
  const int magnitude = exponent10 < 0 ? -exponent10 : exponent10;
  return std::string(exponent10 < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") +
         std::to_string(magnitude);
}

}  // namespace

// Differs from FloatToStr in the minus sign and the exponent: 1e20 is "1E+20" here. Zero and
// non-finite values leave first, since FifteenDigitsOf needs a finite value other than 0.
std::string FullNumberText(double value, const std::string& decimalSeparator) {
  if (value == 0 || !std::isfinite(value))
    return WithMinusSign(FloatToStr(value, decimalSeparator));
  const FifteenDigits number = FifteenDigitsOf(value);
  const std::string sign = number.negative ? kMinusSign : "";
  if (const auto positional = Positional(number, decimalSeparator)) return sign + *positional;
  return sign + Mantissa(number, decimalSeparator) + "E" + SignedExponent(number.exponent10);
}

std::string ShortNumberText(double value, const std::string& decimalSeparator) {
  // A negative zero is written as zero, as in full.
  return WithMinusSign(
      ScientificText(value == 0 ? 0.0 : value, kShortSignificantDigits, decimalSeparator));
}

std::string OrderNumberText(double order, const std::string& decimalSeparator) {
  return WithMinusSign(FixedText(order, kOrderDecimals, decimalSeparator));
}

// Divides by the double nearest 1e-7 in long double, rounds to a whole number in the current
// rounding mode (halves to even by default) and multiplies back: 0.12345678 becomes 1234567.8,
// then 1234568, then 0.1234568.
double RoundToSevenDecimals(double x) {
  const double factor = static_cast<double>(1 / 1e7L);
  const long double q = std::nearbyint(static_cast<long double>(x) / factor);
  return static_cast<double>(q * factor);
}
