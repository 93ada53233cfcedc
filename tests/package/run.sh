#!/usr/bin/env bash
# Builds the Debian package in a build folder (once: a package newer than
# everything it is made from is used again), checks what it holds, that
# lintian finds it hardened and the desktop's validators accept its entry and
# metadata, installs it (for real when run as root on a machine without it,
# otherwise into a scratch root), runs the installed program (as root too,
# when installed for real: it writes nothing under /usr) under Xvfb, upgrades
# it keeping the administrator's settings, and purges it again.
# Usage: run.sh <build folder>
set -euo pipefail
# VIMBRA_PACKAGE_SCRATCH=1 installs into the scratch root even as root.
build=$(cd "$1" && pwd)
tests=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
chmod 755 "$work" # the ordinary user reaches the scratch root and home through it
here=$tests/e2e # for the end-to-end helpers: X, windows, the about box
source "$here/lib.sh"
installed_for_real=
cleanup() {
  e2e_cleanup
  if [ -n "$installed_for_real" ]; then dpkg --purge vimbra >/dev/null 2>&1 || true; fi
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
started=$SECONDS
for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog cpack appstreamcli desktop-file-validate setpriv man lintian; do
  command -v "$tool" >/dev/null || fail "missing $tool"
done

# The version is the changelog's top entry, as dpkg reads it; the program's
# is its upstream part, as CMake read it from the same file.
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)
upstream=${version%-*}
[ "$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" = "$upstream" ] ||
  fail "the build's version is not the changelog's $upstream: reconfigure $build"
arch=$(dpkg --print-architecture)
out=$build/package
deb=$out/vimbra_${version}_${arch}.deb

# 1. The package, built once.
if [ -f "$deb" ] && [ -z "$(find "$build/app" "$build/icons" "$build/packaging" "$build/CPackConfig.cmake" \
                                 "$source_dir/packaging" "$source_dir/scripts/class-journal-setup" \
                                 ! -path "$build/app/Vimbra.INI" -newer "$deb" -print -quit)" ]; then
  echo "package: $deb (already built)"
