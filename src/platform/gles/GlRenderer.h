// Draws one frame of the game with OpenGL ES 3.0: the 3D pass, then the interface over it. It knows nothing of the
// window, so the web and phone backends can draw with it too.
#pragma once

#include <memory>
#include <string>

#include "platform/gles/SceneRenderer.h"
#include "platform/gles/UiRenderer.h"

namespace corvalen::platform {

class Engine;

class GlRenderer {
public:
    // Needs a current OpenGL ES 3.0 context; nullptr with error when a shader or the font atlas cannot be made.
    static std::unique_ptr<GlRenderer> Create(std::string& error);

    // Draws into the default framebuffer of width × height pixels.
    void Draw(Engine& engine, int width, int height);

private:
    GlRenderer() = default;

    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
};

}  // namespace corvalen::platform
