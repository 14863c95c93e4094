/*
 * Keeps numbers in the locale that was Qt's default before a TextsLocale replaced it for Qt's
 * texts. While none lives, the current default serves.
 */
#include "window/common/UserLocale.h"

#include <optional>
#include <stdexcept>

namespace {

// The default locale a TextsLocale replaced, while it lives.
std::optional<QLocale>& ReplacedDefault() {
  static std::optional<QLocale> replaced;
  return replaced;
}

}  // namespace

QLocale NumbersLocale() {
  QLocale numbers = ReplacedDefault().value_or(QLocale());
  // Digits stay ungrouped: ten thousand is written 10000 in a locale that would separate its
  // thousands.
  numbers.setNumberOptions(QLocale::OmitGroupSeparator);
  return numbers;
}

std::string LocaleDecimalSeparator() { return NumbersLocale().decimalPoint().toStdString(); }

TextsLocale::TextsLocale(const QLocale& texts) {
  if (ReplacedDefault()) throw std::logic_error("a second locale of Qt's own texts");
  ReplacedDefault() = replaced_;
  QLocale::setDefault(texts);
}

TextsLocale::~TextsLocale() {
  QLocale::setDefault(replaced_);
  ReplacedDefault().reset();
}
