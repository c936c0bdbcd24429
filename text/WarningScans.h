#pragma once
// The two warning patterns of ConversionWarnings.h answered by LeftoverMarks, the detector on
// the normalization's own Unicode data, whenever RegEx_MBS matches them: the program's
// warnings and tovalin-nfc --check agree on every code point.

namespace ConversionWarnings {

// Registers both answers with RegEx_MBS, once; later calls do nothing.
void registerFastScans();

} // namespace ConversionWarnings
