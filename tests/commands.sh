#!/usr/bin/env bash
# The options that print and end: without a display (no DISPLAY, no
# WAYLAND_DISPLAY, no platform chosen) they answer and exit 0, in the
# language of the locale.
#   commands.sh <program folder> <version>
set -euo pipefail
app=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# run <locale> <option>: the program's output; fails the test on a non-zero exit.
run() {
  local out status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
            LANG="$1" HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
            timeout 20 "$app/Vimbra" "$2" 2>"$work/stderr") || status=$?
  [ "$status" = 0 ] || { cat "$work/stderr"; fail "vimbra $2 under LANG=$1 exited $status"; }
  printf '%s\n' "$out"
}

# locale | option | a line the output holds
while IFS='|' read -r locale option expected; do
  out=$(run "$locale" "$option")
  grep -qF -- "$expected" <<<"$out" || { printf '%s\n' "$out"; fail "vimbra $option under LANG=$locale lacks '$expected'"; }
done <<EOF2
C|--version|Vimbra $version
en_GB.UTF-8|--version|Vimbra $version
C.UTF-8|--help|Использование: vimbra [ПАРАМЕТР]
ru_RU.UTF-8|-h|--check-class-journal [СЛУЖБА]
C|--help|Настройки: $app/Vimbra.INI
ru_RU.UTF-8|--help|Журнал: $work/data/vimbra/journal.sqlite
en_GB.UTF-8|--help|Usage: vimbra [OPTION]
en_US.UTF-8|--help|--class-journal-setup [SERVICE]
EOF2
[ "$(run C --version | wc -l)" = 1 ] || fail "--version prints more than one line"
# Nothing was written: printing is all these options do.
[ ! -e "$work/config" ] && [ ! -e "$work/data" ] || fail "an option wrote a file: $(find "$work" -type f)"
echo "commands: --help and --version answer without a display"
