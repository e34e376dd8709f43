// Shapes are uploaded once; tracks when first seen and again only if their curve changes. Opaque meshes are drawn one
// call per shape, their matrices and colours kept in a buffer per shape that is written only where they changed, and
// a mesh wholly outside the view is left out of it (its vertices would be shaded only to be clipped away); the
// sky then fills what they left (behind them, so a software renderer shades each pixel once); see-through meshes
// come last, farthest first, without writing depth.
#include "platform/gles/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "platform/scene/Camera.h"
#include "platform/core/Engine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TrackPath.h"
#include "platform/gles/IndexedTriangles.h"
#include "platform/gles/MeshGeometry.h"
#include "platform/gles/TrackRibbon.h"

namespace corvalen::platform {

namespace {

constexpr const char* Header = "#version 300 es\nprecision highp float;\n";

// Every surface faces the eye (scenes may mirror shapes with negative scales, and planes have two sides); the sun
// gives the shading, a sky-over-ground ambient keeps shadowed sides readable, and distance hazes to the horizon. All
// of it is worked out at the corners: every surface is flat or finely faceted and the ground is a grid, so it
// varies little across a triangle, and a software renderer's pixels then cost no more than their colour.
constexpr const char* Lighting = R"(
uniform vec3 uSun;
uniform vec3 uEye;
uniform vec3 uHaze;
vec4 Shade(vec4 albedo, vec3 normal, vec3 world) {
    vec3 n = normalize(normal);
    vec3 toEye = uEye - world;
    if (dot(n, toEye) < 0.0) {
        n = -n;
    }
    float sun = max(dot(n, uSun), 0.0);
    vec3 ambient = mix(vec3(0.34, 0.32, 0.30), vec3(0.50, 0.55, 0.64), 0.5 + 0.5 * n.y);
    vec3 lit = albedo.rgb * (ambient + vec3(1.0, 0.96, 0.88) * 0.62 * sun);
    float haze = clamp((length(toEye) - 110.0) / 260.0, 0.0, 0.65);
    return vec4(mix(lit, uHaze, haze), albedo.a);
}
)";

constexpr const char* LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = Shade(uColor, uNormalMatrix * aNormal, world.xyz);
    gl_Position = uViewProjection * world;
}
)";

// The same lighting for the opaque meshes of one shape in one call: each instance brings its own matrices and colour.
constexpr const char* BatchedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vColor = Shade(iColor, iNormalMatrix * aNormal, world.xyz);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* RibbonVertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = Shade(aColor, vec3(0.0, 1.0, 0.0), aPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Meshes, see-through ones and the track all end here.
constexpr const char* LitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// A quad across the screen from the vertex number alone, shaded from the horizon up. It lies on the far plane, so
// drawn after the scene with the depth test it covers only what nothing else covers. Below three tenths of the
// screen the sky is the horizon colour the frame was cleared to (where its gradient starts), so the quad starts there.
constexpr const char* SkyVertex = R"(
out float vHeight;
void main() {
    vHeight = (gl_VertexID >> 1) == 0 ? 0.3 : 1.0;
    gl_Position = vec4(float((gl_VertexID & 1) * 2 - 1), vHeight * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* SkyFragment = R"(
in float vHeight;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uHorizon, uZenith, smoothstep(0.3, 1.0, vHeight)), 1.0);
}
)";

std::string Source(const char* body, bool lit = false) { return std::string(Header) + (lit ? Lighting : "") + body; }

// The vertex array reads the triangles' shared corners and their indices; count is the number of indices.
template <class Vertex>
void Upload(const std::vector<Vertex>& triangles, unsigned& vertexArray, unsigned& buffer, unsigned& indices,
            int& count) {
    const auto indexed = IndexedTriangles<Vertex>::From(triangles);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glGenBuffers(1, &indices);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.Vertices().size() * sizeof(Vertex)),
                 indexed.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexed.Indices().size() * sizeof(std::uint32_t)),
                 indexed.Indices().data(), GL_STATIC_DRAW);
    count = static_cast<int>(indexed.Indices().size());
}

// The matrix that turns a model's normals, its inverse transposed: the inverse's rows, which GL reads as columns.
// False for a shape flattened to nothing: it has none, and is not seen anyway.
bool NormalMatrix(const Matrix4x4& model, float (&normals)[9]) {
    const Matrix4x4 inverse = model.Inverse();
    if (inverse.m[15] == 0.0f && inverse.m[0] == 0.0f && inverse.m[5] == 0.0f && inverse.m[10] == 0.0f) {
        return false;
    }
    const float turned[9] = {inverse(0, 0), inverse(0, 1), inverse(0, 2), inverse(1, 0), inverse(1, 1),
                             inverse(1, 2), inverse(2, 0), inverse(2, 1), inverse(2, 2)};
    std::copy(std::begin(turned), std::end(turned), normals);
    return true;
}

