#include "experiment/ProblemFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "experiment/ErrorText.h"
#include "experiment/ProblemPresets.h"

namespace {

// What a person writes: comments, blank lines, blanks around keys and values,
// keys in any order, CR LF, a byte order mark, '=' and '#' within a value.
TEST(ProblemFile, ReadsTheKeysOfItsLinesAndIgnoresCommentsAndBlankLines) {
  const std::string file =
      "\xEF\xBB\xBF# my variant\r\n"
      "\r\n"
      "   # indented comment\n"
      "name =  Вариант #7 = y'' + y = 0  \n"
      "\ty'=z\n"
      "z' = -y\t\n"
      "t1 = 20\n"
      "t0 = 0\n"
      "\n"
      "y0 = 1\n"
      "z0 = 0\n"
      "z = -sin(t)\n"
      "y = cos(t)";  // no line break at the end
  const ProblemText text = ParseProblemFile(file);
  EXPECT_EQ(text.name, "Вариант #7 = y'' + y = 0");
  EXPECT_EQ(text.f, "z");
  EXPECT_EQ(text.g, "-y");
  EXPECT_EQ(text.t0, "0");
  EXPECT_EQ(text.t1, "20");
  EXPECT_EQ(text.y0, "1");
  EXPECT_EQ(text.z0, "0");
  EXPECT_EQ(text.exactY, "cos(t)");
  EXPECT_EQ(text.exactZ, "-sin(t)");
  EXPECT_EQ(ReadProblem(text)->t1, 20.0);

  // Without name and exact solution; an empty value is the field's to judge.
  const ProblemText bare = ParseProblemFile("y' = z\nz' =\nt0 = 0\nt1 = 1\ny0 = 1\nz0 = 0\n");
  EXPECT_EQ(bare.name, "");
  EXPECT_EQ(bare.g, "");
  EXPECT_EQ(bare.exactY, "");
  EXPECT_EQ(bare.exactZ, "");
}

// A bad file names its line (0: the file as a whole), its fault and its key.
TEST(ProblemFile, ABadFileNamesTheLineTheFaultAndTheKey) {
  const std::string good = "y' = z\nz' = -y\nt0 = 0\nt1 = 1\ny0 = 1\nz0 = 0\n";
  const struct {
    const char* what;
    std::string file;
    int line;
    ProblemFileFault fault;
    std::string key;
    const char* reportModeText;
  } cases[] = {
      {"an unknown key", "# c\n" + good + "w = 3\n", 8, ProblemFileFault::UnknownKey, "w",
       "line 8: unknown key 'w' (the keys are name, y', z', t0, t1, y0, z0, y, z)"},
      {"a key in capitals", "Y' = z\n" + good, 1, ProblemFileFault::UnknownKey, "Y'",
       "line 1: unknown key 'Y'' (the keys are name, y', z', t0, t1, y0, z0, y, z)"},
      {"an empty key", good + " = 1\n", 7, ProblemFileFault::UnknownKey, "",
       "line 7: unknown key '' (the keys are name, y', z', t0, t1, y0, z0, y, z)"},
      {"a key twice", good + "\nt0 = 1\n", 8, ProblemFileFault::RepeatedKey, "t0",
       "line 8: the key 't0' is given a second time"},
      {"name twice", "name = a\r\nname = b\r\n" + good, 2, ProblemFileFault::RepeatedKey, "name",
       "line 2: the key 'name' is given a second time"},
      {"a line without =", "y' = z\nz' -y\n", 2, ProblemFileFault::NoEquals, "",
       "line 2: no '=' (each line is key = value)"},
      {"a required key missing", "y' = z\nz' = -y\nt0 = 0\ny0 = 1\nz0 = 0\n", 0,
       ProblemFileFault::MissingKey, "t1", "no line gives t1"},
      {"an empty file", "", 0, ProblemFileFault::MissingKey, "y'", "no line gives y'"},
      {"y without z", good + "y = cos(t)\n", 7, ProblemFileFault::ExactSolutionIncomplete, "y",
       "line 7: y without z (the exact solution needs both, or neither)"},
      {"z without y", "z = -sin(t)\n" + good, 1, ProblemFileFault::ExactSolutionIncomplete, "z",
       "line 1: z without y (the exact solution needs both, or neither)"},
      {"no UTF-8", "# ok\nname = \xC0\xAF\n" + good, 2, ProblemFileFault::NotUtf8, "",
       "line 2: not UTF-8 text"},
      {"a UTF-8 sequence cut short", good + "name = \xD0\n", 7, ProblemFileFault::NotUtf8, "",
       "line 7: not UTF-8 text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ParseProblemFile(c.file);
      ADD_FAILURE() << "read";
    } catch (const ProblemFileError& e) {
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Fault(), c.fault);
      EXPECT_EQ(e.Key(), c.key);
      EXPECT_EQ(ProblemFileErrorText(ToldBy::ReportMode, e), c.reportModeText);
      const std::string window = ProblemFileErrorText(ToldBy::Window, e);
      EXPECT_NE(window, c.reportModeText);
      if (c.line != 0) {
        EXPECT_NE(window.find(std::to_string(c.line)), std::string::npos);
      }
      EXPECT_EQ(WordFailure(std::make_exception_ptr(e), ToldBy::ReportMode).text, c.reportModeText);
    }
  }
}

