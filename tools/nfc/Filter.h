#pragma once
// The whole filter behind the command line: checks every input, then writes its normalized
// form (or, with `check`, reports what remains). Returns the exit status.

#include "tools/nfc/FilterSizes.h"

#include <cstdio>
#include <string>
#include <vector>

struct FilterOptions {
    std::string form; // a name of UnicodeNormalization::kNormalForms; empty: protected NFC
    bool check = false;
    bool cjkSvs = false; // compatibility ideographs as variation sequences (protected NFC only)
    std::size_t maxFindings = 20; // lines of the --check report per file; 0 for no limit
    FilterSizes sizes;
};

// Writes the text to `outputFd`, the report of --check to `report`, messages to `errors`.
int runFilter(const FilterOptions& options, const std::vector<std::string>& paths, int outputFd,
              std::FILE* report, std::FILE* errors);
