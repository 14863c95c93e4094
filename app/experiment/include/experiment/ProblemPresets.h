#pragma once

// The problems shipped with the program, each with the point it makes: the
// exercise, a stiff system, an oscillator and a nonlinear system whose orbits
// wind onto a circle. Each has its exact solution, an explanation (Russian,
// the interface's source language, marked for translation under the context
// "Problems": the window shows InterfaceText("Problems", explanation)) and a
// number of steps that shows its point.

#include <array>
#include <memory>
#include <string_view>

#include "experiment/InterfaceText.h"
#include "experiment/Problem.h"

struct ProblemPreset {
  const char* key;   // the NAME of --problem and --list-problems: exercise, stiff, ...
  const char* name;  // its title, Russian, marked for translation; the ProblemText's name
  const char* f;
  const char* g;
  const char* t0;
  const char* t1;
  const char* y0;
  const char* z0;
  const char* exactY;
  const char* exactZ;
  const char* explanation;  // one paragraph, Russian, marked for translation
  int defaultN;             // the N that shows its point

  // The fields as a ProblemText (name = the untranslated title).
  ProblemText Text() const;
};

extern const std::array<ProblemPreset, 4> kProblemPresets;

// The preset of that key; null for none.
const ProblemPreset* FindProblemPreset(std::string_view key);

// The preset's problem: the exercise itself (SharedExerciseProblem) for the
// preset `exercise`, ReadProblem(preset.Text()) for the others.
std::shared_ptr<const Problem> PresetProblem(const ProblemPreset& preset);
