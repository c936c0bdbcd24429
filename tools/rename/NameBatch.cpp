/*
 * Stores the old names of a batch compactly and answers which new names more than one old name
 * would take. add appends a record to the last block only while it fits that block's reserved
 * capacity, and otherwise starts a new block. isShared looks up a name's hash and compares whole
 * names only when two entries share that hash.
 */
#include "tools/rename/NameBatch.h"

#include <algorithm>

namespace {
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
}

void NameBatch::add(std::string_view oldName, bool folder) {
    const std::size_t needed = oldName.size() + 2;
    // A name longer than a block gets a block of its own, reserved to fit it exactly.
    if (blocks_.empty() || blocks_.back().size() + needed > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockSize, needed));
    }
    std::string& block = blocks_.back();
    block += folder ? '\1' : '\0';
    block += oldName;
    block += '\0';
    ++count_;
}

std::uint64_t nameHash(std::string_view name) {
    // FNV-1a, 64 bits.
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

bool SharedTargets::isShared(std::string_view newName) const {
    const std::uint64_t h = nameHash(newName);
    // The table is sorted by hash, then index, so searching with index 0 finds the first entry of
    // this hash; sharing needs a second entry with the same hash.
    const auto first =
        std::lower_bound(hashes_.begin(), hashes_.end(), std::make_pair(h, std::uint64_t{0}));
    if (first == hashes_.end() || first->first != h || first + 1 == hashes_.end() ||
        (first + 1)->first != h)
        return false;
    // Equal hashes: a duplicate only if the name itself is there twice.
    const auto [from, to] = std::equal_range(sameHash_.begin(), sameHash_.end(), newName);
    return to - from > 1;
}
