#pragma once

#include <string_view>

// Writes all of `text` to `fd`, resuming after interruptions and short writes; false with
// errno set when a write fails (ENOSPC when the device takes nothing).
bool writeAll(int fd, std::string_view text);
