// The mixing methods of the colour kit, summing in the order of the arrays in single precision.
// Short arrays and missing quantities are caller mistakes: they are logged and read as 0 rather than past the end.
#include "colour/mixingMethods.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "colour/colorLerping.h"
#include "platform/base/Log.h"

namespace corvalen {

namespace {

using Arrays = std::vector<std::vector<float>>;

// Equality within a relative 1e-6 or eight of the smallest floats: against zero only 0 itself and the tiniest
// subnormals count, so a deliberately small amount still takes part.
bool IsZeroQuantity(float q) {
    // The sign is dropped, so a negative amount such as -2 takes part in the mix like a positive
    // one.
    const float a = std::fabs(q);
    // The relative term is smaller than any ordinary a, so in effect the fixed floor decides:
    // seven denorm_min steps count as zero, eight do not. A NaN compares false and so is not
    // treated as zero.
    return a < std::max(1e-6f * a, std::numeric_limits<float>::denorm_min() * 8.0f);
}

// False for an empty list, which has no first array to read; logs the other mistakes once per call.
bool CheckInput(const char* method, const Arrays& colors, const std::vector<float>& quantities, bool ignoreQuants,
                bool readsComponents) {
    // Only this case stops the mix; after the two checks below the caller carries on with 0 in
    // place of what is missing.
    if (colors.empty()) {
        platform::Log::Write(std::string(method) + ": no colour arrays to mix");
        return false;
    }
    // Skipped when quantities are ignored, because the overloads without amounts pass an empty
    // list.
    if (!ignoreQuants && quantities.size() < colors.size()) {
        platform::Log::Write(std::string(method) + ": fewer quantities than colour arrays; the rest are left out");
    }
    // spaceAveraging passes false here, since it reads no component itself but hands whole arrays
    // to colorLerp.
    if (readsComponents) {
        for (const std::vector<float>& color : colors) {
            // Longer arrays are not reported: the callers size their result by the first array and
            // never read beyond that length.
            if (color.size() < colors.front().size()) {
                platform::Log::Write(std::string(method) +
                                     ": a colour array is shorter than the first; its missing components count as 0");
                break;
            }
        }
    }
    return true;
}

// With quantities ignored, each array weighs 1 and the weighted means become plain ones. A missing
// quantity reads as 0, which the mixing loops then skip through IsZeroQuantity.
float QuantityOf(const std::vector<float>& quantities, std::size_t i, bool ignoreQuants) {
    if (ignoreQuants) {
        return 1.0f;
    }
    return i < quantities.size() ? quantities[i] : 0.0f;
}

float ComponentOf(const std::vector<float>& color, std::size_t j) { return j < color.size() ? color[j] : 0.0f; }

}  // namespace

// The empty quantity list is never read, because ignoreQuants makes QuantityOf answer 1 before it
// looks there.
std::vector<float> mixingMethods::mixColors(const Arrays& colors, mixingMethod mm) {
    return mixColors(colors, {}, mm, true);
}

std::vector<float> mixingMethods::mixColors(const Arrays& colors, const std::vector<float>& colorQuantities,
                                            mixingMethod mm) {
    return mixColors(colors, colorQuantities, mm, false);
}

// This entry is stricter than the methods it calls. Three arrays with two quantities give zeros
// here without a log line, while colorAveraging called directly logs the shortage and mixes the
// first two.
std::vector<float> mixingMethods::mixColors(const Arrays& colors, const std::vector<float>& colorQuantities,
                                            mixingMethod mm, bool ignoreQuants) {
    if (colors.empty()) {
        platform::Log::Write("mixColors: no colour arrays to mix");
        return {};
    }
    const std::size_t length = colors.front().size();
    if ((length == 3 || length == 4) && colors.size() >= 2 &&
        (ignoreQuants || colorQuantities.size() == colors.size())) {
        switch (mm) {
            case mixingMethod::spaceAveraging:
                return spaceAveraging(colors, colorQuantities, ignoreQuants);
            case mixingMethod::colorComponentAveraging:
                return colorComponentAveraging(colors, colorQuantities, ignoreQuants);
            case mixingMethod::eachAsPercentOfMax:
                return eachAsPercentOfMax(colors, colorQuantities, ignoreQuants);
            // colorAveraging itself, value 1, lands here too, so a new enumerator without its own
            // case would silently mix this way.
            default:
                return colorAveraging(colors, colorQuantities, ignoreQuants);
        }
    }
    // Neither length nor quantity matters here: a single array of five components, or one with
    // quantity 0, comes back unchanged.
    if (colors.size() == 1) {
        return colors.front();
    }
    return std::vector<float>(length, 0.0f);
}

std::vector<float> mixingMethods::spaceAveraging(const Arrays& colors) { return spaceAveraging(colors, {}, true); }

std::vector<float> mixingMethods::spaceAveraging(const Arrays& colors, const std::vector<float>& colorQuantities) {
    return spaceAveraging(colors, colorQuantities, false);
}

// Folds the arrays into one running result, so their order can matter. Three arrays of equal
// amount blend at t = 1/2 and then at 1/3, because the result already stands for two shares when
// the third arrives.
std::vector<float> mixingMethods::spaceAveraging(const Arrays& colors, const std::vector<float>& colorQuantities,
                                                 bool ignoreQuants) {
    if (!CheckInput("spaceAveraging", colors, colorQuantities, ignoreQuants, false)) {
        return {};
    }
    // The first array is the starting point even when its quantity is 0, which is why it is what
    // remains if all the others are skipped.
    std::vector<float> result = colors.front();
    float amountSoFar = QuantityOf(colorQuantities, 0, ignoreQuants);
    for (std::size_t i = 1; i < colors.size(); ++i) {
        const float q = QuantityOf(colorQuantities, i, ignoreQuants);
        // Skipping before the sum leaves amountSoFar as it was and also keeps 0 == 0 from passing
        // for an equal share below.
        if (IsZeroQuantity(q)) {
            continue;
        }
        const float total = amountSoFar + q;
        // With a first quantity of 0 and a second of 2, t is 2 / 2 = 1, the full step to the
        // second array.
        const float t = amountSoFar == q ? 0.5f : q / total;
        result = colorLerping::colorLerp(std::move(result), colors[i], t);
        amountSoFar = total;
    }
    return result;
}

std::vector<float> mixingMethods::colorAveraging(const Arrays& colors) { return colorAveraging(colors, {}, true); }

std::vector<float> mixingMethods::colorAveraging(const Arrays& colors, const std::vector<float>& colorQuantities) {
    return colorAveraging(colors, colorQuantities, false);
}

// Arrays with a 0 component still count in the divisor. For (255, 0, 0) with quantity 1 and (0, 0,
// 255) with quantity 3, red is 255 / 4 = 63.75 and blue 765 / 4 = 191.25.
std::vector<float> mixingMethods::colorAveraging(const Arrays& colors, const std::vector<float>& colorQuantities,
                                                 bool ignoreQuants) {
    if (!CheckInput("colorAveraging", colors, colorQuantities, ignoreQuants, true)) {
        return {};
    }
    std::vector<float> result(colors.front().size(), 0.0f);
    for (std::size_t j = 0; j < result.size(); ++j) {
        float weighted = 0.0f;
        float amount = 0.0f;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const float q = QuantityOf(colorQuantities, i, ignoreQuants);
            if (IsZeroQuantity(q)) {
                continue;
            }
            weighted += q * ComponentOf(colors[i], j);
            amount += q;
        }
        // When every array was skipped this test avoids 0 / 0, which would put a NaN in the
        // result.
        result[j] = amount == 0.0f ? 0.0f : weighted / amount;
    }
    return result;
}