// Whether the matrix mirrors what it moves (its turning part's determinant is negative).
bool TurnsInsideOut(const Matrix4x4& m) {
    const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                      m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                      m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    return det < 0.0f;
}

// Whether the box with these corners lies wholly on the outer side of one of the view's six planes, by more than
// rounding could move a vertex, so that nothing of what it holds reaches the screen.
bool OutsideView(const Matrix4x4& shapeToClip, const std::array<Vector3, 8>& corners) {
    std::array<float, 4> clip[8];
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector3 c = corners[i];
        for (int row = 0; row < 4; ++row) {
            clip[i][static_cast<std::size_t>(row)] =
                shapeToClip(row, 0) * c.x + shapeToClip(row, 1) * c.y + shapeToClip(row, 2) * c.z + shapeToClip(row, 3);
        }
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            bool allOut = true;
            for (const auto& corner : clip) {
                const float along = side * corner[axis];
                const float w = corner[3];
                const float margin = 1e-4f * (std::fabs(along) + std::fabs(w));
                if (!(along - w > margin)) {
                    allOut = false;
                    break;
                }
            }
            if (allOut) {
                return true;
            }
        }
    }
    return false;
}

void SetLight(const GlProgram& program, const float* viewProjection, Vector3 eye) {
    const Vector3 sun = SceneRenderer::SunDirection.Normalized();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection);
    glUniform3f(program.Uniform("uSun"), sun.x, sun.y, sun.z);
    glUniform3f(program.Uniform("uEye"), eye.x, eye.y, eye.z);
    glUniform3f(program.Uniform("uHaze"), SceneRenderer::Horizon.r, SceneRenderer::Horizon.g, SceneRenderer::Horizon.b);
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(std::string& error) {
    std::unique_ptr<SceneRenderer> renderer(new SceneRenderer());
    const std::string lit = Source(LitFragment);
    renderer->sky_ = GlProgram::Build("sky", Source(SkyVertex).c_str(), Source(SkyFragment).c_str(), error);
    renderer->lit_ = GlProgram::Build("mesh", Source(LitVertex, true).c_str(), lit.c_str(), error);
    renderer->batched_ = GlProgram::Build("meshes", Source(BatchedVertex, true).c_str(), lit.c_str(), error);
    renderer->ribbon_ = GlProgram::Build("track", Source(RibbonVertexSource, true).c_str(), lit.c_str(), error);
    if (!renderer->sky_ || !renderer->lit_ || !renderer->batched_ || !renderer->ribbon_) {
        return nullptr;
    }
    glGenVertexArrays(1, &renderer->emptyArray_);
    const MeshShape shapes[] = {MeshShape::Box,   MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule,
                                MeshShape::Plane, MeshShape::Cone,   MeshShape::Torus};
    const auto shapeAttributes = [] {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    };
    for (const MeshShape shape : shapes) {
        Buffer& buffer = renderer->shapes_[static_cast<std::size_t>(shape)];
        const std::vector<MeshVertex> triangles = MeshGeometry::Build(shape);
        Upload(triangles, buffer.vertexArray, buffer.vertices, buffer.indices, buffer.count);
        shapeAttributes();
        Vector3 low = triangles.front().position, high = low;
        for (const MeshVertex& vertex : triangles) {
            const Vector3 p = vertex.position;
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        auto& corners = renderer->shapeCorners_[static_cast<std::size_t>(shape)];
        for (std::size_t i = 0; i < corners.size(); ++i) {
            corners[i] = {(i & 1) != 0 ? high.x : low.x, (i & 2) != 0 ? high.y : low.y, (i & 4) != 0 ? high.z : low.z};
        }

        // The batch's own vertex array reads the same shape, and one instance's data per instance.
        Batch& batch = renderer->batches_[static_cast<std::size_t>(shape)];
        glGenVertexArrays(1, &batch.vertexArray);
        glGenBuffers(1, &batch.instances);
        glBindVertexArray(batch.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffer.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.indices);
        shapeAttributes();
        glBindBuffer(GL_ARRAY_BUFFER, batch.instances);
        const auto instanceAttribute = [](unsigned location, int size, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(offset));
            glVertexAttribDivisor(location, 1);
        };
        for (unsigned column = 0; column < 4; ++column) {
            instanceAttribute(2 + column, 4, offsetof(Instance, model) + column * 4 * sizeof(float));
        }
        for (unsigned column = 0; column < 3; ++column) {
            instanceAttribute(6 + column, 3, offsetof(Instance, normals) + column * 3 * sizeof(float));
        }
        instanceAttribute(9, 4, offsetof(Instance, color));
    }
    glBindVertexArray(0);
    return renderer;
}

