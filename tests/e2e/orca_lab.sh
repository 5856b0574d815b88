#!/usr/bin/env bash
# The lab heard by Orca (run by orca.sh inside its private session bus; WORK and PROGRAM set, the X
# server, the home and the sound server's address private). Exit 77: something could not start.
set -euo pipefail

work=$WORK
debug=$work/orca.debug
children=()
cleanup() {
  local pid
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.3
  for pid in "${children[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -z "${ORCA_DEBUG_COPY:-}" ] || cp "$debug" "$ORCA_DEBUG_COPY" 2>/dev/null || true
}
trap cleanup EXIT
skip() {
  echo "Orca test skipped: $*"
  exit 77
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# poll SECONDS COMMAND...: true once COMMAND succeeds, polling every 0.1 s.
poll() {
  local seconds=$1 _
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# --- The desktop: a window manager, the sound server with its null sink, the accessibility bus.
openbox --sm-disable >/dev/null 2>&1 &
children+=($!)
cat >"$work/pulse.pa" <<PA
load-module module-native-protocol-unix socket=$work/pulse.socket auth-anonymous=1
load-module module-null-sink sink_name=lab
set-default-sink lab
PA
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes -F "$work/pulse.pa" \
  >"$work/pulse.log" 2>&1 &
children+=($!)
poll 10 pactl info || skip "PulseAudio did not start"
parec -d lab.monitor --format=s16le --rate=44100 --channels=1 --raw >"$work/sound.raw" &
children+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
children+=($!)

# --- Orca, its speech recorded in its debug file. Orca itself, with one change: its debug file is
# written line by line (Orca opens it block-buffered, and the last words would come kilobytes late).
# Orca's own Python, where pyatspi is (not another python3 earlier on the PATH).
orca_program=$(command -v orca)
orca_python=$(sed -n '1s/^#! *//p' "$orca_program")
$orca_python -c '
import builtins, runpy, sys
real_open = builtins.open
def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == sys.argv[-1] and "w" in mode:
        return real_open(file, mode, 1)
    return real_open(file, mode, *args, **kwargs)
builtins.open = open_line_buffered
sys.argv[0] = "orca"
runpy.run_path(sys.argv.pop(1), run_name="__main__")
' "$orca_program" --replace -u "$work/orca-settings" --debug-file "$debug" >"$work/orca.log" 2>&1 &
children+=($!)
poll 30 grep -aq "SPEECH OUTPUT: 'Screen reader on" "$debug" || skip "Orca did not start speaking"
grep -aq "SPEECH DISPATCHER" "$debug" || poll 5 grep -aq "SPEECH DISPATCHER" "$debug" ||
  skip "Orca found no speech-dispatcher"

# --- What Orca says.
said_count() { grep -ac "SPEECH OUTPUT" "$debug" || true; }
# The phrases said after the first `since` ones, one a line, as Orca passed them to speech.
said_since() {
  grep -a "SPEECH OUTPUT" "$debug" | tail -n +$(($1 + 1)) |
    sed -e "s/^.*SPEECH OUTPUT: '//" -e "s/' *{'established.*$//"
}
# hear SINCE SECONDS PATTERN WHAT: Orca says a phrase matching PATTERN (extended regexp, whole
# phrase) within SECONDS.
hear() {
  local since=$1 seconds=$2 pattern=$3 what=$4 _
  for _ in $(seq $((seconds * 10))); do
    said_since "$since" >"$work/said"
    grep -qxE -- "$pattern" "$work/said" && return 0
    sleep 0.1
  done
  fail "Orca did not say $what (/$pattern/); it said: $(paste -sd '|' "$work/said")"
}
# key KEYS...: presses the keys; prints how much had been said before.
step=0
key() {
  step=$(said_count)
  xdotool key --delay 80 "$@"
}
log() { echo "$(date +%T.%N | cut -c1-12) $*"; }

# --- The program, with the cue on, in a directory of its own.
cd "$work/run"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 OBERBECK_CUE_TRACE="$work/cue.log" "$PROGRAM" --sound-cue \
  >"$work/app.log" 2>&1 &
app=$!
children+=("$app")
poll 20 xdotool search --onlyvisible --name 'Kel' || fail "the main window did not appear"
window=$(xdotool search --onlyvisible --name 'Kel' | head -n 1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
hear 0 15 "Пуск push button\\." "the focus on «Пуск» as the window opens"
hear 0 5 "Пуск отпускает груз и запускает секундомер, Стоп останавливает их\\." \
  "what «Пуск» does"
log "opened: the title, «Пуск» and what it does"

# Tab to the row's field r1: heard by name, though empty.
key Tab
hear "$step" 5 "Строка 1\\." "the row's switch"
key Tab
hear "$step" 5 "r1 text\\." "the empty field r1"
xdotool type --delay 80 "0,1"
key Tab
hear "$step" 5 "t, строка 1, измерение 1 read only text\\." "the first result cell"
hear "$step" 5 "Выбрана: сюда записывается результат\\." "that the cell is the one «Да» writes"
key shift+Tab
hear "$step" 5 "r1 text\\." "r1 again"
hear "$step" 5 "0,1( selected)?\\." "r1's value whole"
log "r1: heard by Tab, and its value 0,1 whole"

# The note box's fields by their keys.
key alt+h
hear "$step" 5 "h, проходимый путь, м text\\." "h by Alt+H"
hear "$step" 5 "0,40( selected)?\\." "h's value whole"
key alt+m
hear "$step" 5 "m, масса груза, кг text\\." "m by Alt+M"
hear "$step" 5 "0,050( selected)?\\." "m's value whole"
key alt+r
hear "$step" 5 "r, расстояние привесок, м text\\." "r by Alt+R"
log "h, m, r: heard by Alt+H, Alt+M, Alt+R"

# From r, the last field, Tab comes round to «Пуск». A run, stopped at the tone.
key Tab
hear "$step" 5 "Пуск push button\\." "«Пуск» after the last field"
key space
poll 30 grep -q "^crossing " "$work/cue.log" || fail "no crossing cue within 30 s"
key space
hear "$step" 5 "Записать результат в таблицу\\? dialog Секундомер: [0-9]+,[0-9]{2} секунды\\. Ячейка: строка 1, измерение 1\\." \
  "the question with the reading and the cell"
reading=$(grep -oE "Секундомер: [0-9]+,[0-9]{2}" "$work/said" | head -n 1 | cut -d' ' -f2)
log "stopped at the tone: the question with the reading $reading and the cell"
key space
hear "$step" 5 "Секундомер: $reading секунды label\\." "the stopwatch again after «Да»"
hear "$step" 5 "(notification )?Записано\\. Следующая ячейка: строка 1, измерение 2.*" "the next cell"
log "«Да»: the next cell said"
hear "$step" 20 "Пуск push button\\." "«Пуск» after the return"
! grep -q "Красная черта" "$work/said" || fail "the marker's place was said after a stop near h"
log "the return: «Пуск»"

# An early stop: the reading and where the marker stands.
key space
sleep 1
key space
hear "$step" 5 "Секундомер: [0-9]+,[0-9]{2} секунды label\\." "the reading after an early «Стоп»"
hear "$step" 5 "(notification )?Красная черта груза против отметки [0-9]+,[0-9] см линейки, отметка h — 50,0 см: черта не дошла до h [0-9]+,[0-9] см\\..*" \
  "where the marker stopped"
log "early stop: the marker's place"
hear "$step" 20 "Пуск push button\\." "«Пуск» after the return"

# The save, confirmed.
key shift+F10 Down
hear "$step" 5 "Сохранить результаты измерений в файл.*" "the menu's first command"
key Return
hear "$step" 5 "(notification )?Файл «Результаты измерений\\.html» записан\\.?" "the save"
[ -s "$work/run/Результаты измерений.html" ] || fail "no file was saved"
log "the save: confirmed"

# The cue's item: heard on, turned off (said), heard off.
key shift+F10 Up
hear "$step" 5 "Звуковой сигнал на пути h, включён( checked)?\\.?" "the cue's item on"
key Return
hear "$step" 5 "(notification )?Звуковой сигнал на пути h выключен\\.?" "the cue turned off"
key shift+F10 Up
hear "$step" 5 "Звуковой сигнал на пути h, выключен\\.?" "the cue's item off"
key Escape
log "the cue's item: on, turned off, off"

# Said once: the window's long title, and what «Пуск» does.
titles=$(said_since 0 | grep -c "^\.:Kel:\. Изучение динамики" || true)
((titles == 1)) || fail "the window's title was said $titles times"
descriptions=$(said_since 0 | grep -c "^Пуск отпускает груз" || true)
((descriptions == 1)) || fail "what «Пуск» does was said $descriptions times"

# The cue's tone reached the sound server: its loudest 0,15 s is a tone near 880 Hz.
python3 - "$work/sound.raw" <<'PY' || fail "no cue's tone was recorded from the sound server"
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
rate, span = 44100, 6615  # 0,15 s
best, start = 0.0, 0
for i in range(0, max(len(samples) - span, 0), 441):
    energy = sum(s * s for s in samples[i:i + span:7])
    if energy > best:
        best, start = energy, i
stretch = samples[start:start + span]
crossings = sum(1 for a, b in zip(stretch, stretch[1:]) if (a < 0) != (b < 0))
frequency = crossings / 2 / (span / rate)
peak = max((abs(s) for s in stretch), default=0)
print("sound: %.1f s recorded; its loudest 0,15 s at %.2f s: %.0f Hz, peak %d" %
      (len(samples) / rate, start / rate, frequency, peak))
sys.exit(0 if peak > 5000 and 800 < frequency < 960 else 1)
PY
echo "Orca heard the lab: passed"
