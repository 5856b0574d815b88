#!/usr/bin/env bash
# What a screen reader gets from the program, on a private X server and a private accessibility
# bus (AT-SPI): a whole run with the sound cue on, driven by the keyboard as a blind student drives
# it, and the processing and group windows. accessibility.py records and checks the events.
#
#   accessibility.sh <path to the oberbeck program>
#
# Skipped, with one line, where AT-SPI cannot start (no bus launcher, no pyatspi, no session bus).
set -euo pipefail

program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
skip() {
  echo "accessibility test skipped: $*"
  exit 77
}

[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
# Debian's Python, where python3-pyatspi installs (not another python3 earlier on the PATH).
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"

source "$root/tools/private-x.sh"
start_private_x || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

# The sound goes to ALSA's null device: the cue's calls are made and traced, and nothing is heard.
printf 'pcm.default { type null }\n' >"$work/alsa.conf"
mkdir -p "$work/config" "$work/run"
cp "$root/tests/core/report/golden/filled.html" "$work/run/a.html"
cp "$root/tests/core/report/golden/filled.html" "$work/run/b.html"

cd "$work/run"
# A session bus of its own, on which the accessibility bus is started on demand; Qt's bridge is on
# whether or not a screen reader has asked for it.
ALSA_CONFIG_PATH="$work/alsa.conf" XDG_CONFIG_HOME="$work/config" \
  OBERBECK_CUE_TRACE="$work/cue.log" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  NO_AT_BRIDGE=1 GTK_A11Y=none \
  dbus-run-session -- "$python" "$here/accessibility.py" "$program" "$work" 2>"$work/stderr.log" ||
  {
    rc=$?
    # The buses' and the program's own messages, for a failure.
    ((rc == 77)) || cat "$work/stderr.log" "$work/app.log" >&2 2>/dev/null || true
    exit "$rc"
  }
