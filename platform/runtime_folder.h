// Where this user's running programs meet: a folder that is this user's alone. Called on the
// program's one thread; the calls look at the disk (and may make a folder) but never wait.
#pragma once

#include <string>

namespace platform {

// Why `path` is not a folder of this user's alone, or empty when it is one: a real folder (a
// symbolic link is refused, not followed), owned by this user, that nobody else may write into.
// Whoever can write into a folder can put a lock and a socket of their own there first.
std::string WhyNotPrivateFolder(const std::string& path);

// The first of these that is this user's alone: the desktop's runtime folder
// ($XDG_RUNTIME_DIR), then ~/.brassleaf-runtime, then brassleaf-<uid> in the temporary folder
// ($TMPDIR, else /tmp); the last two are made with mode 0700 when missing. A folder that
// someone else made or may write into is passed over and left as it is. Every start of the
// same user in the same setting picks the same folder, so starts find each other there. Empty
// when none is private; `why`, when given, then says what was wrong with each.
std::string GetPrivateRuntimeFolder(std::string* why = nullptr);

}  // namespace platform
