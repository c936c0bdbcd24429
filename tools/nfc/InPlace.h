#pragma once
// tovalin-nfc --in-place: each file converted where it is. The converted text is written to a
// new file beside it, synced, given the file's mode and owner, and renamed over it, so that
// the file holds either its old text or its new one, never a part. A file that would not
// change is left untouched; symbolic links, files that are not regular and files the user
// may not write are refused with a message.

#include "tools/nfc/Filter.h"

#include <cstdio>
#include <string>
#include <vector>

// Returns the exit status: 0 when every file is done, 2 when one was refused or failed (the
// others are still converted).
int convertInPlace(const FilterOptions& options, const std::vector<std::string>& paths,
                   std::FILE* errors);
