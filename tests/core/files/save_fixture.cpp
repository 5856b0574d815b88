/*
 * Tries one save in a directory and boils the result down to a single line of text that a test can
 * compare. AttemptSave first notes the target's bytes, the directory's entry names and the
 * descriptor count, runs the save between two optional hooks, then takes the same three readings
 * again and records whether they agree. Describe turns that record into text, and FailedCleanly
 * builds the text expected of a failure through the same function, so the two cannot drift apart
 * in wording.
 */
#include "save_fixture.h"

// The portable half of the save tests' helpers; save_fixture_posix.cpp and save_fixture_windows.cpp
// hold the platform's.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "files/report_file.h"
#include "numbers/errors.h"
#include "report/report.h"

namespace oberbeck::test {

std::string ScratchDir::report() const {
  return path_ + "/" + kReportFileName;
}

std::filesystem::path FsPath(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// An empty file gives an empty string, not nullopt, so a caller can tell it from a missing one.
std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(FsPath(path), error)) return std::nullopt;
  std::ifstream in(FsPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << path;
}

// An error ends the walk without throwing, so a directory that cannot be opened gives an empty
// set.
std::set<std::string> DirEntries(const std::string& dir) {
  std::set<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(FsPath(dir), error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::u8string name = it->path().filename().u8string();
    names.emplace(name.begin(), name.end());
  }
  return names;
}

std::string SaveOutcome::Describe() const {
  std::ostringstream out;
  out << "code " << code << " '" << message << "'"
      << (reportAsBefore ? ", report as before" : ", report changed")
      << (onlyReportLeft ? "" : ", stray files left")
      << (descriptorsClosed ? "" : ", descriptor left open");
  return out.str();
}

std::string FailedCleanly(int code, const std::string& message) {
  SaveOutcome expected;
  expected.code = code;
  expected.message = message;
  expected.reportAsBefore = true;
  expected.onlyReportLeft = true;
  expected.descriptorsClosed = true;
  return expected.Describe();
}

SaveOutcome AttemptSave(const std::string& dir, std::string_view bytes, const std::string& name,
                        const SaveHooks& hooks) {
  const std::string fileName = name.empty() ? std::string(kReportFileName) : name;
  const std::string report = dir + "/" + fileName;
  const std::optional<std::string> before = ReadFile(report);
  std::set<std::string> entries = DirEntries(dir);
  // Counted before `during` runs, so whatever the hooks open must be closed again by the end of
  // `after`, or the save gets the blame.
  const int descriptors = OpenDescriptors();

  SaveOutcome outcome;
  if (hooks.during) hooks.during();
  // Only EInOutError is recorded; any other exception leaves at once and skips `after`.
  std::exception_ptr failure;
  try {
    SaveFileAtomically(report, bytes);
  } catch (const EInOutError&) {
    failure = std::current_exception();
  }
  // Descriptors the case used up are given back before the error is looked at: the undefined
  // behaviour sanitizer's check of the exception's type needs one.
  if (hooks.after) hooks.after();
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const EInOutError& e) {
      outcome.code = e.errorCode();
      outcome.message = e.what();
    }
  }
  // Two nullopts compare equal, so a report absent both before and after counts as unchanged.
  outcome.reportAsBefore = ReadFile(report) == before;
  // With the name in both sets only other files can make them differ: {a} before and {a, report,
  // tmp} after differ by tmp alone.
  entries.insert(fileName);
  std::set<std::string> after = DirEntries(dir);
  after.insert(fileName);  // absent when there was none and the save failed
  outcome.onlyReportLeft = after == entries;
  outcome.descriptorsClosed = OpenDescriptors() == descriptors;
  return outcome;
}

}  // namespace oberbeck::test
