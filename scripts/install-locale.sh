#!/usr/bin/env bash
# Generates the given locale (for example ru_RU.UTF-8) when the machine lacks
# it, with sudo when not run as root: Debian's locales package, the locale's
# line in /etc/locale.gen, locale-gen.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 LOCALE (for example ru_RU.UTF-8)" >&2; exit 2; }
locale=$1
charset=${locale#*.}

# locale -a writes ru_RU.utf8 for ru_RU.UTF-8.
normalised() { tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/'; }
available() { locale -a | normalised | grep -qxF "$(normalised <<<"$locale")"; }
available && exit 0

cd "$(dirname "$0")/.."
bash scripts/install-packages.sh locales
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Generating the locale $locale"
if grep -qE "^# *$locale $charset\$" /etc/locale.gen; then
  "${as_root[@]}" sed -i -E "s/^# *($locale $charset)\$/\\1/" /etc/locale.gen
elif ! grep -qx "$locale $charset" /etc/locale.gen; then
  echo "$locale $charset" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
fi
# Debian's locale-gen reads /etc/locale.gen, Ubuntu's takes the locale; both
# keep the locales the machine has.
"${as_root[@]}" locale-gen --keep-existing "$locale"
available || { echo "error: the locale $locale could not be generated" >&2; exit 1; }