std::vector<float> mixingMethods::colorComponentAveraging(const Arrays& colors) {
    return colorComponentAveraging(colors, {}, true);
}

std::vector<float> mixingMethods::colorComponentAveraging(const Arrays& colors,
                                                          const std::vector<float>& colorQuantities) {
    return colorComponentAveraging(colors, colorQuantities, false);
}

// The divisor is built separately for each component. For (255, 0, 0) with quantity 1 and (0, 0,
// 255) with quantity 3 the result is (255, 0, 255), since red and blue each have a single
// contributor.
std::vector<float> mixingMethods::colorComponentAveraging(const Arrays& colors,
                                                          const std::vector<float>& colorQuantities,
                                                          bool ignoreQuants) {
    if (!CheckInput("colorComponentAveraging", colors, colorQuantities, ignoreQuants, true)) {
        return {};
    }
    std::vector<float> result(colors.front().size(), 0.0f);
    for (std::size_t j = 0; j < result.size(); ++j) {
        float weighted = 0.0f;
        float amount = 0.0f;
        bool any = false;
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const float q = QuantityOf(colorQuantities, i, ignoreQuants);
            const float component = ComponentOf(colors[i], j);
            // A component of 0 must be left out of amount as well as weighted; otherwise this
            // would give the same mean as colorAveraging.
            if (IsZeroQuantity(q) || component == 0.0f) {
                continue;
            }
            weighted += q * component;
            amount += q;
            any = true;
        }
        result[j] = any ? weighted / amount : 0.0f;
    }
    return result;
}

