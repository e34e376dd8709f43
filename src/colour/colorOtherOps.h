// Array helpers of the colour kit: one-line log printing, scrubbing of NaN and infinities, and clamping.
// nanCheck and clamp work in place and hand back the very array they were given, so calls can be chained.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace corvalen {

class colorOtherOps {
public:
    // One log line: printLabel (empty when absent), " (", the elements joined by ", ", ")". Colours print
    // r, g, b without alpha. Numbers use their shortest text that reads back as the same float ("0.5",
    // "127.5", "1e+20", "nan", "inf", "-inf"), with a point for decimals whatever the process locale.
    static void print(platform::Vector4 value);
    static void print(const std::string& printLabel, platform::Vector4 value);
    static void print(platform::Vector3 value);
    static void print(const std::string& printLabel, platform::Vector3 value);
    static void print(platform::Color value);
    static void print(const std::string& printLabel, platform::Color value);
    static void print(platform::Vector2 value);
    static void print(const std::string& printLabel, platform::Vector2 value);
    static void print(const std::vector<float>& value);
    static void print(const std::string& printLabel, const std::vector<float>& value);

    // Each NaN becomes 0 with the log line "is NAN", each infinity 0 with "is Inf or Neg Inf", in order.
    static std::vector<float>& nanCheck(std::vector<float>& array);

    // Each element below min becomes min and each above max becomes max; NaN stays.
    static std::vector<float>& clamp(std::vector<float>& array, float min, float max);
};

}  // namespace corvalen
