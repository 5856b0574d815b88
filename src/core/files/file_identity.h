#pragma once
// Which file a name opens, to tell one file given under two names: hard links share no path, only
// the file itself (its device and inode; on Windows its volume and file index).

#include <optional>
#include <string>

namespace oberbeck {

// The identity of the file that `path` (UTF-8) names, as a text that two names of one file share
// and no other file has; nothing when the file cannot be asked (missing, no access).
std::optional<std::string> FileIdentityOf(const std::string& path);

}  // namespace oberbeck
