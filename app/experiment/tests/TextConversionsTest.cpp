#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "experiment/TextConversions.h"
#include "numerics/FloatingPointFaults.h"

namespace {

// Leading blanks and tabs are skipped, and a sign stands before any prefix. The prefixes $, x and
// 0x, in either case, mean hexadecimal, but a leading zero alone does not mean octal: "050" is 50,
// not 40.
TEST(StrToInt, AcceptsWhatTheUserMayType) {
  // The least int is written as -2147483647 - 1 because 2147483648 by itself does not fit an int.
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"100", 100},
      {"050", 50},
      {"  42", 42},
      {"\t7", 7},
      {"-7", -7},
      {"+7", 7},
      {"0", 0},
      {"-0", 0},
      {"$1F", 31},
      {"$ff", 255},
      {"x10", 16},
      {"X10", 16},
      {"0x10", 16},
      {"0X7fffffff", 2147483647},
      {"-$10", -16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

// A trailing blank is refused although a leading one is accepted, and a sign or prefix needs a
// digit after it. Values out of range are refused rather than wrapped: "$100000000" is 2^32.
// Digits of other scripts do not count as digits.
TEST(StrToInt, RejectsEverythingElseNamingTheText) {
  for (const char* text :
       {"", " ", "abc", "12 ", "1 2", "1.5", "1,5", "+", "-", "$", "0x", "x", "2147483648",
        "-2147483649", "99999999999999999999", "$100000000", "1e3", "--1", "١٢"}) {
    try {
      StrToInt(text);
      // Reached only if nothing was thrown; the loop then goes on, so one run reports every text
      // wrongly accepted.
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      // The std::string makes this a comparison of contents, not of pointers. The message quotes
      // the text untrimmed, blanks included.
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

// Unlike StrToInt, this accepts blanks on both sides. Digits may be missing before or after the
// separator, but not both. The separator is a string, not a char, since one such as "٫" takes more
// than one byte in UTF-8.
TEST(StrToFloat, AcceptsNumbersWithTheGivenSeparator) {
  const struct {
    const char* text;
    const char* separator;
    double value;
  } cases[] = {
      {"0,01", ",", 0.01},
      {"0.01", ".", 0.01},
      {" 1,5 ", ",", 1.5},
      {"-2,5E3", ",", -2500},
      {"+1e-3", ",", 1e-3},
      {",5", ",", 0.5},
      {"5,", ",", 5},
      {"15300", ",", 15300},
      {"1E+2", ",", 100},
      {"0,1", ",", 0.1},
      {"1e-310", ",", 1e-310},
      {"0٫5", "٫", 0.5},
      {"1,7976931348623157e308", ",", std::numeric_limits<double>::max()},
  };
  // Equality is meant: the result must be the very double the compiler makes of the literal, also
  // for the subnormal 1e-310.
  for (const auto& c : cases) EXPECT_EQ(StrToFloat(c.text, c.separator), c.value) << c.text;
}

TEST(StrToFloat, TooSmallForADoubleIsZero) {
  EXPECT_EQ(StrToFloat("1e-400", ","), 0.0);
  const double negative = StrToFloat("-1e-400", ",");
  EXPECT_EQ(negative, 0.0);
  // -0 equals +0, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(negative));
  // Zero digits stay zero whatever the exponent, so this huge one must not be reported as an
  // overflow.
  EXPECT_EQ(StrToFloat("0,0000e99999999999999", ","), 0.0);
}

// 1,8e308 lies just above the largest double, about 1,797e308. An exponent too long for an int is
// still an overflow, not a malformed text.
TEST(StrToFloat, TooLargeForADoubleIsAnOverflow) {
  for (const char* text : {"1e400", "-1e400", "1,8e308", "123e99999999999999"}) {
    try {
      StrToFloat(text, ",");
      ADD_FAILURE() << text;
    } catch (const FloatingPointError& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
  }
}

// With a comma as separator the point is refused, as are the hexadecimal, inf and nan forms that
// strtod would take. An exponent mark needs digits on both sides.
TEST(StrToFloat, RejectsEverythingElseNamingTheText) {
  for (const char* text : {"", " ", ",", "abc", "0.01", "1,2,3", "1e", "1e+", "e5", "- 1", "1 2",
                           "0x10", "inf", "nan", "1,5x"}) {
    try {
      StrToFloat(text, ",");
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid floating point value");
    }
  }
}

// A number typed with the other decimal separator than the locale's reads as
// the locale writes it; where the locale writes a point, the other is a
// comma, and everywhere else a point.
TEST(InLocaleNotation, ANumberWithTheOtherSeparator) {
  const struct {
    const char* text;
    const char* separator;
    const char* inLocale;
  } cases[] = {
      {"0,01", ".", "0.01"}, {"0.01", ",", "0,01"}, {"-1,5E-3", ".", "-1.5E-3"},
      {"2.", ",", "2,"},     {" .5 ", ",", " ,5 "}, {"0.5", "٫", "0٫5"},
  };
  for (const auto& c : cases) {
    const std::optional<LocaleNotation> notation = InLocaleNotation(c.text, c.separator);
    ASSERT_TRUE(notation) << c.text;
    EXPECT_EQ(notation->text, c.inLocale);
    EXPECT_EQ(notation->decimalSeparator, c.separator);
  }
}

// Nothing else: a text the locale reads already, one that is no number with
// either separator, one with both or with two of the other, one whose value
// the locale could not read either (beyond a double).
TEST(InLocaleNotation, NothingForAnyOtherText) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.01", "."},    {"0,01", ","},    {"abc", "."},    {"", "."},      {",", "."},
      {"1,000.5", "."}, {"1.000,5", ","}, {"1,2,3", "."},  {"1.2.3", ","}, {"1,5x", "."},
      {"1,5e999", "."}, {"0,01", "٫"},    {"0,01 1", "."}, {"e,5", "."},   {"1.5", "."},
  };
  for (const auto& [text, separator] : cases)
    EXPECT_FALSE(InLocaleNotation(text, separator)) << text << " with " << separator;
}

TEST(IntToStr, PlainDecimal) {
  EXPECT_EQ(IntToStr(50), "50");
  EXPECT_EQ(IntToStr(-1), "-1");
  // The least int has no positive counterpart in int, so a conversion that negates first would
  // overflow here.
  EXPECT_EQ(IntToStr(-2147483647 - 1), "-2147483648");
}

// Trailing zeros are dropped, and both zeros read "0". Values below 0.0001 or from 1E15 up take an
// exponent, written without plus sign or padding: 0.0001 stays as it is, 0.00009999 becomes
// 9,999E-5. Fifteen digits also hide binary noise, so 0.1 + 0.2 reads 0,3.
TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.75, "0,75"},
      {-0.75, "-0,75"},
      {100, "100"},
      {1234.5, "1234,5"},
      {2.0 / 3.0, "0,666666666666667"},
      {17.0 / 24.0, "0,708333333333333"},
      {0.1 + 0.2, "0,3"},
      {0.0003633, "0,0003633"},
      {0.0001, "0,0001"},
      {0.00009999, "9,999E-5"},
      {3.62e-5, "3,62E-5"},
      {6.6e-6, "6,6E-6"},
      {5e-5, "5E-5"},
      {1.2e-7, "1,2E-7"},
      {-1.2e-7, "-1,2E-7"},
      {1e20, "1E20"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E15"},
      {999999999999999.9, "1E15"},  // rounds up to sixteen digits
      {1.5e300, "1,5E300"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value, ","), c.text) << c.value;
  EXPECT_EQ(FloatToStr(0.0003633, "."), "0.0003633");
  EXPECT_EQ(FloatToStr(3.62e-5, "."), "3.62E-5");
}

// A column of numbers in one notation: as many digits in each, correctly
// rounded, the exponent signed and of two digits at least.
TEST(ScientificText, TheSameDigitsInEveryNumber) {
  using limits = std::numeric_limits<double>;
  // The count is of significant digits: 5 gives one before the separator and four after it, zeros
  // kept. Infinities and NaN ignore it.
  const struct {
    double value;
    int digits;
    const char* text;
  } cases[] = {
      {0.000363291, 5, "3,6329E-04"},
      {7.8125e-5, 5, "7,8125E-05"},
      {0.01, 5, "1,0000E-02"},
      {1, 5, "1,0000E+00"},
      {12345.6, 5, "1,2346E+04"},
      {9.99996e-5, 5, "1,0000E-04"},  // rounds up into the next decade
      {-2.5e-3, 5, "-2,5000E-03"},
      {1e-100, 5, "1,0000E-100"},
      {0.0, 5, "0,0000E+00"},
      {0.000363291, 1, "4E-04"},
      {0.000363291, 0, "4E-04"},  // one digit at least
      {0.000363291, 15, "3,63291000000000E-04"},
      {limits::infinity(), 5, "INF"},
      {-limits::infinity(), 5, "-INF"},
      {limits::quiet_NaN(), 5, "NAN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ScientificText(c.value, c.digits, ","), c.text) << c.value << " " << c.digits;
  EXPECT_EQ(ScientificText(0.000363291, 5, "."), "3.6329E-04");
}

TEST(FixedText, TheSameDecimalsInEveryNumber) {
  using limits = std::numeric_limits<double>;
  // Here the count is of decimals after the separator, and with none the separator goes too.
  // 1.0024999 and 1.0025001 lie on either side of the tie 1.0025, so they round apart.
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {1.0024999, 3, "1,002"},
      {1.0025001, 3, "1,003"},
      {0.9996, 3, "1,000"},
      {2, 3, "2,000"},
      {-0.5, 3, "-0,500"},
      {123.4567, 3, "123,457"},
      {1.5, 0, "2"},
      {1.25, -1, "1"},  // no decimals below 0
      {1e20, 1, "100000000000000000000,0"},
      {limits::infinity(), 3, "INF"},
      {limits::quiet_NaN(), 3, "NAN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FixedText(c.value, c.decimals, ","), c.text) << c.value << " " << c.decimals;
  EXPECT_EQ(FixedText(1.0024999, 3, "."), "1.002");
  // The largest double has 309 digits before the separator; the separator and two decimals add 3.
  // Fixed notation never switches to an exponent, so a text can be this long.
  EXPECT_EQ(FixedText(limits::max(), 2, ",").size(), 309u + 3u);
}

// The views' numbers in full: the messages' fifteen digits and their range
// of positional notation, beyond it an exponent signed and of two digits at
// least, as the short notation writes it; a negative number begins with the
// minus sign of the formulas (U+2212), the exponent's sign stays the one a
// field takes.
TEST(FullNumberText, TheMessagesDigitsWithTheTablesExponent) {
  using limits = std::numeric_limits<double>;
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.75, "0,75"},
      {-0.75, "\u22120,75"},
      {100, "100"},
      {2.0 / 3.0, "0,666666666666667"},
      {0.667392062399073, "0,667392062399073"},
      {0.0003633, "0,0003633"},
      {0.0001, "0,0001"},
      {0.00009999, "9,999E-05"},
      {7.39281324990682e-6, "7,39281324990682E-06"},
      {5e-5, "5E-05"},
      {-1.2e-7, "\u22121,2E-07"},
      {1e-15, "1E-15"},
      {1e-100, "1E-100"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {1.5e300, "1,5E+300"},
      {limits::max(), "1,79769313486232E+308"},
      {limits::denorm_min(), "4,94065645841247E-324"},
      {limits::infinity(), "INF"},
      {-limits::infinity(), "\u2212INF"},
      {limits::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FullNumberText(c.value, ","), c.text) << c.value;
  EXPECT_EQ(FullNumberText(7.39281324990682e-6, "."), "7.39281324990682E-06");
}

// The views' short numbers: five significant digits in scientific notation,
// so that a column's numbers are equally wide; the sign as in full.
TEST(ShortNumberText, FiveDigitsAndAnExponent) {
  using limits = std::numeric_limits<double>;
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.000363291, "3,6329E-04"},
      {7.39281324990682e-6, "7,3928E-06"},
      {0.01, "1,0000E-02"},
      {1, "1,0000E+00"},
      {9.99996e-5, "1,0000E-04"},
      {-2.5e-3, "\u22122,5000E-03"},
      {0.0, "0,0000E+00"},
      {-0.0, "0,0000E+00"},
      {1e-100, "1,0000E-100"},
      {limits::infinity(), "INF"},
      {-limits::infinity(), "\u2212INF"},
      {limits::quiet_NaN(), "NAN"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortNumberText(c.value, ","), c.text) << c.value;
  EXPECT_EQ(ShortNumberText(0.000363291, "."), "3.6329E-04");
}

// An observed order: three decimals, the sign as in full.
TEST(OrderNumberText, ThreeDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.0024999, "1,002"},     {2, "2,000"},
      {0.9996, "1,000"},        {-0.5234, "\u22120,523"},
      {-0.0001, "\u22120,000"}, {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(OrderNumberText(c.value, ","), c.text) << c.value;
  EXPECT_EQ(OrderNumberText(1.0024999, "."), "1.002");
}

// Every double has a text: the ends of the range, the subnormals, whose
// fifteen digits show their lost precision, and the values that are no number.
TEST(FloatToStr, DefinedForEveryDouble) {
  using limits = std::numeric_limits<double>;
  // For a double, min() is the smallest positive normal value; the most negative one is lowest().
  // Its neighbour below, the largest subnormal, has the same text, since fifteen digits cannot
  // tell the two apart.
  const double smallestNormal = limits::min();
  const struct {
    const char* what;
    double value;
    std::string text;  // with a comma separator
  } cases[] = {
      {"infinity", limits::infinity(), "INF"},
      {"minus infinity", -limits::infinity(), "-INF"},
      {"quiet NaN", limits::quiet_NaN(), "NAN"},
      {"NaN with the sign bit", -limits::quiet_NaN(), "NAN"},
      {"signaling NaN", limits::signaling_NaN(), "NAN"},
      {"largest double", limits::max(), "1,79769313486232E308"},
      {"most negative double", limits::lowest(), "-1,79769313486232E308"},
      {"smallest normal", smallestNormal, "2,2250738585072E-308"},
      {"minus the smallest normal", -smallestNormal, "-2,2250738585072E-308"},
      {"largest subnormal", std::nextafter(smallestNormal, 0.0), "2,2250738585072E-308"},
      {"half the smallest normal", smallestNormal / 2, "1,1125369292536E-308"},
      {"1e-310, a subnormal of 45 bits", 1e-310, "9,99999999999997E-311"},
      {"twice the smallest subnormal", 2 * limits::denorm_min(), "9,88131291682493E-324"},
      {"smallest subnormal", limits::denorm_min(), "4,94065645841247E-324"},
      {"minus the smallest subnormal", -limits::denorm_min(), "-4,94065645841247E-324"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FloatToStr(c.value, ","), c.text);
    // A comma occurs in the expected texts only as the separator, so replacing it gives the text
    // with a point; INF and NAN stay unchanged.
    std::string withPoint = c.text;
    std::replace(withPoint.begin(), withPoint.end(), ',', '.');
    EXPECT_EQ(FloatToStr(c.value, "."), withPoint);
  }
}

TEST(RoundToSevenDecimals, RoundsToTheNearestTenMillionthWithTiesToEven) {
  // In units of 1e-7 this is 12345.6789, which rounds to 12346. The next two are 0.4 and 0.6
  // units, which go to 0 and 1.
  EXPECT_EQ(FloatToStr(RoundToSevenDecimals(0.00123456789), ","), "0,0012346");
  EXPECT_EQ(RoundToSevenDecimals(0.00000004), 0);
  EXPECT_EQ(RoundToSevenDecimals(0.00000006), 1e-7);
  // A ten-millionth, despite the name; half of it is the tie between 0 and 1E-7.
  const double tenth = static_cast<double>(1 / 1e7L);
  EXPECT_EQ(RoundToSevenDecimals(0.5 * tenth), 0);  // half away from zero would give 1E-7
  EXPECT_EQ(RoundToSevenDecimals(0), 0);
  EXPECT_EQ(FloatToStr(RoundToSevenDecimals(0.0003633), ","), "0,0003633");
  // 361.67 units round to 362. The result is below 0.0001, so its text has an exponent.
  EXPECT_EQ(FloatToStr(RoundToSevenDecimals(3.6167e-5), ","), "3,62E-5");
}

}  // namespace
