// A picture of the frame just drawn, read back from the GPU and written as a PNG.
// This is how CI and the tests see the game: `corvalen --screenshot FILE --frames N`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvalen::platform {

class Screenshot {
public:
    // The current framebuffer's width × height pixels (needs a current context), rows top first, opaque RGBA.
    static Screenshot Capture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // RGBA bytes, rows top first.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    bool Empty() const { return pixels_.empty(); }

    // False with error naming the file when it cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace corvalen::platform
