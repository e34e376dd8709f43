// The RGB/RYB conversion steps, in single precision and in the order that makes the pair invert each other.
// Results are clamped to the 255 form and scrubbed of NaN, which the rescaling could produce from odd inputs.
#include "colour/rgb2ryb_ryb2rgb.h"

#include "colour/colorOtherOps.h"

namespace corvalen {

namespace {

// The first smallest and first largest as a plain comparison loop picks them, NaN included.
float Min3(float a, float b, float c) {
    float m = a;
    if (b < m) {
        m = b;
    }
    if (c < m) {
        m = c;
    }
    return m;
}

float Max3(float a, float b, float c) {
    float m = a;
    if (b > m) {
        m = b;
    }
    if (c > m) {
        m = c;
    }
    return m;
}

std::vector<float> Finish(float first, float second, float third) {
    std::vector<float> result{first, second, third};
    colorOtherOps::clamp(result, 0.0f, 255.0f);
    colorOtherOps::nanCheck(result);
    return result;
}

}  // namespace

std::vector<float> rgb2ryb_ryb2rgb::rgb255_to_ryb255(const std::vector<float>& rgb255) {
    if (rgb255.size() != 3) {
        return {-1.0f, -1.0f, -1.0f};
    }
    float r = rgb255[0];
    float g = rgb255[1];
    float b = rgb255[2];

    const float w = Min3(r, g, b);
    r -= w;
    g -= w;
    b -= w;

    const float mg = Max3(r, g, b);

    float y = r < g ? r : g;
    r -= y;
    g -= y;

    if (g != 0.0f && b != 0.0f) {
        g *= 0.5f;
        b *= 0.5f;
    }

    y += g;
    b += g;

    const float my = Max3(r, y, b);
    if (my != 0.0f) {
        const float n = mg / my;
        r *= n;
        y *= n;
        b *= n;
    }

    r += w;
    y += w;
    b += w;
    return Finish(r, y, b);
}

std::vector<float> rgb2ryb_ryb2rgb::ryb255_to_rgb255(const std::vector<float>& ryb255) {
    if (ryb255.size() != 3) {
        return {-1.0f, -1.0f, -1.0f};
    }
    float r = ryb255[0];
    float y = ryb255[1];
    float b = ryb255[2];

    const float w = Min3(r, y, b);
    r -= w;
    y -= w;
    b -= w;

    const float my = Max3(r, y, b);

    float g = y < b ? y : b;
    y -= g;
    b -= g;

    if (b != 0.0f && g != 0.0f) {
        b *= 2.0f;
        g *= 2.0f;
    }

    r += y;
    g += y;

    const float mg = Max3(r, g, b);
    if (mg != 0.0f) {
        const float n = my / mg;
        r *= n;
        g *= n;
        b *= n;
    }

    r += w;
    g += w;
    b += w;
    return Finish(r, g, b);
}

}  // namespace corvalen
