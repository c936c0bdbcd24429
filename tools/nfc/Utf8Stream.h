#pragma once
// Checks UTF-8 that arrives in pieces cut anywhere, even inside a character.

#include "text/Utf8.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

class Utf8Stream {
public:
    // The input offset of the first ill-formed sequence, if this piece shows one.
    std::optional<std::size_t> add(std::string_view piece);
    // The offset of a character that the end of the input cuts off, if there is one.
    std::optional<std::size_t> finish() const {
        return carried_ > 0 ? std::optional<std::size_t>(offset_) : std::nullopt;
    }

private:
    char carry_[4] = {};
    std::size_t carried_ = 0;
    std::size_t offset_ = 0;
};
