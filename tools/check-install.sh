#!/usr/bin/env bash
# Checks what an instructor installs: `cmake --install` into a scratch prefix puts the program, the
# desktop entry, the icons and the AppStream metainfo in their places, both validators accept them,
# and the Debian package declares its dependencies and starts, with its processing window, from its
# own files.
#   check-install.sh <build directory>
set -euo pipefail
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/oberbeck \
         share/applications/ru.physlab.Oberbeck.desktop \
         share/metainfo/ru.physlab.Oberbeck.metainfo.xml \
         share/icons/hicolor/32x32/apps/ru.physlab.Oberbeck.png \
         share/icons/hicolor/64x64/apps/ru.physlab.Oberbeck.png \
         share/icons/hicolor/128x128/apps/ru.physlab.Oberbeck.png \
         share/icons/hicolor/256x256/apps/ru.physlab.Oberbeck.png; do
  [ -s "$prefix/$f" ] || fail "cmake --install did not put $f"
done
for size in 32 64 128 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/ru.physlab.Oberbeck.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done
# Hints fail too: the validator reports them but exits with 0.
desktop=$prefix/share/applications/ru.physlab.Oberbeck.desktop
validation=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate rejects the entry: $validation"
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/ru.physlab.Oberbeck.metainfo.xml" >/dev/null ||
  fail "appstreamcli rejects the metainfo"

(cd "$build" && cpack -G DEB -B "$scratch/deb" >/dev/null)
deb=$(ls "$scratch"/deb/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# libqt6charts6 and libqt6svg6 (the processing window's plots and their SVG) and libasound2 (the
# run's sound cue) come from shlibdeps.
for d in libqt6widgets6 libqt6charts6 libqt6svg6 libasound2 qt6-qpa-plugins fonts-liberation \
  qt6-translations-l10n; do
  grep -q "$d" <<<"$depends" || fail "the package does not depend on $d (Depends: $depends)"
done
dpkg-deb -x "$deb" "$scratch/root"
[ -x "$scratch/root/usr/bin/oberbeck" ] || fail "the package has no /usr/bin/oberbeck"
# The instructors' CSV from the packaged program, without any display.
(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
  "$scratch/root/usr/bin/oberbeck" --results "$root/tests/core/report/golden/filled.html" \
  --csv "$scratch/out.csv") || fail "the packaged program did not write the CSV"
head -c 3 "$scratch/out.csv" | cmp -s - <(printf '\xef\xbb\xbf') || fail "the CSV has no byte-order mark"
# The packaged program starts and keeps running until it is stopped.
set +e
QT_QPA_PLATFORM=offscreen timeout 3 "$scratch/root/usr/bin/oberbeck" >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 124 ] || fail "the packaged program exited with $rc instead of running"
# Its processing window opens and stays open until it is stopped.
set +e
(cd "$scratch" && QT_QPA_PLATFORM=offscreen timeout 3 "$scratch/root/usr/bin/oberbeck" \
  --results "$root/tests/core/report/golden/filled.html" >/dev/null 2>"$scratch/results.err")
rc=$?
set -e
[ "$rc" -eq 124 ] || fail "the packaged processing window exited with $rc: $(cat "$scratch/results.err")"
echo "install check: files, validators and package passed"
