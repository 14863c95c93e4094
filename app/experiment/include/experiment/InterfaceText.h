#pragma once

// The texts of the interface that this layer writes (the curves' titles, the
// error captions, the views' tables, the lab report) are Russian, the
// interface's source language. The window shows them in its own language: it
// installs a translation here at start, before any text is made. Report mode
// installs none, so that what it prints never depends on the interface.
//
// lupdate finds the texts by these two names (the window's CMakeLists.txt
// gives it them as aliases of translate and QT_TRANSLATE_NOOP), so their
// context and text are string literals.

#include <initializer_list>
#include <string>

// A text of the interface under its `context`, as the interface shows it;
// the text itself while no translation is installed. UTF-8.
std::string InterfaceText(const char* context, const char* text);

// Marks a text of a table of texts for lupdate; InterfaceText translates it
// where it is shown.
#define INTERFACE_TEXT_NOOP(context, text) text

// `text` with %1, %2, … (up to %9) replaced by `arguments` in their order,
// so that a translation may place the numbers where its language puts them.
std::string WithArguments(const std::string& text, std::initializer_list<std::string> arguments);

// Translates (context, text) to UTF-8; null for the texts as written.
using InterfaceTranslation = std::string (*)(const char* context, const char* text);
void SetInterfaceTranslation(InterfaceTranslation translation);