SceneRenderer::~SceneRenderer() {
    for (Buffer& buffer : shapes_) {
        Release(buffer);
    }
    for (Batch& batch : batches_) {
        glDeleteVertexArrays(1, &batch.vertexArray);
        glDeleteBuffers(1, &batch.instances);
    }
    for (Ribbon& ribbon : ribbons_) {
        Release(ribbon.buffer);
    }
    glDeleteVertexArrays(1, &emptyArray_);
}

void SceneRenderer::Release(Buffer& buffer) {
    if (buffer.vertexArray != 0) {
        glDeleteVertexArrays(1, &buffer.vertexArray);
        glDeleteBuffers(1, &buffer.vertices);
        glDeleteBuffers(1, &buffer.indices);
    }
    buffer = {};
}

void SceneRenderer::Refresh(Engine& engine) {
    if (listed_ == &engine && listedVersion_ == engine.ComponentsVersion()) {
        return;
    }
    tracks_ = engine.FindComponents<TrackPath>();
    meshes_.clear();
    for (const MeshRenderer* mesh : engine.FindComponents<MeshRenderer>()) {
        meshes_.push_back(mesh);
    }
    listed_ = &engine;
    listedVersion_ = engine.ComponentsVersion();
}

void SceneRenderer::Draw(Engine& engine, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Shapes wind clockwise seen from outside (the frame is left-handed), and the projection keeps that on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);

    const Camera* camera = Camera::Main(engine);
    if (camera == nullptr) {
        DrawSky(false);
        return;
    }
    Refresh(engine);
    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    const Vector3 eye = camera->Object().Position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    DrawTracks(viewProjection.m, eye);
    CollectMeshes(viewProjection, eye);
    DrawOpaque(viewProjection.m, eye);
    DrawSky(true);
    DrawClear(viewProjection.m, eye);
    glBindVertexArray(0);
}

