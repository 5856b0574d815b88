#pragma once
// One number for everything a run computes, to compare builds on other processors and compilers
// bit for bit: a run is started with the typed texts through the admission, ticked with the run
// control's own tick, painted as the window paints it, stopped, held and returned to rest, and a
// 64-bit FNV-1a hash takes in, in this order:
//   the admission: whether it let the run start, its messages, the stored r, m, I and eps;
//   each tick: ClockTime and LoadPath (their bits), the stopwatch's text, the sound cue, the load's
//     position, and whether a stop at that tick would offer the reading;
//   each painting (during the fall and the return): the cross's 32 points (PX, PY, their bits),
//     the weights' screen corners, the load's drawn position;
//   the stop: whether it offered the reading; and at the end the picture's pixels.
// Values go in as little-endian bytes, texts with their length first, so the hash of a run does not
// depend on the byte order or the layout of the machine that computes it.

#include <cstdint>
#include <span>
#include <string>

namespace oberbeck {

// A row's typed texts: r, m and h as in the fields, the row 1..10 whose switch is on (table 1 takes
// r from the row and m from the common field, table 2 the other way round).
struct DigestCase {
  int row;
  const char* r;
  const char* m;
  const char* h;
};

// What a run computed, in one number.
struct RunDigest {
  int ticks = 0;      // run ticks, the start's first included (0: the admission refused)
  int paintings = 0;  // paintings of the scene, during the fall and the return
  std::uint64_t digest = 0;
};

// The table the reference digests are kept for (run_digests.inc).
std::span<const DigestCase> DigestCases();

// The run of one case: ticked until the path has passed 0,6 m, where no h of the admitted range
// can be offered any more, or for 3000 ticks (30 s) when the load falls slower.
RunDigest DigestOfRun(const DigestCase& c);

// The line of run_digests.inc for a case and its run: an initialiser of ReferenceRun.
std::string ReferenceLine(const DigestCase& c, const RunDigest& run);

// The hash of all the lines' digests, in the table's order: one number for the whole table.
std::uint64_t CombinedDigest(std::span<const RunDigest> runs);

}  // namespace oberbeck
