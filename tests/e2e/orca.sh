#!/usr/bin/env bash
# A blind student's lab, heard by Orca itself: Orca on a private X server (with openbox for the
# windows' focus), a private session bus and accessibility bus, its speech taken from its debug
# file (the "SPEECH OUTPUT" lines), the program's sound from a private PulseAudio server with a null
# sink. xdotool presses the keys a student presses; the checks are on Orca's words.
#
#   orca.sh <path to the oberbeck program>
#
# Skipped, with one line, where Orca, the speech server, the sound server or AT-SPI cannot start.
set -euo pipefail

program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
skip() {
  echo "Orca test skipped: $*"
  exit 77
}

for tool in orca speech-dispatcher pulseaudio parec pactl openbox dbus-run-session xdotool; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"

source "$root/tools/private-x.sh"
start_private_x || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

# Everything of the session private: its home, settings, runtime directory.
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER=unix:$work/pulse.socket
# The program's ALSA output goes to the sound server.
printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$work/alsa.conf"
export ALSA_CONFIG_PATH=$work/alsa.conf

WORK=$work PROGRAM=$program dbus-run-session -- bash "$here/orca_lab.sh" || {
  rc=$?
  ((rc == 77)) || {
    echo "--- Orca's speech:"
    grep -a "SPEECH OUTPUT" "$work/orca.debug" 2>/dev/null | sed 's/^/  /' || true
    tail -n 20 "$work/app.log" "$work/pulse.log" 2>/dev/null || true
  } >&2
  exit "$rc"
}
