#pragma once
// Deterministic benchmark texts: the same kind and size always give the same bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace BenchTexts {

struct Kind {
    std::string_view name;
    std::string_view description;
};

// ascii, ja_nfc, ja_nfd, ko_nfd, fr_de_nfd, vi_nfd, ja_mixed_p0, ja_mixed_p10, ja_mixed_p100,
// ja_mixed_p1120.
const std::vector<Kind>& kinds();

// A text of the kind, at most `bytes` long and cut at a code-point boundary (at most three
// bytes short). Throws std::invalid_argument for an unknown kind.
std::string make(std::string_view kind, std::size_t bytes);

// "1KiB", "64KiB", "1MiB", "16MiB" and the like.
std::string sizeName(std::size_t bytes);

// Parses "1K", "64KiB", "16M", "1G", "4096".
std::size_t parseSize(std::string_view text);

} // namespace BenchTexts
