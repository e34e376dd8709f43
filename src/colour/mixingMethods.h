// The four ways of mixing component arrays (all of one model), with or without an amount for each array.
// A zero amount takes its array out of the mix; without amounts every array counts once.
#pragma once

#include <vector>

#include "colour/mixingMethod.h"

namespace corvalen {

class mixingMethods {
public:
    // Quantities ignored / given, passing (empty, true) or (colorQuantities, false) to the general form.
    static std::vector<float> mixColors(const std::vector<std::vector<float>>& colors, mixingMethod mm);
    static std::vector<float> mixColors(const std::vector<std::vector<float>>& colors,
                                        const std::vector<float>& colorQuantities, mixingMethod mm);
    // Mixes by mm (0 spaceAveraging, 2 colorComponentAveraging, 3 eachAsPercentOfMax, anything else
    // colorAveraging) when the first array has 3 or 4 components, there are at least two arrays and the
    // quantities are ignored or one per array. Otherwise a single array comes back as it is, and several give
    // zeros as long as the first. An empty list is the caller's mistake: it is logged and gives an empty array.
    static std::vector<float> mixColors(const std::vector<std::vector<float>>& colors,
                                        const std::vector<float>& colorQuantities, mixingMethod mm, bool ignoreQuants);

    // A chain of pairwise blends from the first array, each next array weighted by its share of the amount so
    // far (an equal share blends at exactly 0.5). With no blend at all the first array comes back as it is.
    static std::vector<float> spaceAveraging(const std::vector<std::vector<float>>& colors);
    static std::vector<float> spaceAveraging(const std::vector<std::vector<float>>& colors,
                                             const std::vector<float>& colorQuantities);
    static std::vector<float> spaceAveraging(const std::vector<std::vector<float>>& colors,
                                             const std::vector<float>& colorQuantities, bool ignoreQuants);

    // Per component, the quantity-weighted mean; 0 when the quantities taken sum to 0.
    static std::vector<float> colorAveraging(const std::vector<std::vector<float>>& colors);
    static std::vector<float> colorAveraging(const std::vector<std::vector<float>>& colors,
                                             const std::vector<float>& colorQuantities);
    static std::vector<float> colorAveraging(const std::vector<std::vector<float>>& colors,
                                             const std::vector<float>& colorQuantities, bool ignoreQuants);

    // Per component, the weighted mean of only the arrays whose component is not 0; 0 when there are none.
    static std::vector<float> colorComponentAveraging(const std::vector<std::vector<float>>& colors);
    static std::vector<float> colorComponentAveraging(const std::vector<std::vector<float>>& colors,
                                                      const std::vector<float>& colorQuantities);
    static std::vector<float> colorComponentAveraging(const std::vector<std::vector<float>>& colors,
                                                      const std::vector<float>& colorQuantities, bool ignoreQuants);

    // Per component, the weighted sum as a whole-number share of the largest sum, which becomes 255; all 0 when
    // no sum is above 0.
    static std::vector<float> eachAsPercentOfMax(const std::vector<std::vector<float>>& colors);
    static std::vector<float> eachAsPercentOfMax(const std::vector<std::vector<float>>& colors,
                                                 const std::vector<float>& colorQuantities);
    static std::vector<float> eachAsPercentOfMax(const std::vector<std::vector<float>>& colors,
                                                 const std::vector<float>& colorQuantities, bool ignoreQuants);

    // The blend of color1 toward color2 by color2Quant / (color1Quant + color2Quant), or 0.5 for equal amounts.
    static std::vector<float> mixColorsGivenRatios(const std::vector<float>& color1, float color1Quant,
                                                   const std::vector<float>& color2, float color2Quant);
};

}  // namespace corvalen
