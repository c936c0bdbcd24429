#pragma once
// The sizes the filter works with. The defaults serve real use; the tests pass small ones so
// that every buffer boundary is met by a short text.

#include <cstddef>

// Chunks and runs of a few hundred kilobytes are long enough for the normalizer and small
// enough that the buffers, used again for every piece, take little memory: memory mapped
// afresh for each piece would cost more (a page fault every 4 KiB) than the normalization.
struct FilterSizes {
    std::size_t chunk = std::size_t{256} << 10;      // bytes read from an input at a time
    std::size_t minimumRun = std::size_t{256} << 10; // text held back until a run is this long
    // The longest stretch of text without a place to cut (a normalization boundary) that the
    // filter accepts: over a thousand combining marks in a row, which no real text has. The
    // limit bounds memory, and the time that normalization takes to reorder such a stretch,
    // which grows with the square of its length.
    std::size_t segmentLimit = 4096;
};