else
  rm -f "$out"/vimbra_*.deb
  start=$SECONDS
  (cd "$build" && cpack -G DEB -B "$out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
  [ -f "$deb" ] || { ls "$out"; fail "no $(basename "$deb")"; }
  echo "package: $deb (built in $((SECONDS - start)) s)"
fi

# 2. What it holds: every path with its mode, owned by root.
dpkg-deb -c "$deb" >"$work/contents"
while read -r mode path; do
  line=$(grep -E " \./${path//./\\.}$" "$work/contents" || true)
  [ -n "$line" ] || fail "the package lacks /$path"
  [ "${line%% *}" = "$mode" ] || fail "/$path has mode ${line%% *}, not $mode"
done <<'EOF'
-rwxr-xr-x usr/lib/vimbra/Vimbra
-rw-r--r-- usr/lib/vimbra/Images/LargeRound.bmp
-rw-r--r-- usr/lib/vimbra/Images/SmallRound.bmp
-rw-r--r-- usr/lib/vimbra/Images/Mushka.bmp
-rw-r--r-- usr/lib/vimbra/Images/Planka.bmp
-rw-r--r-- usr/lib/vimbra/Sounds/BAR_01
-rw-r--r-- usr/lib/vimbra/instructions.txt
-rw-r--r-- usr/lib/vimbra/instructions.en.txt
-rw-r--r-- usr/lib/vimbra/translations/vimbra_en.qm
-rwxr-xr-x usr/bin/vimbra
-rwxr-xr-x usr/sbin/vimbra-class-journal-setup
-rw-r--r-- etc/vimbra/Vimbra.INI
-rw-r--r-- usr/share/applications/example.vimbra.Vimbra.desktop
-rw-r--r-- usr/share/metainfo/example.vimbra.Vimbra.metainfo.xml
-rw-r--r-- usr/share/icons/hicolor/32x32/apps/vimbra.png
-rw-r--r-- usr/share/icons/hicolor/48x48/apps/vimbra.png
-rw-r--r-- usr/share/icons/hicolor/64x64/apps/vimbra.png
-rw-r--r-- usr/share/icons/hicolor/128x128/apps/vimbra.png
-rw-r--r-- usr/share/icons/hicolor/scalable/apps/vimbra.svg
-rw-r--r-- usr/share/man/man1/vimbra.1.gz
-rw-r--r-- usr/share/man/ru/man1/vimbra.1.gz
-rw-r--r-- usr/share/man/man8/vimbra-class-journal-setup.8.gz
-rw-r--r-- usr/share/doc/vimbra/copyright
-rw-r--r-- usr/share/doc/vimbra/changelog.Debian.gz
EOF
# The program's translations: each one the build made, and one for every
# translation in the sources.
for ts in "$source_dir"/translations/vimbra_*.ts; do
  [ -e "$ts" ] || continue
  [ -f "$build/app/translations/$(basename "${ts%.ts}").qm" ] || fail "the build has no translation for $ts"
done
for qm in "$build"/app/translations/*.qm; do
  [ -e "$qm" ] || continue
  grep -qE "^-rw-r--r-- .* \./usr/lib/vimbra/translations/$(basename "$qm")$" "$work/contents" ||
    fail "the package lacks the translation $(basename "$qm")"
done
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$work/contents" || fail "files not owned by root"
awk '/^d/ && $1 != "drwxr-xr-x" { print; bad = 1 } END { exit bad }' "$work/contents" || fail "folders not drwxr-xr-x"
grep -v '^d' "$work/contents" |
  grep -vE ' \./(etc/vimbra|usr/(s?bin|lib/vimbra|share/(applications|metainfo|icons/hicolor|man/((ru/)?man1|man8)|doc/vimbra)))/' &&
  fail "files outside the places above"
grep -E '/usr/lib/vimbra/(Vimbra\.INI|vimbra\.png)$' "$work/contents" && fail "settings or icon in the program folder"

# The control fields; Depends holds what the executable links (found by
# dpkg-shlibdeps) and what it only loads at run time.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vimbra ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "architecture $(field Architecture)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Section)" ] || fail "no maintainer or section"
depends=$(field Depends)
echo "Depends: $depends"
for dep in libsdl2-mixer-2.0-0 libqt6sql6-sqlite fonts-liberation qt6-translations-l10n libqt6widgets6 libqt6sql6 libc6; do
  [[ ", $depends," == *", $dep"[\ ,]* ]] || fail "Depends lacks $dep"
done
[ "$(field Recommends)" = qt6-wayland ] || fail "Recommends: '$(field Recommends)', not qt6-wayland"
# The administrator's settings are a configuration file.
[ "$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles)" = /etc/vimbra/Vimbra.INI ] ||
  fail "conffiles: '$(dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./conffiles 2>&1)'"

# lintian, Debian's own checks: its whole report in the log; none of its
# hardening tags (stack protector, _FORTIFY_SOURCE, relro, bindnow, PIE).
echo "lintian:"
lintian --tag-display-limit 0 "$deb" 2>&1 | tee "$work/lintian.log" || true
! grep -E '^[EW]: vimbra.*: hardening-' "$work/lintian.log" || fail "lintian: not hardened"

# 3. The files as the desktop reads them.
root=$work/extract
dpkg-deb -x "$deb" "$root"
entry=$root/usr/share/applications/example.vimbra.Vimbra.desktop
metainfo=$root/usr/share/metainfo/example.vimbra.Vimbra.metainfo.xml
echo "desktop-file-validate:"
desktop-file-validate "$entry" || fail "desktop-file-validate"
echo "appstreamcli validate --no-net:"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 || { cat "$work/tree.log"; fail "appstreamcli validate-tree"; }
while read -r line; do
  grep -qxF "$line" "$entry" || fail "the desktop entry lacks $line"
done <<'EOF'
Exec=/usr/bin/vimbra
Icon=vimbra
Categories=Education;Sports;
StartupWMClass=Vimbra
StartupNotify=true
EOF
release_date=$(date -u -d "@$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Timestamp)" +%F)
/usr/bin/python3 - "$metainfo" "$upstream" "$release_date" <<'PY' || fail "the metadata"
import sys, xml.etree.ElementTree as ET
c = ET.parse(sys.argv[1]).getroot()
lang = "{http://www.w3.org/XML/1998/namespace}lang"
def langs(tag):
    return {e.get(lang, "en") for e in c.iter(tag) if e.text and e.text.strip()}
for tag in ("name", "summary", "p", "caption"):
    assert langs(tag) >= {"en", "ru"}, f"<{tag}> in {langs(tag)}"
assert c.findtext("id") == "example.vimbra.Vimbra"
assert c.findtext("launchable[@type='desktop-id']") == "example.vimbra.Vimbra.desktop"
assert c.findtext("project_license") == "GPL-3.0-or-later"
assert [e.text for e in c.iter("category")] == ["Education", "Sports"]
releases = [(r.get("version"), r.get("date")) for r in c.iter("release")]
assert releases and releases[0] == (sys.argv[2], sys.argv[3]), f"releases {releases}"
assert all(r.find("description/p") is not None for r in c.iter("release")), "a release without a description"
assert c.findtext("provides/binary") == "vimbra"
assert c.findtext("recommends/control") == "pointing"
assert c.find("content_rating[@type='oars-1.1']") is not None
assert c.findtext("screenshots/screenshot/image").startswith("https://")
PY
/usr/bin/python3 "$tests/package/icons.py" "$root/usr/share/icons/hicolor" || fail "the icons"
# The manual pages, English and Russian: no warnings from man, every
# section, the options and the files.
while read -r page sections; do
  zcat "$root/usr/share/man/$page" >"$work/page"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$work/page" 2>"$work/man.log" >"$work/man.txt" || true
  [ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "$page has warnings"; }
  head -n1 "$work/man.txt" | grep -q '^VIMBRA(1) ' || fail "$page is not in section 1: $(head -n1 "$work/man.txt")"
  IFS=, read -ra names <<<"$sections"
  for section in "${names[@]}"; do
    grep -qx "$section" "$work/man.txt" || fail "$page lacks $section"
  done
  for text in --help --version '--check-class-journal \[' '--class-journal-setup \[' /etc/vimbra/Vimbra.INI \
              '~/.config/vimbra/Vimbra.INI' journal.sqlite vimbra-class-journal-setup XDG_CONFIG_HOME PGSERVICE LANG; do
    grep -q -- "$text" "$work/man.txt" || fail "$page does not name $text"
  done
done <<'EOF'
man1/vimbra.1.gz NAME,SYNOPSIS,DESCRIPTION,OPTIONS,FILES,ENVIRONMENT,SEE ALSO
ru/man1/vimbra.1.gz ИМЯ,ОБЗОР,ОПИСАНИЕ,ПАРАМЕТРЫ,ФАЙЛЫ,ОКРУЖЕНИЕ,СМОТРИТЕ ТАКЖЕ
EOF
zcat "$root/usr/share/man/man8/vimbra-class-journal-setup.8.gz" >"$work/page"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$work/page" 2>"$work/man.log" >/dev/null || true
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "the set-up script's page has warnings"; }
# The changelog is the source's, compressed without a name or a time.
cmp <(zcat "$root/usr/share/doc/vimbra/changelog.Debian.gz") "$source_dir/packaging/changelog" ||
  fail "the installed changelog is not packaging/changelog"
[ "$(od -An -tu4 -j4 -N4 "$root/usr/share/doc/vimbra/changelog.Debian.gz" | tr -d ' ')" = 0 ] ||
  fail "changelog.Debian.gz carries a time (gzip without -n)"
# The administrator's settings: the program's defaults, every key on a line
# of its own and nothing after a value (the program reads a value to the end
# of its line); comments on lines of their own.
/usr/bin/python3 - "$root/etc/vimbra/Vimbra.INI" <<'PY' || fail "/etc/vimbra/Vimbra.INI"
import sys
want = {("Options", "PlankaCorrection"): "6", ("Options", "BlackCircleValue"): "3",
        ("Options", "TargetSize"): "0", ("Exercise", "TimeLimit"): "30", ("Journal", "Service"): ""}
got, section = {}, None
for line in open(sys.argv[1], encoding="utf-8").read().splitlines():
    line = line.strip()
    if not line or line[0] in ";#":
        continue
    if line.startswith("["):
        section = line.strip("[]")
        continue
    key, _, value = line.partition("=")
    assert _, f"not a key line: {line}"
    got[(section, key.strip())] = value.strip()
assert got == want, f"{got}"
PY
# The class journal's set-up script calls the installed program.
grep -q 'program=${VIMBRA:-/usr/bin/vimbra}' "$root/usr/sbin/vimbra-class-journal-setup" ||
  fail "the set-up script does not call /usr/bin/vimbra"
sh -n "$root/usr/sbin/vimbra-class-journal-setup" || fail "the set-up script is not valid sh"
copyright=$root/usr/share/doc/vimbra/copyright
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -qx 'License: GPL-3.0-or-later' "$copyright" || fail "the copyright file names no licence"

# 4. Installed: for real when we may and the machine has no Vimbra of its own,
#    otherwise into a scratch root with a dpkg database of its own.
if [ "$(id -u)" = 0 ] && [ -z "${VIMBRA_PACKAGE_SCRATCH:-}" ] &&
   ! dpkg-query -W -f '${Status}\n' vimbra 2>/dev/null | grep -qx 'install ok installed'; then
  target=
  installed_for_real=yes
  echo "installing for real"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; }
else
  target=$work/root
  echo "installing into $target"
  mkdir -p "$target/var/lib/dpkg/updates" "$target/var/lib/dpkg/info"
  touch "$target/var/lib/dpkg/status"
  dpkg() { PATH=$PATH:/usr/sbin:/sbin command dpkg --root="$target" --force-depends --force-not-root --force-script-chrootless "$@"; }
  dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
  [ "$(id -u)" = 0 ] || chmod -R a-w "$target/usr/lib/vimbra" # as a system install is to a user
fi
[ "$(dpkg -s vimbra | sed -n 's/^Status: //p')" = "install ok installed" ] || fail "dpkg does not list vimbra as installed"
sed -n 's|^-[^ ]* [^ ]* *[0-9]* [^ ]* [^ ]* \./|/|p' "$work/contents" >"$work/files"
while read -r f; do [ -e "$target$f" ] || fail "$f was not installed"; done <"$work/files"
# dpkg keeps the administrator's settings as a configuration file.
dpkg-query ${target:+--admindir="$target/var/lib/dpkg"} -W -f='${Conffiles}\n' vimbra >"$work/conffiles"
[ "$(awk 'NF { print $1 }' "$work/conffiles")" = /etc/vimbra/Vimbra.INI ] ||
  fail "dpkg's conffiles: $(cat "$work/conffiles")"
[ "$(awk 'NF { print $2 }' "$work/conffiles")" = "$(md5sum <"$target/etc/vimbra/Vimbra.INI" | cut -d' ' -f1)" ] ||
  fail "the conffile's sum is not the installed file's"

# 5. Options that need no display: the version and the help, printed, with
#    no display to open.
for option in version help; do
  status=0
  env -i PATH=/usr/bin:/bin HOME="$work/nohome" LANG=C.UTF-8 "$target/usr/bin/vimbra" "--$option" \
    >"$work/$option.log" 2>&1 </dev/null || status=$?
  [ "$status" = 0 ] || { cat "$work/$option.log"; fail "vimbra --$option ended with $status"; }
done
grep -qF "$upstream" "$work/version.log" || fail "vimbra --version does not print $upstream"
grep -q -- --check-class-journal "$work/help.log" || fail "vimbra --help does not tell the options"

# 6. The installed program under a private X server, started through the
#    launcher (run_program as user or root, with a home of its own): it comes
#    up, is closed as a window manager would close it, and ends cleanly with
#    its settings in that home's config folder, never in the program folder.
export PYTHONDONTWRITEBYTECODE=1 # (the window helpers' Python writes nothing under /usr either)
start_x
run_program() {
  local who=$1 home=$2 as=()
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  if [ "$who" = user ] && [ "$(id -u)" = 0 ]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown -R 65534:65534 "$home"
  fi
  "${as[@]}" env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" \
    LANG=C.UTF-8 "$target/usr/bin/vimbra" >"$work/out.log" 2>&1 &
  app_pid=$!
  main=$(main_window) || { cat "$work/out.log"; fail "no main window"; }
  sleep 0.5
  xprop -id "$main" WM_CLASS | grep -q '"Vimbra"' || fail "WM_CLASS is not the entry's StartupWMClass: $(xprop -id "$main" WM_CLASS)"
  # One shot at the gun (at 500, 300; double-click on the rear sight).
  before=$(results "$main")
  xdotool mousemove --window "$main" 500 380 click --repeat 2 --delay 60 1
  sleep 0.6
  [ "$before" != "$(results "$main")" ] || fail "the shot left no results"
  close_program "$main"
  # An error box (captioned "Vimbra") instead of the end: the settings could
  # not be written ("Unable to write to ...").
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    if [ -n "$(xdotool search --onlyvisible --name '^Vimbra$' 2>/dev/null || true)" ]; then
      cat "$work/out.log"; fail "an error box at the end: the settings were not written"
    fi
    sleep 0.1
  done
  expect_clean_exit
  settings=$home/.config/vimbra/Vimbra.INI
  [ ! -e "$target/usr/lib/vimbra/Vimbra.INI" ] || fail "settings written into the program folder"
  [ -f "$settings" ] || { find "$home" -ls; fail "no settings in $who's config folder"; }
  grep -qx '\[Options\]' "$settings" || fail "$who's settings file has no [Options]: $(cat "$settings")"
}

# Root, on a system install: nothing under /usr is written (nor is any file
# of the package changed), root's settings go to root's own config folder.
if [ -n "$installed_for_real" ]; then
  touch "$work/marker"
  sleep 1 # (a file written within the marker's second would not be newer)
  run_program root "$work/root-home"
  written=$(find /usr -xdev -newer "$work/marker" ! -type d -print | head -n 20)
  [ -z "$written" ] || fail "running as root wrote under /usr: $written"
  dpkg --verify vimbra >"$work/verify.log" 2>&1 || true
  [ ! -s "$work/verify.log" ] || { cat "$work/verify.log"; fail "dpkg --verify vimbra: files of the package changed"; }
  echo "root: nothing written under /usr; settings in root's ~/.config/vimbra/Vimbra.INI"
fi

# An ordinary user. The administrator's edit of /etc/vimbra/Vimbra.INI is
# the start of a new user's settings (on a system install, whose program
# folder is under /usr: the scratch root's is not).
sed -i 's/^PlankaCorrection=6$/PlankaCorrection=4/' "$target/etc/vimbra/Vimbra.INI"
grep -qx 'PlankaCorrection=4' "$target/etc/vimbra/Vimbra.INI" || fail "no PlankaCorrection=6 to edit"
home=$work/home
run_program user "$home"
[ "$(id -u)" != 0 ] || [ "$(stat -c %u "$settings")" = 65534 ] || fail "the settings file is not the user's"
if [ -n "$installed_for_real" ]; then
  grep -qx 'PlankaCorrection=4' "$settings" ||
    fail "the administrator's PlankaCorrection=4 did not reach a new user: $(grep -i planka "$settings")"
fi
user_settings=$settings
echo "settings: ~/.config/vimbra/Vimbra.INI"

# 7. Upgraded to a later revision of the same files: the administrator's
#    edit stays, with no .dpkg-new or .dpkg-dist beside it.
next=$upstream-$((${version##*-} + 1))
dpkg-deb -R "$deb" "$work/next"
sed -i "s/^Version: .*/Version: $next/" "$work/next/DEBIAN/control"
dpkg-deb --root-owner-group -Zgzip -z1 -b "$work/next" "$work/next.deb" >/dev/null
[ -z "$target" ] || chmod -R u+w "$target/usr/lib/vimbra"
DEBIAN_FRONTEND=noninteractive dpkg -i "$work/next.deb" </dev/null >"$work/upgrade.log" 2>&1 ||
  { cat "$work/upgrade.log"; fail "the upgrade to $next"; }
[ "$(dpkg-query ${target:+--admindir="$target/var/lib/dpkg"} -W -f='${Version}' vimbra)" = "$next" ] || fail "not upgraded to $next"
grep -qx 'PlankaCorrection=4' "$target/etc/vimbra/Vimbra.INI" || fail "the upgrade lost the administrator's edit"
left=$(find "$target/etc/vimbra" -name '*.dpkg-*')
[ -z "$left" ] || fail "the upgrade left $left"
echo "upgraded to $next: /etc/vimbra/Vimbra.INI kept as edited"

# 8. Purged: nothing of the package is left (every path dpkg listed, folders
#    too, but those other packages share), the user's files are.
dpkg -L vimbra >"$work/listed"
dpkg --purge vimbra >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg --purge"; }
installed_for_real=
while read -r f; do
  [ "$f" != /. ] && [ -e "$target$f" ] || continue
  # (a folder another package of the system has too, as /usr/share)
  [ -z "$target" ] && [ -d "$f" ] && dpkg-query -S "$f" >/dev/null 2>&1 && continue
  fail "$f is left after the purge"
done <"$work/listed"
for f in /usr/lib/vimbra /etc/vimbra; do [ ! -e "$target$f" ] || fail "$f is left after the purge"; done
! dpkg -s vimbra >/dev/null 2>&1 || fail "dpkg still lists vimbra"
[ -f "$user_settings" ] || fail "the removal took the user's settings"
echo "package passed in $((SECONDS - started)) s"
