#pragma once
// One input of the filter, checked as UTF-8 from end to end before anything is written.
// Files are read twice; a pipe is copied to an unlinked temporary file while it is checked,
// so memory stays bounded whatever the input's size.

#include "tools/nfc/FilterSizes.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

class InputSource {
public:
    // `path` "-" is standard input. On failure, error() says why.
    InputSource(std::string path, const FilterSizes& sizes);
    ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

    // Reads the whole input once; false (with error()) on a read error or ill-formed UTF-8.
    bool validate();
    // Reads the next piece after validate(); 0 at the end, -1 on error.
    long read(char* buffer, std::size_t size);

private:
    bool fail(const std::string& message);

    std::string path_;
    std::string name_;
    std::string error_;
    std::size_t chunk_;
    int fd_ = -1;
    std::FILE* spool_ = nullptr;
};
