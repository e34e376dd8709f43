// Complements in the kit's colour models.
// The complement is taken on the model's 255 form, so one limit serves every model.
#include "colour/colorCompliments.h"

#include "colour/ModelArray.h"

namespace corvalen {

platform::Color colorCompliments::complimentary(platform::Color origColor, colorSpace csToUse) {
    return ModelArray::ToColor(complimentary(ModelArray::FromColor(origColor, csToUse), 255), csToUse);
}

platform::Color colorCompliments::complimentary_inRGB_colorSpace(platform::Color origColor) {
    return complimentary(origColor, colorSpace::RGB);
}

platform::Color colorCompliments::complimentary_inRYB_colorSpace(platform::Color origColor) {
    return complimentary(origColor, colorSpace::RYB);
}

platform::Color colorCompliments::complimentary_inCMYK_colorSpace(platform::Color origColor) {
    return complimentary(origColor, colorSpace::CMYK);
}

std::vector<float> colorCompliments::complimentary(const std::vector<float>& color, int floatLimit) {
    const auto limit = static_cast<float>(floatLimit);
    std::vector<float> result;
    result.reserve(color.size());
    for (const float component : color) {
        result.push_back(limit - component);
    }
    return result;
}

}  // namespace corvalen
