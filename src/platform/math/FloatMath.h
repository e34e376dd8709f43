// The single-precision functions of the game's rules, with results that do not depend on the C library: glibc's and
// musl's (the web build's) float functions differ in the last bit for a few inputs in a hundred, which would let the
// desktop and the browser play the same game differently. Each is computed in double and rounded to float once.
#pragma once

namespace corvalen::platform {

class FloatMath {
public:
    // Both libraries' double results are within a fraction of a double's last bit of the true value, so rounding
    // them to float gives the same float unless the true value lies within that fraction of a float rounding
    // boundary: a chance of about one in a billion per call, against one in twenty for the float functions.
    static float Sin(float x);
    static float Cos(float x);
    static float Tan(float x);
    static float Acos(float x);
    static float Atan2(float y, float x);
    static float Exp(float x);
    static float Pow(float base, float exponent);
};

}  // namespace corvalen::platform
