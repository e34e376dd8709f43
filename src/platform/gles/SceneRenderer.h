// The 3D pass: every track as a railway ribbon and every drawn mesh renderer, seen from the main camera, under one
// sun and a sky-and-ground ambient light, fading a little into the haze with distance, and a sky wherever they are not.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/gles/GlProgram.h"

namespace corvalen::platform {

class Engine;
class TrackPath;

class MeshRenderer;

class SceneRenderer {
public:
    // Towards the sun: high, from behind the cameras' usual left shoulder.
    static constexpr Vector3 SunDirection{-0.38f, 0.84f, -0.38f};
    static constexpr Color Horizon{0.80f, 0.89f, 0.97f, 1.0f};
    static constexpr Color Zenith{0.42f, 0.66f, 0.93f, 1.0f};
    static constexpr std::size_t ShapeCount = 7;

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
        unsigned indices = 0;
        int count = 0;  // indices
    };
    struct Ribbon {
        const TrackPath* path = nullptr;
        std::vector<Vector3> points;  // the curve's points it was built from, to notice a rebuilt curve
        Buffer buffer;
        bool seen = false;
    };
    // What one opaque mesh hands the shader: its model matrix, the matrix for its normals and its colour.
    struct Instance {
        float model[16];
        float normals[9];
        float color[4];
    };
    // The opaque meshes of one shape, drawn with one call; the buffer is written only where its data changed.
    struct Batch {
        unsigned vertexArray = 0;
        unsigned instances = 0;
        std::size_t capacity = 0;  // instances the buffer has room for
        std::vector<Instance> drawn;  // this frame's
        bool mirrored = false;  // one of them is turned inside out by a negative scale
        std::vector<Instance> uploaded;  // what the buffer holds
    };
    struct Clear {
        const MeshRenderer* mesh;
        Matrix4x4 model;
        float distance;
    };

    SceneRenderer() = default;
    void Refresh(Engine& engine);
    void DrawSky(bool behindTheScene);
    void DrawTracks(const float* viewProjection, Vector3 eye);
    void CollectMeshes(const Matrix4x4& viewProjection, Vector3 eye);
    void DrawOpaque(const float* viewProjection, Vector3 eye);
    void DrawClear(const float* viewProjection, Vector3 eye);
    static void Release(Buffer& buffer);
    static void UploadInstances(Batch& batch);

    std::unique_ptr<GlProgram> sky_;
    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> batched_;
    std::unique_ptr<GlProgram> ribbon_;
    std::array<Buffer, ShapeCount> shapes_{};
    // Each shape's corners of the box around its vertices, to leave out a mesh the camera cannot see.
    std::array<std::array<Vector3, 8>, ShapeCount> shapeCorners_{};
    std::array<Batch, ShapeCount> batches_{};
    std::vector<Ribbon> ribbons_;
    std::vector<Clear> clear_;
    unsigned emptyArray_ = 0;
    // The engine's tracks and meshes, searched for again only when its components change.
    std::vector<TrackPath*> tracks_;
    std::vector<const MeshRenderer*> meshes_;
    const Engine* listed_ = nullptr;
    std::uint64_t listedVersion_ = 0;
};

}  // namespace corvalen::platform
