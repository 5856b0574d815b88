#pragma once
// Saving what the processing writes (the CSV, the page of tables and plots; from the window and
// from the command line), all or nothing as the report is saved (SaveFileAtomically), with the
// reason for a failure in Russian and never the system's own English text:
//  - a symbolic link is followed: its target is replaced, and the link stays;
//  - an existing path that is not a regular file (a folder, a device, a FIFO) is refused;
//  - the report the results come from is refused, under any of its names;
//  - a read-only file is refused, as the report's save refuses it.
// A refused or failed save leaves every file as it was.

#include <string>
#include <string_view>
#include <vector>

namespace oberbeck::results {

// Writes `bytes` to `path` (UTF-8); `input` is the report the results were read from, or empty.
// Returns an empty string on success, otherwise the reason ("файл только для чтения").
std::string SaveOutputFile(const std::string& path, std::string_view bytes,
                           const std::string& input = {});

// The same for results read from several reports: OUT may be none of `inputs` («это один из
// отчётов, из которых взяты отсчёты»; with one input, as above).
std::string SaveOutputFile(const std::string& path, std::string_view bytes,
                           const std::vector<std::string>& inputs);

// The message for a file not saved: «Файл «<name>» не сохранён: <reason>.»
std::string NotSavedMessage(const std::string& name, const std::string& reason);

}  // namespace oberbeck::results
