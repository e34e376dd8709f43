// Colour-level mixing of the colour kit, built on the component-array mixing methods.
// Alpha takes no part: the models have none, and mixed colours come back opaque.
#include "colour/colorMixing.h"

#include "colour/ModelArray.h"
#include "colour/mixingMethods.h"

namespace corvalen {

namespace {

// Mixes a list of colours in one model and returns a single colour. The public overloads narrow
// down to the one taking ignoreQuants, which picks a model by csToUse; each model method then
// calls this helper with its own model constant. Here every colour becomes a component array,
// mixingMethods reduces the arrays to one, and that array is turned back into a colour. Nothing is
// kept between calls, and the order of the colours must match the order of the quantities.
platform::Color MixIn(const std::vector<platform::Color>& colors, const std::vector<float>& colorQuantities,
                      mixingMethod mm, bool ignoreQuants, colorSpace model) {
    std::vector<std::vector<float>> arrays;
    arrays.reserve(colors.size());
    for (const platform::Color& color : colors) {
        arrays.push_back(ModelArray::FromColor(color, model));
    }
    // With ignoreQuants set, the overload without quantities runs and colorQuantities is never
    // looked at, so it may be empty or of another length.
    const std::vector<float> mixed =
        ignoreQuants ? mixingMethods::mixColors(arrays, mm) : mixingMethods::mixColors(arrays, colorQuantities, mm);
    // The model must be the one used for FromColor above, since the mixed components only have
    // meaning in that model.
    return ModelArray::ToColor(mixed, model);
}

}  // namespace

platform::Color colorMixing::mixColors(const std::vector<platform::Color>& colors, colorSpace csToUse,
                                       mixingMethod mm) {
    // The empty list is only a placeholder and relies on the true at the end; with false it would
    // count as zero quantities for the given colours, a mismatch.
    return mixColors(colors, {}, csToUse, mm, true);
}

platform::Color colorMixing::mixColors(const std::vector<platform::Color>& colors,
                                       const std::vector<float>& colorQuantities, colorSpace csToUse, mixingMethod mm) {
    return mixColors(colors, colorQuantities, csToUse, mm, false);
}

platform::Color colorMixing::mixColors(const std::vector<platform::Color>& colors,
                                       const std::vector<float>& colorQuantities, colorSpace csToUse, mixingMethod mm,
                                       bool ignoreQuants) {
    switch (csToUse) {
        case colorSpace::RGB:
            return mixColors_inRGB_colorSpace(colors, colorQuantities, mm, ignoreQuants);
        case colorSpace::RYB:
            return mixColors_inRYB_colorSpace(colors, colorQuantities, mm, ignoreQuants);
        // Takes CMYK and also any integer cast to colorSpace that is neither 0 nor 1, so a value
        // of 7 mixes in CMYK too.
        default:
            return mixColors_inCMYK_colorSpace(colors, colorQuantities, mm, ignoreQuants);
    }
}

platform::Color colorMixing::mixColors_inRGB_colorSpace(const std::vector<platform::Color>& colors,
                                                        const std::vector<float>& colorQuantities, mixingMethod mm,
                                                        bool ignoreQuants) {
    return MixIn(colors, colorQuantities, mm, ignoreQuants, colorSpace::RGB);
}

platform::Color colorMixing::mixColors_inRYB_colorSpace(const std::vector<platform::Color>& colors,
                                                        const std::vector<float>& colorQuantities, mixingMethod mm,
                                                        bool ignoreQuants) {
    return MixIn(colors, colorQuantities, mm, ignoreQuants, colorSpace::RYB);
}

platform::Color colorMixing::mixColors_inCMYK_colorSpace(const std::vector<platform::Color>& colors,
                                                         const std::vector<float>& colorQuantities, mixingMethod mm,
                                                         bool ignoreQuants) {
    return MixIn(colors, colorQuantities, mm, ignoreQuants, colorSpace::CMYK);
}

}  // namespace corvalen
