#include "report/VisibleText.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendByteEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 0xF];
}

void AppendCodePointEscape(std::string& out, std::uint32_t codePoint) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(codePoint >> shift) & 0xF];
}

// The controls above ASCII that a terminal acts on instead of showing: the
// C1 controls, the line and paragraph separators, and the bidirectional
// embeddings, overrides and isolates, which can reorder what follows them.
bool IsInvisibleControl(std::uint32_t codePoint) {
  return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029 ||
         (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// Length of the well-formed UTF-8 sequence that starts at text[pos] (1 to 4),
// or 0 if the bytes there are not one; sets codePoint when they are.
std::size_t SequenceLength(std::string_view text, std::size_t pos, std::uint32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  // The range of the second byte narrows for some leads, which rules out
  // overlong forms, surrogates and code points above U+10FFFF.
  std::size_t length = 0;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - pos < length) return 0;
  if (byte(1) < secondLow || byte(1) > secondHigh) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  codePoint = lead & (0xFF >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (byte(i) & 0x3F);
  return length;
}

}  // namespace

std::string VisibleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    std::uint32_t codePoint = 0;
    const std::size_t length = SequenceLength(text, pos, codePoint);
    if (length == 0) {
      AppendByteEscape(out, static_cast<unsigned char>(text[pos]));
      ++pos;
      continue;
    }
    if (codePoint == '\\') {
      out += "\\\\";
    } else if (codePoint == '\n') {
      out += "\\n";
    } else if (codePoint == '\r') {
      out += "\\r";
    } else if (codePoint == '\t') {
      out += "\\t";
    } else if (codePoint == 0x1B) {
      out += "\\e";
    } else if (codePoint < 0x20 || codePoint == 0x7F) {
      AppendByteEscape(out, static_cast<unsigned char>(codePoint));
    } else if (IsInvisibleControl(codePoint)) {
      AppendCodePointEscape(out, codePoint);
    } else {
      out.append(text, pos, length);
    }
    pos += length;
  }
  return out;
}
