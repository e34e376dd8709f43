// The 3D pass: a sky, then every track as a railway ribbon and every drawn mesh renderer, seen from the main camera,
// under one sun and a sky-and-ground ambient light, fading a little into the haze with distance.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/sdl/GlProgram.h"

namespace corvalen::platform {

class Engine;
class TrackPath;

class SceneRenderer {
public:
    // Towards the sun: high, from behind the cameras' usual left shoulder.
    static constexpr Vector3 SunDirection{-0.38f, 0.84f, -0.38f};
    static constexpr Color Horizon{0.80f, 0.89f, 0.97f, 1.0f};
    static constexpr Color Zenith{0.42f, 0.66f, 0.93f, 1.0f};

    // Needs a current context; nullptr with error when a shader does not build.
    static std::unique_ptr<SceneRenderer> Create(std::string& error);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the current framebuffer's viewport of width × height pixels. Without a main camera, the sky only.
    void Draw(Engine& engine, int width, int height);

private:
    struct Buffer {
        unsigned vertexArray = 0;
        unsigned vertices = 0;
        int count = 0;
    };
    struct Ribbon {
        const TrackPath* path = nullptr;
        std::vector<Vector3> points;  // the curve's points it was built from, to notice a rebuilt curve
        Buffer buffer;
        bool seen = false;
    };

    SceneRenderer() = default;
    void DrawTracks(Engine& engine, const float* viewProjection, Vector3 eye);
    void DrawMeshes(Engine& engine, const float* viewProjection, Vector3 eye);
    static void Release(Buffer& buffer);

    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> ribbon_;
    std::array<Buffer, 7> shapes_{};
    std::vector<Ribbon> ribbons_;
    unsigned emptyArray_ = 0;
};

}  // namespace corvalen::platform