void SceneRenderer::DrawSky(bool behindTheScene) {
    if (behindTheScene) {
        glDepthMask(GL_FALSE);  // the depth test keeps it behind everything; it leaves the depth as it is
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    sky_->Use();
    glUniform3f(sky_->Uniform("uHorizon"), Horizon.r, Horizon.g, Horizon.b);
    glUniform3f(sky_->Uniform("uZenith"), Zenith.r, Zenith.g, Zenith.b);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (behindTheScene) {
        glDepthMask(GL_TRUE);
    }
}

void SceneRenderer::DrawTracks(const float* viewProjection, Vector3 eye) {
    for (Ribbon& ribbon : ribbons_) {
        ribbon.seen = false;
    }
    bool programSet = false;
    for (TrackPath* path : tracks_) {
        if (!path->IsActiveAndEnabled()) {
            continue;
        }
        if (!programSet) {
            ribbon_->Use();
            SetLight(*ribbon_, viewProjection, eye);
            programSet = true;
        }
        const Spline& spline = path->WorldSpline();
        auto found = std::find_if(ribbons_.begin(), ribbons_.end(), [&](const Ribbon& r) { return r.path == path; });
        if (found != ribbons_.end() && found->points != spline.Points()) {
            Release(found->buffer);
            ribbons_.erase(found);
            found = ribbons_.end();
        }
        if (found == ribbons_.end()) {
            Ribbon made;
            made.path = path;
            made.points = spline.Points();
            Upload(TrackRibbon::Build(spline), made.buffer.vertexArray, made.buffer.vertices, made.buffer.indices,
                   made.buffer.count);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                                  reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                                  reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
            ribbons_.push_back(std::move(made));
            found = ribbons_.end() - 1;
        }
        found->seen = true;
        glBindVertexArray(found->buffer.vertexArray);
        glDrawElements(GL_TRIANGLES, found->buffer.count, GL_UNSIGNED_INT, nullptr);
    }
    // Tracks gone with their scene give their buffers back (a new track may even reuse an old one's address).
    for (auto it = ribbons_.begin(); it != ribbons_.end();) {
        if (!it->seen) {
            Release(it->buffer);
            it = ribbons_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::CollectMeshes(const Matrix4x4& viewProjection, Vector3 eye) {
    // Room for every mesh of a shape, seen or not, so a turning camera that sees more of them allocates nothing.
    std::array<std::size_t, ShapeCount> ofShape{};
    for (const MeshRenderer* mesh : meshes_) {
        ++ofShape[static_cast<std::size_t>(mesh->shape)];
    }
    for (std::size_t shape = 0; shape < ShapeCount; ++shape) {
        Batch& batch = batches_[shape];
        batch.drawn.clear();
        batch.mirrored = false;
        if (batch.drawn.capacity() < ofShape[shape]) {
            batch.drawn.reserve(ofShape[shape]);
            batch.uploaded.reserve(ofShape[shape]);
        }
    }
    clear_.clear();
    for (const MeshRenderer* mesh : meshes_) {
        if (!mesh->IsDrawn() || !(mesh->color.a > 0.0f)) {
            continue;
        }
        const Matrix4x4 model = mesh->ShapeToWorld();
        if (mesh->color.a < 1.0f) {
            const Vector3 centre{model.m[12], model.m[13], model.m[14]};
            clear_.push_back({mesh, model, (centre - eye).SqrMagnitude()});
            continue;
        }
        float normals[9];
        if (!NormalMatrix(model, normals)) {
            continue;
        }
        Instance instance;
        std::copy(std::begin(model.m), std::end(model.m), instance.model);
        std::copy(std::begin(normals), std::end(normals), instance.normals);
        instance.color[0] = mesh->color.r;
        instance.color[1] = mesh->color.g;
        instance.color[2] = mesh->color.b;
        instance.color[3] = mesh->color.a;
        Batch& batch = batches_[static_cast<std::size_t>(mesh->shape)];
        // Whether the batch draws both sides goes by every mesh of it, seen or not, as it always has.
        batch.mirrored = batch.mirrored || TurnsInsideOut(model);
        if (OutsideView(viewProjection * model, shapeCorners_[static_cast<std::size_t>(mesh->shape)])) {
            continue;
        }
        batch.drawn.push_back(instance);
    }
    std::sort(clear_.begin(), clear_.end(), [](const Clear& a, const Clear& b) { return a.distance > b.distance; });
}

void SceneRenderer::UploadInstances(Batch& batch) {
    const std::size_t count = batch.drawn.size();
    glBindBuffer(GL_ARRAY_BUFFER, batch.instances);
    if (count > batch.capacity) {
        // Room for some more, so a few new meshes do not make it grow again at once.
        batch.capacity = count + count / 2 + 8;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.capacity * sizeof(Instance)), nullptr,
                     GL_DYNAMIC_DRAW);
        batch.uploaded.clear();
    }
    // Only the stretch from the first instance that changed to the last one that did.
    std::size_t first = 0;
    std::size_t last = count;
    const std::size_t kept = std::min(count, batch.uploaded.size());
    const auto same = [&](std::size_t i) {
        return std::memcmp(&batch.drawn[i], &batch.uploaded[i], sizeof(Instance)) == 0;
    };
    while (first < kept && same(first)) {
        ++first;
    }
    if (count <= batch.uploaded.size()) {
        while (last > first && same(last - 1)) {
            --last;
        }
    }
    if (last > first) {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
                        static_cast<GLsizeiptr>((last - first) * sizeof(Instance)), batch.drawn.data() + first);
    }
    batch.uploaded = batch.drawn;
}

void SceneRenderer::DrawOpaque(const float* viewProjection, Vector3 eye) {
    // Planes last: the ground is one, and what stands on it, drawn first, spares the shading of the ground it hides.
    constexpr MeshShape order[] = {MeshShape::Box,  MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule,
                                   MeshShape::Cone, MeshShape::Torus,  MeshShape::Plane};
    static_assert(std::size(order) == ShapeCount);
    bool programSet = false;
    for (const MeshShape kind : order) {
        const auto shape = static_cast<std::size_t>(kind);
        Batch& batch = batches_[shape];
        if (batch.drawn.empty()) {
            continue;
        }
        if (!programSet) {
            batched_->Use();
            SetLight(*batched_, viewProjection, eye);
            programSet = true;
        }
        UploadInstances(batch);
        // The far side of a closed shape is never seen: left out, it is neither set up nor shaded and then
        // covered. A plane has two sides, and a mirrored mesh winds the other way, so their batches keep both.
        if (kind != MeshShape::Plane && !batch.mirrored) {
            glEnable(GL_CULL_FACE);
        } else {
            glDisable(GL_CULL_FACE);
        }
        glBindVertexArray(batch.vertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, shapes_[shape].count, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.drawn.size()));
    }
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::DrawClear(const float* viewProjection, Vector3 eye) {
    if (clear_.empty()) {
        return;
    }
    lit_->Use();
    SetLight(*lit_, viewProjection, eye);
    const int model = lit_->Uniform("uModel");
    const int normalMatrix = lit_->Uniform("uNormalMatrix");
    const int color = lit_->Uniform("uColor");
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Clear& item : clear_) {
        float normals[9];
        if (!NormalMatrix(item.model, normals)) {
            continue;
        }
        const Buffer& shape = shapes_[static_cast<std::size_t>(item.mesh->shape)];
        glUniformMatrix4fv(model, 1, GL_FALSE, item.model.m);
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, normals);
        glUniform4f(color, item.mesh->color.r, item.mesh->color.g, item.mesh->color.b, item.mesh->color.a);
        glBindVertexArray(shape.vertexArray);
        glDrawElements(GL_TRIANGLES, shape.count, GL_UNSIGNED_INT, nullptr);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace corvalen::platform
