#!/usr/bin/env python3
"""What a screen reader hears from the program, recorded over AT-SPI (run by accessibility.sh on a
private X server and session bus).

A blind student's run, by the keyboard alone, with the sound cue on: Space on «Пуск», the run, a
late Space on «Стоп». Checked:
  - the cue's call comes at the tick where the bench's offer rule starts to hold (the trace of the
    sound calls: the path before that tick is short of h - 0,05 m, after it within);
  - after «Стоп» the focus goes to the stopwatch, whose name carries the reading, and after the
    return back to «Пуск», never through «Строка 1»;
  - roles and states: the windows are frames, the result cells and the stopwatch read-only and not
    editable, the rows of the processing tables named.

    accessibility.py PROGRAM WORKDIR
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM, WORK = sys.argv[1], sys.argv[2]
TRACE = os.path.join(WORK, "cue.log")
APP_NAME = "Лабораторная работа №1.3"
events = []  # (time, type, role, name)
children = []


def fail(message):
    print("FAIL: " + message)
    for e in events[-40:]:
        print("  event %.3f %s [%s] %s" % e)
    sys.exit(1)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.005)


def wait_for(condition, timeout, what):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump(0.05)
        result = condition()
        if result:
            return result
    fail("timed out waiting for " + what)


def record(event):
    try:
        role, name = event.source.getRoleName(), event.source.name
    except Exception:  # the object went away meanwhile
        role, name = "?", "?"
    if event.type.startswith("object:state-changed:focused") and not event.detail1:
        return  # focus lost: the gain elsewhere is what a screen reader speaks
    events.append((time.monotonic(), event.type, role, name))


def states(accessible):
    state_set = accessible.getState()
    return {pyatspi.stateToString(s) for s in state_set.getStates()}


def launch(*arguments):
    process = subprocess.Popen([PROGRAM, *arguments], stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(WORK, "app.log"), "a"))
    children.append(process)
    return process


def application_of(process):
    def found():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == process.pid and app.childCount:
                    return app
            except Exception:
                pass
        return None
    return wait_for(found, 20, "the program on the accessibility bus")


def find(root, role, name=None, pattern=None):
    def matches(a):
        if a is None or a.getRoleName() != role:
            return False
        if name is not None:
            return a.name == name
        return pattern is None or re.fullmatch(pattern, a.name) is not None
    found = pyatspi.findDescendant(root, matches)
    if found is None:
        fail("no %s named %s" % (role, name if name is not None else pattern))
    return found


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def focus_events(since):
    return [e for e in events if e[0] >= since and e[1].startswith("object:state-changed:focused")]


def student_run():
    bench = launch("--sound-cue")
    app = application_of(bench)
    frame = wait_for(lambda: next((c for c in app if c is not None and c.getRoleName() == "frame"),
                                  None), 10, "the main window")
    if "Kel" not in frame.name:
        fail("the main window's frame is %r" % frame.name)
    button = find(frame, "push button", "Пуск")
    stopwatch = find(frame, "label", pattern=r"Секундомер: \d+,\d\d секунды")
    # Roles and states of the bench.
    cell = find(frame, "text", "t, строка 1, измерение 1")
    if "read only" not in states(cell) or "editable" in states(cell):
        fail("a result cell's states are %s" % sorted(states(cell)))
    field = find(frame, "text", "r1")
    if "editable" not in states(field):
        fail("the row's field is not editable: %s" % sorted(states(field)))
    if not {"focusable", "read only"} <= states(stopwatch):
        fail("the stopwatch's states are %s" % sorted(states(stopwatch)))
    # The row: r = 0,02 m, m = 0,050 kg and h = 0,40 m as the note box has them.
    field.queryEditableText().setTextContents("0,02")
    wait_for(lambda: field.queryText().getText(0, -1) == "0,02", 5, "r1 typed")

    # The keyboard focus is on «Пуск» as the window opens: Space starts.
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Kel",
                    "windowfocus", "--sync"], check=True, stdout=subprocess.DEVNULL)
    wait_for(lambda: "focused" in states(button), 5, "the focus on «Пуск»")
    key("space")
    wait_for(lambda: button.name == "Стоп", 5, "the run to start")
    crossing = wait_for(lambda: [l for l in open(TRACE, encoding="utf-8") if
                                 l.startswith("crossing ")] if os.path.exists(TRACE) else None,
                        30, "the crossing's cue")
    pump(1.2)  # past h + 0,05 m: a late stop, which offers no dialog
    stopped_at = time.monotonic()
    key("space")
    wait_for(lambda: button.name == "Пуск", 5, "the stop")
    reading = re.fullmatch(r"Секундомер: (\d+,\d\d) секунды", stopwatch.name)
    if reading is None:
        fail("the stopwatch's name after the stop is %r" % stopwatch.name)

    # Focus after the stop: the stopwatch with the reading in its name, straight from the button.
    first = wait_for(lambda: focus_events(stopped_at), 5, "a focus event after the stop")[0]
    if first[2:] != ("label", stopwatch.name):
        fail("after the stop the focus went to %s %r" % (first[2], first[3]))
    # The hold and the return, then the focus back on «Пуск».
    wait_for(lambda: any(e[2:] == ("push button", "Пуск") for e in focus_events(stopped_at)), 20,
             "the focus back on «Пуск»")
    spoken = [e[2:] for e in focus_events(stopped_at)]
    if spoken != [("label", first[3]), ("push button", "Пуск")]:
        fail("focus after the stop: %s" % spoken)

    # The cue: one call at the crossing, where the rule starts to hold (h = 0,40: at 0,35 m).
    lines = open(TRACE, encoding="utf-8").read().splitlines()
    crossings = [l for l in lines if l.startswith("crossing ")]
    if len(crossings) != 1:
        fail("crossing cues: %s" % crossings)
    values = dict(part.split("=", 1) for part in crossings[0].split()[1:])
    path, before = float(values["path"]), float(values["before"])
    if not (before < 0.35 <= path < 0.36):
        fail("the crossing's cue at path %s (before %s)" % (path, before))
    if values["played"] != "1":
        fail("the sound function refused the cue: %s" % crossings[0])
    steps = [l for l in lines if l.startswith("step ")]
    if len(steps) > 3 or lines.index(crossings[0]) < len(steps):
        fail("the steps: %s" % lines)
    print("crossing cue at %s s, path %.4f m, %s µs after the tick's start; reading %s s" %
          (values["clock"], path, values["delay_us"], reading.group(1)))
    bench.terminate()
    bench.wait(10)


def processing_windows():
    report = launch("--results", "a.html")
    app = application_of(report)
    frame = wait_for(lambda: next((c for c in app if c is not None and
                                   c.getRoleName() == "frame"), None), 10,
                     "the processing window as a frame: %s" %
                     [(c.getRoleName(), c.name) for c in app if c is not None])
    rows = find(frame, "table", "Обработанные строки")
    table = rows.queryTable()
    if table.getRowHeader(0) is None or table.getRowHeader(0).name != "Таблица 1, строка 1":
        fail("row 1.1's header: %r" % (table.getRowHeader(0) and table.getRowHeader(0).name))
    fits = find(frame, "table", "Прямые по точкам")
    names = [fits.queryTable().getRowHeader(i).name for i in range(4)]
    if "" in names:
        fail("the fits' row headers: %s" % names)
    cell = fits.queryTable().getAccessibleAt(0, 1)
    if "editable" in states(cell):
        fail("a processing cell's states are %s" % sorted(states(cell)))
    report.terminate()
    report.wait(10)

    group = launch("--results", "a.html", "b.html")
    app = application_of(group)
    wait_for(lambda: next((c for c in app if c is not None and c.getRoleName() == "frame"), None),
             10, "the group window as a frame")
    group.terminate()
    group.wait(10)


def main():
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        print("accessibility test skipped: the AT-SPI registry does not answer (%s)" % error)
        sys.exit(77)
    pyatspi.Registry.registerEventListener(record, "object:state-changed:focused",
                                           "object:property-change:accessible-name")
    try:
        student_run()
        processing_windows()
    finally:
        for process in children:
            if process.poll() is None:
                process.kill()
    print("accessibility: passed")


main()
