// GL reads rows bottom first; PNG wants them top first, so the rows are turned over once here.
// PNG writing is stb_image_write's, compiled into this file alone.
#include "platform/gles/Screenshot.h"

#include <GLES3/gl3.h>

#include <cerrno>
#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace corvalen::platform {

Screenshot Screenshot::Capture(int width, int height) {
    Screenshot shot;
    if (width <= 0 || height <= 0) {
        return shot;
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> upsideDown(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    shot.width_ = width;
    shot.height_ = height;
    shot.pixels_.resize(upsideDown.size());
    for (int row = 0; row < height; ++row) {
        std::memcpy(shot.pixels_.data() + static_cast<std::size_t>(row) * rowBytes,
                    upsideDown.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    for (std::size_t i = 3; i < shot.pixels_.size(); i += 4) {
        shot.pixels_[i] = 255;  // the window has no see-through parts, whatever alpha blending left behind
    }
    return shot;
}

bool Screenshot::WritePng(const std::string& path, std::string& error) const {
    if (pixels_.empty()) {
        error = "there is no picture to write to \"" + path + "\"";
        return false;
    }
    errno = 0;
    if (stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        error = "cannot write the screenshot \"" + path + "\"" +
                (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) +
                "; check that its folder exists and can be written";
        return false;
    }
    return true;
}

}  // namespace corvalen::platform
