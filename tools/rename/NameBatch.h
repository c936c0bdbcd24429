#pragma once
// The names of one folder that change, kept compactly until the folder has been read to the
// end: the old names only, packed into blocks of 1 MiB (a flat folder of a million changing
// names of 20 bytes holds about 21 MiB), the new names worked out again when they are needed.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class NameBatch {
public:
    // A name and whether it is a folder.
    void add(std::string_view oldName, bool folder);
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    // Calls f(oldName, folder) for each name, in the order they were added.
    template <typename F> void forEach(F&& f) const {
        for (const std::string& block : blocks_)
            for (std::size_t i = 0; i < block.size();) {
                const bool folder = block[i] != 0;
                const std::string_view name(block.data() + i + 1);
                f(name, folder);
                i += name.size() + 2;
            }
    }

private:
    std::vector<std::string> blocks_; // each entry: a folder flag byte, the name, a NUL
    std::size_t count_ = 0;
};

// Which new names more than one old name of a folder would take: a sorted table of the new
// names' hashes, 16 bytes a name, built once the folder is read.
class SharedTargets {
public:
    // `each` calls its argument with each new name, in the batch's order, twice at most.
    template <typename EachNewName> explicit SharedTargets(std::size_t count, EachNewName each);

    // Whether more than one name of the batch becomes `newName`.
    bool isShared(std::string_view newName) const;

private:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> hashes_; // hash, index; sorted
    std::vector<std::string> sameHash_; // the new names whose hashes are equal; sorted
};

std::uint64_t nameHash(std::string_view name);

template <typename EachNewName> SharedTargets::SharedTargets(std::size_t count, EachNewName each) {
    hashes_.reserve(count);
    std::uint64_t index = 0;
    each([&](std::string_view newName) { hashes_.emplace_back(nameHash(newName), index++); });
    std::sort(hashes_.begin(), hashes_.end());
    // Only names whose hashes are equal are kept whole, to tell a true duplicate from a
    // collision of hashes.
    std::vector<std::uint64_t> wanted;
    for (std::size_t i = 0; i + 1 < hashes_.size(); ++i)
        if (hashes_[i].first == hashes_[i + 1].first) {
            if (wanted.empty() || wanted.back() != hashes_[i].second)
                wanted.push_back(hashes_[i].second);
            wanted.push_back(hashes_[i + 1].second);
        }
    if (wanted.empty())
        return;
    std::sort(wanted.begin(), wanted.end());
    index = 0;
    each([&](std::string_view newName) {
        if (std::binary_search(wanted.begin(), wanted.end(), index))
            sameHash_.emplace_back(newName);
        ++index;
    });
    std::sort(sameHash_.begin(), sameHash_.end());
}