// A field's fault in a file is told with the line that gives the field.
TEST(ProblemFile, AFieldsFaultIsToldWithItsLine) {
  const std::string file =
      "# variant 3\n"
      "y' = z\n"
      "z' = -y + x\n"
      "t0 = 0\nt1 = 1\ny0 = 1\nz0 = 0\n";
  const ProblemText text = ParseProblemFile(file);
  try {
    ReadProblem(text);
    ADD_FAILURE() << "read";
  } catch (const ProblemError& e) {
    EXPECT_EQ(ProblemFileLine(file, e.Field()), 3);
    EXPECT_EQ(ProblemFileFieldErrorText(ToldBy::ReportMode, ProblemFileLine(file, e.Field()), e),
              "line 3: z': unknown name 'x' at position 6 (y' and z' may name t, y, z and pi)");
    EXPECT_EQ(ProblemFileFieldErrorText(ToldBy::Window, 3, e),
              "строка 3: z': неизвестное имя «x» в позиции 6 (в y' и z' возможны t, y, z и pi)");
    EXPECT_EQ(ProblemFileFieldErrorText(ToldBy::ReportMode, 0, e),
              ProblemErrorText(ToldBy::ReportMode, e));
  }
  const ProblemField fields[] = {ProblemField::F,      ProblemField::G,     ProblemField::T0,
                                 ProblemField::T1,     ProblemField::Y0,    ProblemField::Z0,
                                 ProblemField::ExactY, ProblemField::ExactZ};
  const int lines[] = {2, 3, 4, 5, 6, 7, 0, 0};
  for (std::size_t i = 0; i < std::size(fields); ++i)
    EXPECT_EQ(ProblemFileLine(file, fields[i]), lines[i]) << ProblemFieldName(fields[i]);
  EXPECT_EQ(ProblemFileLine(file + "z = 0\n# z before y\ny = 1\n", ProblemField::ExactY), 10);
}

// What ProblemFileText writes reads back to the same text, for every preset
// and for a problem without name or exact solution.
TEST(ProblemFile, WhatIsWrittenReadsBackTheSame) {
  for (const ProblemPreset& preset : kProblemPresets) {
    SCOPED_TRACE(preset.key);
    const std::string file = ProblemFileText(preset.Text());
    EXPECT_EQ(ParseProblemFile(file), preset.Text());
    EXPECT_EQ(file.front(), '#');
    EXPECT_EQ(file.back(), '\n');
  }
  ProblemText bare = FindProblemPreset("stiff")->Text();
  bare.name.clear();
  bare.exactY.clear();
  bare.exactZ.clear();
  const std::string file = ProblemFileText(bare);
  EXPECT_EQ(file,
            "# A problem for Euler methods: y' = f(t, y, z), z' = g(t, y, z)\n"
            "y' = z\n"
            "z' = -1000*y - 1001*z\n"
            "t0 = 0\n"
            "t1 = 1\n"
            "y0 = 1\n"
            "z0 = 0\n");
  EXPECT_EQ(ParseProblemFile(file), bare);

  // Half an exact solution is written as it is, the other key empty, so
  // that reading the problem says which is missing.
  ProblemText half = bare;
  half.exactY = "exp(-t)";
  EXPECT_EQ(ParseProblemFile(ProblemFileText(half)), half);
  try {
    ReadProblem(half);
    ADD_FAILURE() << "read";
  } catch (const ProblemError& e) {
    EXPECT_EQ(e.Fault(), ProblemFault::ExactSolutionIncomplete);
    EXPECT_EQ(e.Field(), ProblemField::ExactZ);
  }

  // A line break within a field would start a line of its own.
  ProblemText broken = bare;
  broken.name = "two\nlines";
  EXPECT_EQ(ParseProblemFile(ProblemFileText(broken)).name, "two lines");
}

}  // namespace
