#pragma once
// The sizes the filter works with. The defaults serve real use; the tests pass small ones so
// that every buffer boundary is met by a short text.

#include <cstddef>

struct FilterSizes {
    std::size_t chunk = std::size_t{4} << 20;      // bytes read from an input at a time
    std::size_t minimumRun = std::size_t{1} << 20; // text held back until a run is this long
    // The longest stretch of text without a place to cut (a normalization boundary) that the
    // filter accepts: over a thousand combining marks in a row, which no real text has. The
    // limit bounds memory, and the time that normalization takes to reorder such a stretch,
    // which grows with the square of its length.
    std::size_t segmentLimit = 4096;
};
