#pragma once
// Plain POSIX file helpers shared by the program and the tools: no Qt, no GUI.

#include <string_view>

namespace FileIo {

// Writes all of `text` to `fd`, resuming after interruptions and short writes; false with
// errno set when a write fails (ENOSPC when the device takes nothing).
bool writeAll(int fd, std::string_view text);

} // namespace FileIo
