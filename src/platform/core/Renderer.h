// What the frame loop's render phase draws through; each backend with a screen provides one.
#pragma once

namespace corvalen::platform {

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
};

}  // namespace corvalen::platform
