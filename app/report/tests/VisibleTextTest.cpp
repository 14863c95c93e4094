/*
 * Checks VisibleText from two sides: a table of exact expected outputs, and a sweep over many
 * short byte strings. Both use Unescape, a separate decoder written here, to prove that the output
 * leads back to the original bytes. The sweep also escapes each output a second time, which shows
 * whether anything but backslashes was left to escape. AsHex only makes failure messages readable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "report/VisibleText.h"

namespace {

// Gives two hex digits and a space per byte, "\xD0" "a" as "D0 61 ", so that a failure shows bytes
// a terminal would hide or act on.
std::string AsHex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (const char c : bytes) {
    // Where char is signed, a byte such as 0xFF would be negative, and its shifted value would
    // index before the digits.
    const auto byte = static_cast<unsigned char>(c);
    hex += digits[byte >> 4];
    hex += digits[byte & 0xF];
    hex += ' ';
  }
  return hex;
}

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Reads the escapes back: a reader of the report can always tell what was
// written.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // at() throws on a backslash that ends the text, so a cut-off escape fails the test instead of
    // being read as something else.
    const char kind = text.at(++i);
    switch (kind) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'e':
        out += '\x1B';
        break;
      case 'x':
        out += static_cast<char>(std::stoul(text.substr(i + 1, 2), nullptr, 16));
        // Skips the two digits; the loop's own ++i then steps past the last of them.
        i += 2;
        break;
      case 'u':
        AppendUtf8(out, static_cast<std::uint32_t>(std::stoul(text.substr(i + 1, 4), nullptr, 16)));
        i += 4;
        break;
      default:
        ADD_FAILURE() << "unknown escape \\" << kind << " in " << text;
    }
  }
  return out;
}

// What a second VisibleText should make of text already escaped: \x07 becomes \\x07, with nothing
// else changed.
std::string DoubleBackslashes(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// Several rows sit on both sides of a range's edge: U+202E is escaped and U+202F passes, U+2065
// passes and U+2066 is escaped.
TEST(VisibleText, EscapesWhatCouldBreakTheLineOrDriveTheTerminal) {
  const struct {
    const char* what;
    // A std::string rather than a C string, since the NUL row needs its length to keep the bytes
    // after the zero.
    std::string text;
    std::string visible;
  } cases[] = {
      {"empty", "", ""},
      {"plain ASCII", "'abc' is not a valid integer value", "'abc' is not a valid integer value"},
      {"Cyrillic", "Е = 0,0003633 Сто", "Е = 0,0003633 Сто"},
      {"line feed", "1\n2", "1\\n2"},
      {"carriage return and tab", "a\r\tb", "a\\r\\tb"},
      {"colour escape sequence", "12\x1B[31mRED", "12\\e[31mRED"},
      {"bell", "\a", "\\x07"},
      {"NUL", std::string("a\0b", 3), "a\\x00b"},
      {"unit separator", "\x1F", "\\x1F"},
      {"DEL", "\x7F", "\\x7F"},
      {"backslash", "\\", "\\\\"},
      {"a backslash and an n, typed", "\\n", "\\\\n"},
      {"C1 next line", "\xC2\x85", "\\u0085"},
      {"C1 control sequence introducer",
       "\xC2\x9B"
       "31m",
       "\\u009B31m"},
      {"first C1", "\xC2\x80", "\\u0080"},
      {"no-break space, just after C1", "\xC2\xA0", "\xC2\xA0"},
      {"line separator",
       "a\xE2\x80\xA8"
       "b",
       "a\\u2028b"},
      {"paragraph separator", "\xE2\x80\xA9", "\\u2029"},
      // The bidirectional controls, which would reorder what follows them:
      // the first and last embedding or override, the first and last isolate.
      {"left-to-right embedding", "\xE2\x80\xAA", "\\u202A"},
      {"right-to-left override",
       "a\xE2\x80\xAE"
       "cba",
       "a\\u202Ecba"},
      {"left-to-right isolate", "\xE2\x81\xA6", "\\u2066"},
      {"pop directional isolate", "\xE2\x81\xA9", "\\u2069"},
      {"narrow no-break space, just after the overrides", "\xE2\x80\xAF", "\xE2\x80\xAF"},
      {"U+2065, just before the isolates", "\xE2\x81\xA5", "\xE2\x81\xA5"},
      {"U+206A, just after the isolates", "\xE2\x81\xAA", "\xE2\x81\xAA"},
      {"replacement character", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
      {"four-byte character", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"Latin-1 bytes", "\xE9t\xE9", "\\xE9t\\xE9"},
      {"stray continuation byte", "\x80", "\\x80"},
      {"invalid lead byte", "\xFF", "\\xFF"},
      {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
      {"overlong three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
      {"sequence cut off at the end", "1\xD0", "1\\xD0"},
      {"sequence cut off by ASCII",
       "\xD0"
       "a",
       "\\xD0a"},
      {"sequence cut off by a valid one", "\xE0\xD0\xA1", "\\xE0\xD0\xA1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string visible = VisibleText(c.text);
    EXPECT_EQ(visible, c.visible) << AsHex(visible);
    // Catches an expected value that is itself ambiguous: a typed backslash and n must not read
    // back as a line feed.
    EXPECT_EQ(Unescape(visible), c.text);
  }
}

// Every text of up to two bytes, and every three-byte text from the bytes
// where the decisions are made: what comes out is one line of nothing but
// printable characters, which reads back to exactly the bytes that went in.
TEST(VisibleText, AnyBytesGiveOnePrintableLineThatReadsBack) {
  // An ASSERT that fails returns from this lambda only, so the loops go on to the next text.
  const auto check = [](const std::string& text) {
    const std::string visible = VisibleText(text);
    // Nothing left to escape but the backslashes of the escapes themselves.
    ASSERT_EQ(VisibleText(visible), DoubleBackslashes(visible)) << AsHex(text);
    ASSERT_EQ(Unescape(visible), text) << AsHex(text);
  };
  // Covers all 256 single bytes and all 65536 pairs, and so every two-byte sequence, well-formed
  // or not.
  for (int first = 0; first < 256; ++first) {
    check(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second)
      check({static_cast<char>(first), static_cast<char>(second)});
  }
  // All 16777216 three-byte texts would be too many, so 24 bytes give 13824. They include the
  // limits of the second byte: E0 9F is refused where E0 A0 may go on, and ED 9F may go on where
  // ED A0 is a surrogate. F0 and F4 need four bytes, so here they are always cut off.
  const unsigned char edges[] = {0x00, 0x0A, 0x1B, 0x5C, 0x7F, 0x80, 0x85, 0x8F,
                                 0x90, 0x9F, 0xA0, 0xA8, 0xBF, 0xC0, 0xC2, 0xDF,
                                 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (const unsigned char a : edges)
    for (const unsigned char b : edges)
      for (const unsigned char c : edges)
        check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
}

}  // namespace
