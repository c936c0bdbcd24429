#pragma once
// Fast scans for the two warning patterns of ConversionWarnings.h, for RegEx_MBS to run the
// engine only where a match can start. The answers are the same with or without them.

namespace ConversionWarnings {

// Registers both scans with RegEx_MBS, once; later calls do nothing.
void registerFastScans();

} // namespace ConversionWarnings
