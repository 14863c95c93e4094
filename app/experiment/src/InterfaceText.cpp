/*
 * Hands out interface texts through a single installed translation function, or unchanged while
 * none is set, and fills their numbered places.
 */
#include "experiment/InterfaceText.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace {

// Set once at the window's start, read by every thread that writes a text.
std::atomic<InterfaceTranslation> installed{nullptr};

}  // namespace

std::string InterfaceText(const char* context, const char* text) {
  const InterfaceTranslation translation = installed.load(std::memory_order_acquire);
  return translation == nullptr ? std::string(text) : translation(context, text);
}

std::string WithArguments(const std::string& text, std::initializer_list<std::string> arguments) {
  const std::vector<std::string> given(arguments);
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only one digit is read, so "%10" is %1 followed by "0"; a number without an argument stays
    // as written.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < given.size()) {
        // The argument is not scanned again, so a "%2" inside it stays.
        result += given[index];
        ++i;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

void SetInterfaceTranslation(InterfaceTranslation translation) {
  installed.store(translation, std::memory_order_release);
}
