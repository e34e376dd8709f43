// Mixing of colours in a chosen colour model: RYB mixes like paint, RGB like light.
// The colours become model arrays, are mixed by one of the mixing methods and come back as an opaque colour.
#pragma once

#include <vector>

#include "colour/colorSpace.h"
#include "colour/mixingMethod.h"
#include "platform/math/Color.h"

namespace corvalen {

class colorMixing {
public:
    // Every colour counts once.
    static platform::Color mixColors(const std::vector<platform::Color>& colors, colorSpace csToUse, mixingMethod mm);
    // One quantity per colour, in order; a zero quantity leaves its colour out.
    static platform::Color mixColors(const std::vector<platform::Color>& colors,
                                     const std::vector<float>& colorQuantities, colorSpace csToUse, mixingMethod mm);
    // csToUse: 0 RGB, 1 RYB, anything else CMYK. A quantity count that does not match the colours (when they
    // are not ignored) gives the colour of a zero model array: black in RGB and RYB, white in CMYK, or the
    // single colour itself when there is only one.
    static platform::Color mixColors(const std::vector<platform::Color>& colors,
                                     const std::vector<float>& colorQuantities, colorSpace csToUse, mixingMethod mm,
                                     bool ignoreQuants);

    static platform::Color mixColors_inRGB_colorSpace(const std::vector<platform::Color>& colors,
                                                      const std::vector<float>& colorQuantities, mixingMethod mm,
                                                      bool ignoreQuants);
    static platform::Color mixColors_inRYB_colorSpace(const std::vector<platform::Color>& colors,
                                                      const std::vector<float>& colorQuantities, mixingMethod mm,
                                                      bool ignoreQuants);
    static platform::Color mixColors_inCMYK_colorSpace(const std::vector<platform::Color>& colors,
                                                       const std::vector<float>& colorQuantities, mixingMethod mm,
                                                       bool ignoreQuants);
};

}  // namespace corvalen