std::vector<float> mixingMethods::eachAsPercentOfMax(const Arrays& colors) {
    return eachAsPercentOfMax(colors, {}, true);
}

std::vector<float> mixingMethods::eachAsPercentOfMax(const Arrays& colors, const std::vector<float>& colorQuantities) {
    return eachAsPercentOfMax(colors, colorQuantities, false);
}

// Works in two passes, since the largest sum must be known before scaling. Without quantities,
// (100, 50, 0) and (0, 0, 200) sum to (100, 50, 200), and dividing by 200 and flooring gives (127,
// 63, 255).
std::vector<float> mixingMethods::eachAsPercentOfMax(const Arrays& colors, const std::vector<float>& colorQuantities,
                                                     bool ignoreQuants) {
    if (!CheckInput("eachAsPercentOfMax", colors, colorQuantities, ignoreQuants, true)) {
        return {};
    }
    std::vector<float> sums(colors.front().size(), 0.0f);
    for (std::size_t j = 0; j < sums.size(); ++j) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const float q = QuantityOf(colorQuantities, i, ignoreQuants);
            if (IsZeroQuantity(q)) {
                continue;
            }
            sums[j] += q * ComponentOf(colors[i], j);
        }
    }
    // Starting at 0 means a negative sum is never taken as the largest, and a NaN fails the
    // comparison.
    float largest = 0.0f;
    for (const float sum : sums) {
        if (sum > largest) {
            largest = sum;
        }
    }
    std::vector<float> result(sums.size(), 0.0f);
    // Returning here keeps the division below from running with a zero divisor.
    if (largest == 0.0f) {
        return result;
    }
    for (std::size_t j = 0; j < sums.size(); ++j) {
        result[j] = std::floor(sums[j] / largest * 255.0f);
    }
    return result;
}

// Amounts 1 and 3 give t = 3 / 4, three quarters of the way to color2. The equality test also
// answers two zero amounts with 0.5 instead of 0 / 0.
std::vector<float> mixingMethods::mixColorsGivenRatios(const std::vector<float>& color1, float color1Quant,
                                                       const std::vector<float>& color2, float color2Quant) {
    const float t = color1Quant == color2Quant ? 0.5f : color2Quant / (color1Quant + color2Quant);
    return colorLerping::colorLerp(color1, color2, t);
}

}  // namespace corvalen
