// The RGB/CMYK conversion steps in single precision.
// Pure black and pure white are answered before any division, since their key leaves nothing to divide by.
#include "colour/rgb2cmyk_cmyk2rgb.h"

#include "colour/colorFormatConversion.h"
#include "colour/colorOtherOps.h"

namespace corvalen {

namespace {

// Always three elements, so a caller expecting CMYK must check the size before reading a fourth.
std::vector<float> Invalid() { return {-1.0f, -1.0f, -1.0f}; }

// max is the top of the target form: 1 for unit-float CMYK, 255 for RGB.
void Finish(std::vector<float>& result, float max) {
    colorOtherOps::clamp(result, 0.0f, max);
    colorOtherOps::nanCheck(result);
}

}  // namespace

std::vector<float> rgb2cmyk_cmyk2rgb::rgb255_to_cmyk255(const std::vector<float>& rgb255) {
    // Tested here as well as in the inner call, so that the -1 markers are not scaled by
    // _float_to_255.
    if (rgb255.size() != 3) {
        return Invalid();
    }
    return colorFormatConversion::_float_to_255(rgb255_to_cmykFloat(rgb255));
}

std::vector<float> rgb2cmyk_cmyk2rgb::rgb255_to_cmykFloat(const std::vector<float>& rgb255) {
    if (rgb255.size() != 3) {
        return Invalid();
    }
    const float r = rgb255[0];
    const float g = rgb255[1];
    const float b = rgb255[2];
    // Black would make k 255 and the divisor 255 - k zero.
    if (r == 0.0f && g == 0.0f && b == 0.0f) {
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    if (r == 255.0f && g == 255.0f && b == 255.0f) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // k becomes the smallest distance to 255, so the strongest channel ends with no ink. For (100,
    // 50, 200) the distances are 155, 205 and 55: k is 55, the divisor 200, and the result about
    // (0.5, 0.75, 0, 0.216).
    float k = 255.0f - r;
    if (255.0f - g < k) {
        k = 255.0f - g;
    }
    if (255.0f - b < k) {
        k = 255.0f - b;
    }
    const float c = (255.0f - r - k) / (255.0f - k);
    const float m = (255.0f - g - k) / (255.0f - k);
    const float y = (255.0f - b - k) / (255.0f - k);
    std::vector<float> result{c, m, y, k / 255.0f};
    Finish(result, 1.0f);
    return result;
}

std::vector<float> rgb2cmyk_cmyk2rgb::cmyk255_to_rgb255(const std::vector<float>& cmyk255) {
    // Checked before the division by 255, which would otherwise run on an array of the wrong
    // length.
    if (cmyk255.size() != 4) {
        return Invalid();
    }
    return cmykFloat_to_rgb255(colorFormatConversion::_255_to_float(cmyk255));
}

std::vector<float> rgb2cmyk_cmyk2rgb::cmykFloat_to_rgb255(const std::vector<float>& cmykFloat) {
    if (cmykFloat.size() != 4) {
        return Invalid();
    }
    const float c = cmykFloat[0];
    const float m = cmykFloat[1];
    const float y = cmykFloat[2];
    const float k = cmykFloat[3];
    if (c == 0.0f && m == 0.0f && y == 0.0f && k == 1.0f) {
        return {0.0f, 0.0f, 0.0f};
    }
    if (c == 0.0f && m == 0.0f && y == 0.0f && k == 0.0f) {
        return {255.0f, 255.0f, 255.0f};
    }
    const float k255 = 255.0f * k;
    // Each channel equals (255 - k255) * (1 - ink). With (0.5, 0.75, 0, 0.2), k255 is 51, which
    // leaves 204 and gives about (102, 51, 204).
    std::vector<float> result{255.0f - (k255 + c * (255.0f - k255)), 255.0f - (k255 + m * (255.0f - k255)),
                              255.0f - (k255 + y * (255.0f - k255))};
    Finish(result, 255.0f);
    return result;
}

}  // namespace corvalen
