/*
 * Reads and writes a problem as lines of the form "key = value". Parse goes through the text line
 * by line, puts each value into the field of its key and notes the line it stood on, then checks
 * that the needed keys were there. ParseProblemFile takes the fields from it and ProblemFileLine
 * the line of one field; each parses the text anew, so both throw on a faulty text. A key's index
 * links the key list, FieldOf and the line array, so their orders must agree.
 */
#include "experiment/ProblemFile.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

const char* FaultWhat(ProblemFileFault fault) {
  switch (fault) {
    case ProblemFileFault::NotUtf8:
      return "a line that is no UTF-8 text";
    case ProblemFileFault::NoEquals:
      return "a line without '='";
    case ProblemFileFault::UnknownKey:
      return "an unknown key";
    case ProblemFileFault::RepeatedKey:
      return "a key given twice";
    case ProblemFileFault::MissingKey:
      return "a required key missing";
    case ProblemFileFault::ExactSolutionIncomplete:
      return "y without z or z without y";
  }
  return "a fault of the problem file";
}

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Returns a view into the same text, without a copy. Once a first non-blank is found a last one
// exists too, so the length is at least 1.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Whether the bytes are well-formed UTF-8: no stray continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    // These bounds apply to the second byte alone; later ones may be 80 to BF. Some leads narrow
    // them: ED A0 80 would be the surrogate U+D800, and it fails because A0 is above 9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1, which could only start overlong forms, match no branch and end in the final else,
    // as do stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut short by the end of the text fails here, before its missing bytes would be
    // read.
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(text[i + k]);
      if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) return false;
    }
    i += length;
  }
  return true;
}

// The field of each key, in the order of kProblemFileKeys.
std::string* FieldOf(ProblemText& text, std::size_t key) {
  // The pointers lead into the caller's text, so it must outlive them. The index is not checked
  // and must be below 9.
  std::string* const fields[] = {&text.name, &text.f,  &text.g,      &text.t0,    &text.t1,
                                 &text.y0,   &text.z0, &text.exactY, &text.exactZ};
  return fields[key];
}

// Positions counted from 0. The keys from 1 up to the one before kExactYKey are the required ones.
constexpr std::size_t kExactYKey = 7;
constexpr std::size_t kExactZKey = 8;

// A line break inside a value would start a new line of the file and be read as another entry, so
// each becomes a space.
std::string SingleLine(std::string value) {
  for (char& c : value)
    if (c == '\n' || c == '\r') c = ' ';
  return value;
}

}  // namespace

ProblemFileError::ProblemFileError(int line, ProblemFileFault fault, std::string key)
    : std::runtime_error(FaultWhat(fault)), line_(line), fault_(fault), key_(std::move(key)) {}

namespace {

// The fields a file gives, and the line of each key (0: none).
struct ParsedFile {
  ProblemText text;
  std::array<int, kProblemFileKeys.size()> keyLine{};
};

ParsedFile Parse(std::string_view utf8) {
  // Only a mark at the very start is dropped; substr copes with a text shorter than the mark.
  if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark)
    utf8.remove_prefix(kByteOrderMark.size());
  ParsedFile parsed;
  int lineNumber = 0;
  while (!utf8.empty()) {
    ++lineNumber;
    // With no line feed left, end is npos and the line is the whole rest, so the last line needs
    // no terminator.
    const std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // Checked line by line so that the error can name the line, and before comments are skipped,
    // so a comment must be UTF-8 too.
    if (!IsUtf8(line)) throw ProblemFileError(lineNumber, ProblemFileFault::NotUtf8, {});
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    // The first '=' divides the line and later ones belong to the value: "name = a = b" gives "a =
    // b".
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos)
      throw ProblemFileError(lineNumber, ProblemFileFault::NoEquals, {});
    const std::string_view key = Trimmed(content.substr(0, equals));
    std::size_t index = 0;
    while (index < kProblemFileKeys.size() && key != kProblemFileKeys[index]) ++index;
    if (index == kProblemFileKeys.size())
      throw ProblemFileError(lineNumber, ProblemFileFault::UnknownKey, std::string(key));
    // Lines count from 1, so 0 is free to mean "not given". A key with an empty value still counts
    // as given.
    if (parsed.keyLine[index] != 0)
      throw ProblemFileError(lineNumber, ProblemFileFault::RepeatedKey, std::string(key));
    parsed.keyLine[index] = lineNumber;
    *FieldOf(parsed.text, index) = std::string(Trimmed(content.substr(equals + 1)));
  }

  // Starts at 1 because the name is optional. A missing key has no line, so the error carries 0.
  for (std::size_t index = 1; index < kExactYKey; ++index)
    if (parsed.keyLine[index] == 0)
      throw ProblemFileError(0, ProblemFileFault::MissingKey, kProblemFileKeys[index]);
  if ((parsed.keyLine[kExactYKey] == 0) != (parsed.keyLine[kExactZKey] == 0)) {
    // The error names the key that is there, since only that one has a line to point to.
    const std::size_t given = parsed.keyLine[kExactYKey] != 0 ? kExactYKey : kExactZKey;
    throw ProblemFileError(parsed.keyLine[given], ProblemFileFault::ExactSolutionIncomplete,
                           kProblemFileKeys[given]);
  }
  return parsed;
}

}  // namespace

ProblemText ParseProblemFile(std::string_view utf8) { return Parse(utf8).text; }

// Gives 0 for a field of the exact solution when the file has none; a missing required key throws
// instead.
int ProblemFileLine(std::string_view utf8, ProblemField field) {
  // The keys of the fields in the order of ProblemField, after name.
  return Parse(utf8).keyLine[static_cast<std::size_t>(field) + 1];
}

std::string ProblemFileText(const ProblemText& text) {
  std::string file = "# A problem for Euler methods: y' = f(t, y, z), z' = g(t, y, z)\n";
  // FieldOf needs a text it may change, hence the copy.
  ProblemText copy = text;
  for (std::size_t index = 0; index < kProblemFileKeys.size(); ++index) {
    const std::string& value = *FieldOf(copy, index);
    if (index == 0 && value.empty()) continue;
    // If just one of the two is empty, both lines are written, so the file still parses and the
    // blank half is left for the reading of the problem to report.
    if (index >= kExactYKey && text.exactY.empty() && text.exactZ.empty()) continue;
    file += kProblemFileKeys[index];
    file += " = ";
    file += SingleLine(value);
    file += '\n';
  }
  return file;
}
