#pragma once

// Room common/: what every room uses: the locale, saving files, message boxes, settings, fit.

#include <QLocale>
#include <string>

// The user's locale, by whose rules the window reads and writes every number
// in either language of its interface: the default QLocale, or while a
// TextsLocale lives the default that it replaced. No group separator.
QLocale NumbersLocale();

// The decimal separator of NumbersLocale, with which every number is read and
// written.
std::string LocaleDecimalSeparator();

// While it lives, Qt's default locale is `texts`, which those of Qt's own
// texts follow that no translation holds (the type names of the files in a
// file dialog; AskSaveFileName writes their sizes and dates by it too), and
// numbers keep the default it replaced
// (NumbersLocale). The program makes one at start, before any widget, for
// the interface's language; one at a time.
class TextsLocale {
 public:
  explicit TextsLocale(const QLocale& texts);
  ~TextsLocale();
  TextsLocale(const TextsLocale&) = delete;
  TextsLocale& operator=(const TextsLocale&) = delete;

 private:
  QLocale replaced_;  // the default when it was made
};
