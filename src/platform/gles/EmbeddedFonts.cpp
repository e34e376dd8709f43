// The fonts' bytes, as the build turned the .ttf files into lists of numbers (see src/CMakeLists.txt).
// They live in read-only data; stb_truetype reads them in place.
#include "platform/gles/EmbeddedFonts.h"

namespace corvalen::platform {

namespace {

const unsigned char RegularData[] = {
#include "DejaVuSans.inc"
};

const unsigned char BoldData[] = {
#include "DejaVuSans-Bold.inc"
};

}  // namespace

FontBytes EmbeddedFonts::Regular() { return {RegularData, sizeof RegularData}; }
FontBytes EmbeddedFonts::Bold() { return {BoldData, sizeof BoldData}; }

}  // namespace corvalen::platform
