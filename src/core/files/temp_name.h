#pragma once
// The names a save tries for its temporary file, beside the file it replaces; for the platform's
// half of the save (report_file_<platform>.cpp).

#include <random>
#include <string>
#include <string_view>

namespace oberbeck {

class TempNames {
 public:
  // How many names a save tries before it gives up.
  static constexpr int kAttempts = 100;

  // `path` (UTF-8) is the file to replace; `separators` are the platform's folder separators.
  TempNames(const std::string& path, std::string_view separators);

  // "." + the file's name + "." + six random letters or digits, in the file's folder. The name is
  // cut to 200 bytes, never inside a character, so that the temporary name stays within the usual
  // limit of 255 bytes (or UTF-16 units) whenever the file's own name does.
  std::string Next();

 private:
  std::string prefix_;
  std::mt19937 random_;
};

}  // namespace oberbeck
