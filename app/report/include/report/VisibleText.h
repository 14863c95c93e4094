#pragma once

#include <string>
#include <string_view>

// A UTF-8 text as it may be written on one line of a terminal: nothing in it
// can break the line or reach the terminal as a command. Valid UTF-8 passes
// unchanged (Cyrillic included) except for
//   a backslash               \\   (so that every escape below reads one way)
//   line feed, carriage return, tab, escape
//                             \n  \r  \t  \e
//   other C0 controls and DEL \xHH  (the byte, two upper-case hex digits: \x07, \x7F)
//   C1 controls U+0080..U+009F, the line and paragraph separators U+2028, U+2029,
//   and the bidirectional controls U+202A..U+202E and U+2066..U+2069, which
//   could reorder what the terminal shows after them
//                             \uHHHH (the code point: \u0085, \u2028, \u202E)
//   a byte that is not part of well-formed UTF-8 (a stray continuation byte,
//   an overlong form, a surrogate, beyond U+10FFFF, a cut-off sequence)
//                             \xHH  (that byte; decoding resumes at the next byte)
std::string VisibleText(std::string_view text);
