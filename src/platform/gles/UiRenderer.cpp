// The interface draws rectangles by a rounded-box distance in screen pixels and glyphs by the atlas's distance field,
// each with a program of its own, so both keep crisp edges at any window size.
#include "platform/gles/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/gles/GameGlyphAtlas.h"
#include "platform/ui/UiSystem.h"

namespace corvalen::platform {

namespace {

constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShapeOrRim;
layout(location = 4) in vec3 aLook;
layout(location = 5) in vec2 aShadowUv;
layout(location = 6) in float aFillEdge;
uniform vec2 uScreen;
out vec2 vUv;
// The same at a quad's four corners: flat, so no pixel pays for interpolating them.
flat out vec4 vColor;
flat out vec4 vShapeOrRim;
flat out vec3 vLook;
flat out vec2 vShadowUv;
flat out float vFillEdge;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShapeOrRim = aShapeOrRim;
    vLook = aLook;
    vShadowUv = aShadowUv;
    vFillEdge = aFillEdge;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rectangles at the near plane, into the depth buffer only.
constexpr const char* OccluderVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform vec2 uScreen;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, -1.0, 1.0);
}
)";

constexpr const char* OccluderSource = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
)";

// Both programs write premultiplied colour, so a glyph's layers compose in its shader and blend onto the frame once.
constexpr const char* RectangleSource = R"(#version 300 es
precision highp float;
flat in vec4 vColor;
flat in vec4 vShapeOrRim;  // centre and half size
flat in vec3 vLook;        // radius
out vec4 fragColor;
void main() {
    float radius = vLook.x;
    vec2 p = gl_FragCoord.xy - vShapeOrRim.xy;
    vec2 q = abs(p) - vShapeOrRim.zw + vec2(radius);
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);
    float sheen = radius > 0.0 ? 1.0 + 0.07 * clamp(p.y / max(vShapeOrRim.w, 1.0), -1.0, 1.0) : 1.0;
    float alpha = vColor.a * coverage;
    fragColor = vec4(min(vColor.rgb * sheen, vec3(1.0)) * alpha, alpha);
}
)";

// Bottom up: the rim (the glyph grown to the rim's field value), the soft shadow (the glyph a little grown, so light
// text keeps a dark edge even over light ground, shifted down and right), the glyph. What decides the branches is
// the same over a whole quad, so the atlas's level of detail is still taken from whole pixel blocks. Text without a
// shadow is drawn by a program built without it: a software renderer reads the texture for a shadow at every pixel
// even where the branch is not taken.
constexpr const char* GlyphHead = R"(#version 300 es
)";
constexpr const char* GlyphBody = R"(
precision highp float;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vShapeOrRim;  // the rim's colour
flat in vec3 vLook;        // rim edge, shadow alpha, edge width
flat in vec2 vShadowUv;
flat in float vFillEdge;   // the field value the glyph's own edge is drawn at
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float width = vLook.z;
    float edge = vFillEdge;
    float distance = texture(uAtlas, vUv).r;
    vec4 result = vec4(0.0);
    if (vLook.x > 0.0) {
        float rim = vShapeOrRim.a * smoothstep(vLook.x - width, vLook.x + width, distance);
        result = vec4(vShapeOrRim.rgb * rim, rim);
    }
#ifdef SHADOWED
    if (vLook.y > 0.0) {
        float field = texture(uAtlas, vUv - vShadowUv).r;
        float shadow = vLook.y * smoothstep(edge - 0.2 - width, edge + width, field);
        result = vec4(0.0, 0.0, 0.0, shadow) + result * (1.0 - shadow);
    }
#endif
    float fill = vColor.a * smoothstep(edge - width, edge + width, distance);
    fragColor = vec4(vColor.rgb * fill, fill) + result * (1.0 - fill);
}
)";

// A label from its text's picture: a unit square stretched over the label's quad, one instance a label. The picture
// holds the text's coverage and its rim's (plate included); the label's colours tint and fade them, the text over
// the rim, in premultiplied colour like the other programs.
constexpr const char* PictureVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aPicture;  // the picture's corner in its layer, the layer, the mipmap level
layout(location = 3) in vec4 aText;
layout(location = 4) in vec4 aRim;
layout(location = 5) in float aDepth;
uniform vec2 uScreen;
out vec2 vUv;
flat out vec2 vLayerLevel;
flat out vec4 vText;
flat out vec4 vRim;
void main() {
    vUv = aCorner * aPicture.xy;
    vLayerLevel = aPicture.zw;
    vText = aText;
    vRim = aRim;
    gl_Position = vec4((aRect.xy + aCorner * aRect.zw) / uScreen * 2.0 - 1.0, aDepth * 2.0 - 1.0, 1.0);
}
)";

// The opaque part of each picture, into the depth buffer only, before any picture is drawn: a label's pixels that a
// later label's plate (or an opaque panel, already there at the near plane) will hide fail the depth test before
// they are shaded. Where labels pile up over a busy station that is most of them.
constexpr const char* SolidVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aSolid;
layout(location = 2) in float aDepth;
uniform vec2 uScreen;
void main() {
    gl_Position = vec4((aSolid.xy + aCorner * aSolid.zw) / uScreen * 2.0 - 1.0, aDepth * 2.0 - 1.0, 1.0);
}
)";

// Depth steps between labels: a few of a 24-bit buffer's, so the nearest scene pixel is still far behind the
// farthest label. A coarser buffer only merges steps, and labels of equal depth are all drawn.
constexpr float PictureDepthStep = 4.0f / 16777216.0f;

// Pictures drawn about their own size read the full-size level with a sampler that has no other (a software renderer
// then works out no level at all); smaller ones, growing in, name their level.
constexpr const char* PictureHead = R"(#version 300 es
)";
constexpr const char* PictureBody = R"(
precision mediump float;
precision mediump sampler2DArray;
in vec2 vUv;
flat in vec2 vLayerLevel;
flat in vec4 vText;
flat in vec4 vRim;
uniform sampler2DArray uPictures;
out vec4 fragColor;
void main() {
#ifdef FULL_SIZE
    vec2 coverage = texture(uPictures, vec3(vUv, vLayerLevel.x)).rg;
#else
    vec2 coverage = textureLod(uPictures, vec3(vUv, vLayerLevel.x), vLayerLevel.y).rg;
#endif
    float fill = coverage.r * vText.a;
    float rim = coverage.g * vRim.a;
    fragColor = vec4(vText.rgb * fill, fill) + vec4(vRim.rgb * rim, rim) * (1.0 - fill);
}
)";

// The texture unit the pictures are read from; the glyph atlas keeps unit 0.
constexpr int PictureUnit = 1;

// The most atlas pixels a screen pixel may span for text to be read from the full-size level alone. Up to the square
// root of two the nearest mipmap is that level; the margin allows for a renderer that works the level out roughly.
constexpr float FullSizeReach = 1.35f;

// Text at most this many pixels high is drawn grown by SmallTextGrowth pixels along its outline, its edge's fade
// narrowed by SmallTextSharpening pixels a side.
constexpr float SmallText = 14.0f;
constexpr float SmallTextGrowth = 0.4f;
constexpr float SmallTextSharpening = 0.3f;
// The narrowest rim in pixels.
constexpr float MinRimPixels = 1.6f;

// Writes items into the buffer bound to target, which holds held: only the stretch from the first item that changed
// to the last one that did, and new storage only when they no longer fit (half as much again, so a growing
// interface seldom asks twice). A changing interface rewrites a few labels' worth of the storage it has rather than
// having the driver find, and the system fault in, fresh memory for all of it every frame.
template <class Item>
void Rewrite(GLenum target, std::size_t& capacity, const std::vector<Item>& items, const std::vector<Item>& held) {
    const std::size_t count = items.size();
    std::size_t first = 0;
    std::size_t last = count;
    if (count * sizeof(Item) > capacity) {
        capacity = count * sizeof(Item) + count * sizeof(Item) / 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    } else {
        const auto same = [&](std::size_t i) { return std::memcmp(&items[i], &held[i], sizeof(Item)) == 0; };
        const std::size_t kept = std::min(count, held.size());
        while (first < kept && same(first)) {
            ++first;
        }
        if (count <= held.size()) {
            while (last > first && same(last - 1)) {
                --last;
            }
        }
    }
    if (last > first) {
        glBufferSubData(target, static_cast<GLintptr>(first * sizeof(Item)),
                        static_cast<GLsizeiptr>((last - first) * sizeof(Item)), items.data() + first);
    }
}

bool IsLight(Color color) { return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.5f; }

// A rim fades at half its text's pace, so a fading label stays readable against any ground until nearly gone.
float RimFade(float textAlpha) { return textAlpha * 2.0f < 1.0f ? textAlpha * 2.0f : 1.0f; }

// Reads a texture's level 0 alone, filtered, clamped at its edges.
GLuint LinearSampler() {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

// A glyph gets a shadow when it is light and has no rim.
bool CastsShadow(const GlyphQuad& glyph, bool rimmed) {
    return !rimmed && IsLight(glyph.color) && glyph.color.a > 0.0f;
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(std::string& error) {
    std::unique_ptr<UiRenderer> renderer(new UiRenderer());
    if (!GameGlyphAtlas::Load(renderer->atlas_, error) || !renderer->BuildPrograms(error)) {
        return nullptr;
    }
    renderer->pictureFullSizeSampler_ = LinearSampler();
    renderer->fullSizeSampler_ = LinearSampler();

    renderer->MakeQuadArray();
    renderer->MakePictureArrays();
    glGetIntegerv(GL_DEPTH_BITS, &renderer->depthBits_);
    renderer->MakeOccluderArray();
    glBindVertexArray(0);
    return renderer;
}

bool UiRenderer::BuildPrograms(std::string& error) {
    rectangles_ = GlProgram::Build("interface rectangles", VertexSource, RectangleSource, error);
    const std::string plainText = std::string(GlyphHead) + GlyphBody;
    const std::string shadowedText = std::string(GlyphHead) + "#define SHADOWED\n" + GlyphBody;
    glyphs_ = rectangles_ ? GlProgram::Build("interface text", VertexSource, plainText.c_str(), error) : nullptr;
    shadowedGlyphs_ =
        glyphs_ ? GlProgram::Build("interface shadowed text", VertexSource, shadowedText.c_str(), error) : nullptr;
    occluders_ = shadowedGlyphs_ ? GlProgram::Build("interface occluders", OccluderVertexSource, OccluderSource, error)
                                 : nullptr;
    const std::string shrunkPictures = std::string(PictureHead) + PictureBody;
    const std::string fullSizePictures = std::string(PictureHead) + "#define FULL_SIZE\n" + PictureBody;
    pictureProgram_ =
        occluders_ ? GlProgram::Build("interface text pictures", PictureVertexSource, shrunkPictures.c_str(), error)
                   : nullptr;
    fullSizePictureProgram_ = pictureProgram_ ? GlProgram::Build("interface full-size text pictures",
                                                                 PictureVertexSource, fullSizePictures.c_str(), error)
                                              : nullptr;
    solidProgram_ = fullSizePictureProgram_
                        ? GlProgram::Build("interface text picture depth", SolidVertexSource, OccluderSource, error)
                        : nullptr;
    return solidProgram_ != nullptr;
}

void UiRenderer::MakeQuadArray() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 2, offsetof(Vertex, u));
    attribute(2, 4, offsetof(Vertex, r));
    attribute(3, 4, offsetof(Vertex, look.shapeOrRim));
    attribute(4, 3, offsetof(Vertex, look.radiusOrRimEdge));
    attribute(5, 2, offsetof(Vertex, look.shadowU));
    attribute(6, 1, offsetof(Vertex, look.fillEdge));
    // The element buffer belongs to the vertex array: it is grown in Draw while the array is bound.
    glGenBuffers(1, &indices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

void UiRenderer::MakePictureArrays() {
    // The pictures' unit square, then one instance of Picture a label.
    glGenVertexArrays(1, &pictureArray_);
    glBindVertexArray(pictureArray_);
    glGenBuffers(1, &pictureCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, pictureCorners_);
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &pictureBuffer_);
    for (GLuint index = 1; index <= 5; ++index) {
        glEnableVertexAttribArray(index);
        glVertexAttribDivisor(index, 1);
    }
    glGenVertexArrays(1, &solidArray_);
    glBindVertexArray(solidArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pictureCorners_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, pictureBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribDivisor(1, 1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Picture),
                          reinterpret_cast<const void*>(offsetof(Picture, solid)));
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Picture),
                          reinterpret_cast<const void*>(offsetof(Picture, depth)));
}

void UiRenderer::MakeOccluderArray() {
    glGenVertexArrays(1, &occluderArray_);
    glGenBuffers(1, &occluderBuffer_);
    glBindVertexArray(occluderArray_);
    glBindBuffer(GL_ARRAY_BUFFER, occluderBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &occluderBuffer_);
    glDeleteVertexArrays(1, &occluderArray_);
    glDeleteBuffers(1, &pictureCorners_);
    glDeleteBuffers(1, &pictureBuffer_);
    glDeleteVertexArrays(1, &pictureArray_);
    glDeleteVertexArrays(1, &solidArray_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteSamplers(1, &fullSizeSampler_);
    glDeleteSamplers(1, &pictureFullSizeSampler_);
}

UiRenderer::Batch& UiRenderer::BatchFor(Kind kind, const Rect& cover) {
    // From the last batch back: the first of the item's kind takes it, unless a batch drawn after that one
    // overlaps it, which must stay on top of it.
    for (std::size_t i = batchCount_; i-- > 0;) {
        Batch& batch = batches_[i];
        if (batch.kind == kind) {
            batch.covers.push_back(cover);
            return batch;
        }
        if (std::any_of(batch.covers.begin(), batch.covers.end(), [&](const Rect& r) { return r.Overlaps(cover); })) {
            break;
        }
    }
    if (batchCount_ == batches_.size()) {
        batches_.emplace_back();
    }
    Batch& batch = batches_[batchCount_++];
    batch.kind = kind;
    batch.vertices.clear();
    batch.pictures.clear();
    batch.covers.clear();
    batch.covers.push_back(cover);
    return batch;
}

void UiRenderer::AddQuad(Batch& batch, const Rect& rect, Color color, float u0, float v0, float u1, float v1,
                         const QuadLook& look) {
    const auto corner = [&](float x, float y, float u, float v) {
        return Vertex{x, y, u, v, color.r, color.g, color.b, color.a, look};
    };
    const float left = rect.x, right = rect.x + rect.width, bottom = rect.y, top = rect.y + rect.height;
    batch.vertices.insert(batch.vertices.end(), {corner(left, bottom, u0, v1), corner(right, bottom, u1, v1),
                                                 corner(right, top, u1, v0), corner(left, top, u0, v0)});
}

void UiRenderer::AddImage(const UiDrawItem& item, bool pressed) {
    const Rect filled = item.FilledRect();
    if (!(filled.width > 0.0f && filled.height > 0.0f) || !(item.color.a > 0.0f)) {
        return;
    }
    Color color = item.color;
    if (pressed) {
        color = {color.r * PressedShade, color.g * PressedShade, color.b * PressedShade, color.a};
    }
    const Rect& shape = item.screenRect;
    QuadLook look;
    look.shapeOrRim[0] = shape.x + 0.5f * shape.width;
    look.shapeOrRim[1] = shape.y + 0.5f * shape.height;
    look.shapeOrRim[2] = 0.5f * shape.width;
    look.shapeOrRim[3] = 0.5f * shape.height;
    look.radiusOrRimEdge = item.cornerRadius;
    AddQuad(BatchFor(Kind{}, filled), filled, color, 0, 0, 0, 0, look);
}

void UiRenderer::AddOccluder(const UiDrawItem& item) {
    if (!(item.color.a >= 1.0f)) {
        return;
    }
    // Where the image is surely opaque: its filled part, a pixel in from the softened edge, as the two bands
    // that miss its rounded corners (one band when it has none).
    const Rect filled = item.FilledRect();
    const Rect& shape = item.screenRect;
    const float inset = item.cornerRadius + 1.0f;
    const auto band = [&](float insetX, float insetY) {
        const float left = std::max(filled.x, shape.x + insetX);
        const float right = std::min(filled.x + filled.width, shape.x + shape.width - insetX);
        const float bottom = std::max(filled.y, shape.y + insetY);
        const float top = std::min(filled.y + filled.height, shape.y + shape.height - insetY);
        if (right > left && top > bottom) {
            occluderCorners_.insert(occluderCorners_.end(),
                                    {left, bottom, right, bottom, right, top, left, bottom, right, top, left, top});
            occluderRects_.push_back(Rect{left, bottom, right - left, top - bottom});
        }
    };
    band(inset, 1.0f);
    if (item.cornerRadius > 0.0f) {
        band(1.0f, inset);
    }
}

void UiRenderer::AddPicture(const UiDrawItem& item, const TextPictureCache::Placement& placement) {
    const Color text = item.runs.front().color;
    const float rimAlpha = item.outlineColor.a * RimFade(text.a);
    // A label fading out of the last half step of an 8-bit channel changes no pixel: its quad is left out.
    constexpr float Unseen = 0.5f / 255.0f;
    if (!(text.a >= Unseen) && !(rimAlpha >= Unseen)) {
        return;
    }
    const Rect& screen = placement.screen;
    if (!occluderCorners_.empty()) {
        picturesDepthTested_ = false;
    }
    // Opaque where the plate is whole and not yet fading.
    const Rect solid = rimAlpha >= 1.0f ? placement.solid : Rect{};
    Batch& batch = BatchFor(Kind{Kind::Program::Pictures, placement.lod <= std::log2(FullSizeReach)}, screen);
    batch.pictures.push_back(Picture{screen.x,
                                     screen.y,
                                     screen.width,
                                     screen.height,
                                     placement.uMax,
                                     placement.vMax,
                                     static_cast<float>(placement.layer),
                                     placement.lod,
                                     {text.r, text.g, text.b, text.a},
                                     {item.outlineColor.r, item.outlineColor.g, item.outlineColor.b, rimAlpha},
                                     {solid.x, solid.y, solid.width, solid.height},
                                     0.0f});
}

void UiRenderer::AddBacking(const UiDrawItem& item, float rimAlpha) {
    if (!(item.backingPadding > 0.0f) || !(rimAlpha > 0.0f) || !(item.textRect.width > 0.0f)) {
        return;
    }
    float largest = 0.0f;
    for (const TextRun& run : item.runs) {
        largest = std::max(largest, run.fontSize * item.pixelScale.y * item.fitScale);
    }
    const float padY = item.backingPadding * largest;
    const float padX = padY * (item.pixelScale.y > 0.0f ? item.pixelScale.x / item.pixelScale.y : 1.0f);
    const Rect plate{item.textRect.x - padX, item.textRect.y - padY, item.textRect.width + 2.0f * padX,
                     item.textRect.height + 2.0f * padY};
    QuadLook look;
    look.shapeOrRim[0] = plate.x + 0.5f * plate.width;
    look.shapeOrRim[1] = plate.y + 0.5f * plate.height;
    look.shapeOrRim[2] = 0.5f * plate.width;
    look.shapeOrRim[3] = 0.5f * plate.height;
    look.radiusOrRimEdge = 0.5f * std::min(plate.width, plate.height);
    const Color colour{item.outlineColor.r, item.outlineColor.g, item.outlineColor.b, rimAlpha};
    AddQuad(BatchFor(Kind{}, plate), plate, colour, 0, 0, 0, 0, look);
}

void UiRenderer::AddLabel(const UiDrawItem& item) {
    if (item.cachedPicture) {
        TextPictureCache::Placement placement;
        if (pictures_.Place(item, placement)) {
            AddPicture(item, placement);
            return;
        }
    }
    laid_.clear();
    TextLayout::Lay(item, atlas_, laid_);
    if (laid_.empty()) {
        return;
    }
    AddBacking(item, item.outlineColor.a * RimFade(item.runs.empty() ? 0.0f : item.runs.front().color.a));
    const bool rimmed = item.outlineWidth > 0.0f;
    Rect cover;
    const Kind kind = GlyphsKind(laid_, rimmed, cover);
    Batch& batch = BatchFor(kind, cover);
    for (const GlyphQuad& glyph : laid_) {
        if (!(glyph.pixelSize > 0.0f) || !(glyph.screen.width > 0.0f) || !(glyph.screen.height > 0.0f)) {
            continue;
        }
        QuadLook look = EdgeLook(glyph);
        if (rimmed) {
            AddRim(item, glyph, look);
        }
        if (CastsShadow(glyph, rimmed)) {
            AddShadow(glyph, look);
        }
        if (look.shapeOrRim[3] > 0.0f || look.shadowAlpha > 0.0f || glyph.color.a > 0.0f) {
            AddTrimmed(batch, glyph, look);
        }
    }
}

UiRenderer::Kind UiRenderer::GlyphsKind(const std::vector<GlyphQuad>& glyphs, bool rimmed, Rect& cover) {
    Kind kind{Kind::Program::Text, false};
    cover = glyphs.front().screen;
    // Atlas pixels per screen pixel along the axis that shrinks the most.
    float mostAtlasPerPixel = 0.0f;
    for (const GlyphQuad& glyph : glyphs) {
        cover = Rect::FromCorners(Vector2{std::min(cover.x, glyph.screen.x), std::min(cover.y, glyph.screen.y)},
                                  Vector2{std::max(cover.x + cover.width, glyph.screen.x + glyph.screen.width),
                                          std::max(cover.y + cover.height, glyph.screen.y + glyph.screen.height)});
        const float squash = glyph.squash > 0.0f && glyph.squash < 1.0f ? glyph.squash : 1.0f;
        mostAtlasPerPixel =
            std::max(mostAtlasPerPixel, glyph.pixelSize > 0.0f ? GlyphAtlas::EmPixels / glyph.pixelSize / squash
                                                               : std::numeric_limits<float>::infinity());
        if (CastsShadow(glyph, rimmed)) {
            kind.program = Kind::Program::ShadowedText;
        }
    }
    kind.fullSize = mostAtlasPerPixel <= FullSizeReach;
    return kind;
}

UiRenderer::QuadLook UiRenderer::EdgeLook(const GlyphQuad& glyph) {
    QuadLook look;
    // Atlas pixels per screen pixel, the two axes averaged (squashed text is narrower along x), make the
    // edge's fade about one screen pixel wide at any size.
    const float atlasPerPixel = GlyphAtlas::EmPixels / glyph.pixelSize;
    const float squash = glyph.squash > 0.0f ? glyph.squash : 1.0f;
    const float spread = 0.5f * (atlasPerPixel / squash + atlasPerPixel);
    // Small text is drawn a little heavier and with a sharper edge: a fade nearly two pixels wide eats most of
    // a thin stem, which then never reaches its colour and reads washed out. Fully so at SmallText pixels and
    // below, not at all from twice that.
    const float small = std::clamp((2.0f * SmallText - glyph.pixelSize) / SmallText, 0.0f, 1.0f);
    const float width = (0.9f - SmallTextSharpening * small) * GlyphAtlas::FieldPerAtlasPixel * spread;
    look.edgeWidth = width > 0.002f ? width : 0.002f;
    look.fillEdge = 0.5f - SmallTextGrowth * small * GlyphAtlas::FieldPerAtlasPixel * spread;
    return look;
}

void UiRenderer::AddRim(const UiDrawItem& item, const GlyphQuad& glyph, QuadLook& look) {
    const float rimAlpha = item.outlineColor.a * RimFade(glyph.color.a);
    if (!(rimAlpha > 0.0f)) {
        return;
    }
    // Never thinner than the pixels that make a rim read as one rather than as a blurred edge.
    const float ems = std::max(item.outlineWidth, MinRimPixels / glyph.pixelSize);
    // It grows with the glyph, as far as the field reaches: its fade ends inside the field, or the
    // whole of the glyph's square would be tinted where the field has run out.
    look.radiusOrRimEdge =
        std::max({GlyphAtlas::OutlineEdge(ems) - (0.5f - look.fillEdge), GlyphAtlas::OutlineEdge(1.0f),
                  look.edgeWidth + 0.5f * GlyphAtlas::FieldPerAtlasPixel});
    look.shapeOrRim[0] = item.outlineColor.r;
    look.shapeOrRim[1] = item.outlineColor.g;
    look.shapeOrRim[2] = item.outlineColor.b;
    look.shapeOrRim[3] = rimAlpha;
}

void UiRenderer::AddShadow(const GlyphQuad& glyph, QuadLook& look) {
    // The shadow lies a twentieth of an em (at least a pixel) down and to the right; it fits inside the
    // glyph's square, whose field reaches well past the grown outline. A rimmed glyph has its dark edge
    // already, and the rim would hide nearly all of it.
    const float drop = glyph.pixelSize * 0.05f > 1.0f ? glyph.pixelSize * 0.05f : 1.0f;
    look.shadowAlpha = 0.45f * glyph.color.a;
    look.shadowU = drop * (glyph.u1 - glyph.u0) / glyph.screen.width;
    look.shadowV = drop * (glyph.v1 - glyph.v0) / glyph.screen.height;
}

void UiRenderer::AddTrimmed(Batch& batch, const GlyphQuad& glyph, const QuadLook& look) {
    // The atlas keeps Spread pixels of field round each glyph, for the widest rim; the quad needs only as far as
    // what it draws reaches past the outline (the edge's fade, the rim, the shadow and its drop) and a pixel for
    // the filtering, and every pixel less is one a software renderer does not sample.
    const float field = GlyphAtlas::FieldPerAtlasPixel;
    float reach = look.edgeWidth / field;
    if (look.shapeOrRim[3] > 0.0f) {
        reach = std::max(reach, (0.5f - look.radiusOrRimEdge + look.edgeWidth) / field);
    }
    const float atlasWide = (glyph.u1 - glyph.u0) * static_cast<float>(atlas_.Width());
    const float atlasHigh = (glyph.v1 - glyph.v0) * static_cast<float>(atlas_.Height());
    if (look.shadowAlpha > 0.0f) {
        const float drop = std::max(look.shadowU * static_cast<float>(atlas_.Width()),
                                    look.shadowV * static_cast<float>(atlas_.Height()));
        reach = std::max(reach, (0.2f + look.edgeWidth) / field + drop);
    }
    const float trim = std::min(static_cast<float>(GlyphAtlas::Spread) - (reach + 1.0f), 0.5f * atlasHigh);
    if (!(trim > 0.0f) || !(atlasWide > 2.0f * trim)) {
        AddQuad(batch, glyph.screen, glyph.color, glyph.u0, glyph.v0, glyph.u1, glyph.v1, look);
        return;
    }
    const float acrossX = trim * glyph.screen.width / atlasWide, acrossY = trim * glyph.screen.height / atlasHigh;
    const Rect screen{glyph.screen.x + acrossX, glyph.screen.y + acrossY, glyph.screen.width - 2.0f * acrossX,
                      glyph.screen.height - 2.0f * acrossY};
    const float du = trim / static_cast<float>(atlas_.Width()), dv = trim / static_cast<float>(atlas_.Height());
    AddQuad(batch, screen, glyph.color, glyph.u0 + du, glyph.v0 + dv, glyph.u1 - du, glyph.v1 - dv, look);
}

void UiRenderer::Upload() {
    const std::size_t quads = vertices_.size() / 4;
    if (quads > indexedQuads_) {
        // Two triangles a quad, for the most quads seen so far and some more, so it rarely grows.
        indexedQuads_ = quads + quads / 2 + 64;
        std::vector<unsigned> indices;
        indices.reserve(indexedQuads_ * 6);
        for (unsigned quad = 0; quad < indexedQuads_; ++quad) {
            const unsigned first = quad * 4;
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                     indices.data(), GL_STATIC_DRAW);
    }
    // An interface that did not move since the last frame is drawn again from what the buffer holds.
    const bool same = vertices_.size() == uploaded_.size() &&
                      std::memcmp(vertices_.data(), uploaded_.data(), vertices_.size() * sizeof(Vertex)) == 0;
    if (!same) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        Rewrite(GL_ARRAY_BUFFER, vertexBytes_, vertices_, uploaded_);
        uploaded_ = vertices_;
    }
}

void UiRenderer::Prepare(Engine& engine) {
    UiSystem& ui = UiSystem::Of(engine);
    const std::size_t count = ui.CollectDrawList(items_);
    const Button* held = ui.PressedButton();
    const SceneObject* heldObject = held != nullptr ? &held->Object() : nullptr;
    batchCount_ = 0;
    occluderCorners_.clear();
    occluderRects_.clear();
    pictures_.BeginFrame();
    picturesDepthTested_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        const UiDrawItem& item = items_[i];
        if (item.kind == UiDrawKind::Image) {
            AddImage(item, heldObject != nullptr && item.object == heldObject);
            AddOccluder(item);
        } else {
            AddLabel(item);
        }
    }
    vertices_.clear();
    pictureCount_ = 0;
    for (std::size_t i = 0; i < batchCount_; ++i) {
        vertices_.insert(vertices_.end(), batches_[i].vertices.begin(), batches_[i].vertices.end());
        pictureCount_ += batches_[i].pictures.size();
    }
    // The later drawn, the nearer; every label in front of the scene and behind the near plane's occluders.
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < batchCount_; ++i) {
        for (Picture& picture : batches_[i].pictures) {
            picture.depth = static_cast<float>(pictureCount_ - drawn++) * PictureDepthStep;
        }
    }
}

void UiRenderer::GatherPictures(int width, int height) {
    // A label is hidden where the depth test keeps it from every pixel: only while the pictures are tested against
    // a depth that keeps every label's step apart (the opaque images' marks at the near plane included).
    const bool leaveOut = picturesDepthTested_ && depthBits_ >= 24;
    if (leaveOut) {
        coverage_.Reset(width, height);
        for (const Rect& rect : occluderRects_) {
            coverage_.Cover(rect);
        }
    }
    for (std::size_t i = batchCount_; leaveOut && i-- > 0;) {
        std::vector<Picture>& pictures = batches_[i].pictures;
        // Newest first, the kept ones gathered at the back in their order.
        std::size_t kept = pictures.size();
        for (std::size_t j = pictures.size(); j-- > 0;) {
            Picture& picture = pictures[j];
            if (coverage_.Covers(Rect{picture.x, picture.y, picture.width, picture.height})) {
                continue;
            }
            // A plate whose mark newer ones cover already would only mark the depth again where it is nearer:
            // its label is still drawn (it shows round its plate), its mark is not.
            const Rect solid{picture.solid[0], picture.solid[1], picture.solid[2], picture.solid[3]};
            if (solid.width > 0.0f && coverage_.Covers(solid)) {
                std::fill(std::begin(picture.solid), std::end(picture.solid), 0.0f);
            } else if (solid.width > 0.0f) {
                coverage_.Cover(solid);
            }
            pictures[--kept] = picture;
        }
        pictures.erase(pictures.begin(), pictures.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    pictureStream_.clear();
    // Room for every label, left out or not, so a frame that hides fewer does not make it grow.
    pictureStream_.reserve(pictureCount_);
    anySolid_ = false;
    for (std::size_t i = 0; i < batchCount_; ++i) {
        for (const Picture& picture : batches_[i].pictures) {
            pictureStream_.push_back(picture);
            anySolid_ = anySolid_ || picture.solid[2] > 0.0f;
        }
    }
}

void UiRenderer::DrawPictures(const Batch& batch, std::size_t first) {
    glBindVertexArray(pictureArray_);
    glBindBuffer(GL_ARRAY_BUFFER, pictureBuffer_);
    // The batch's instances start where its pictures lie in the stream (no base instance in OpenGL ES 3.0).
    const auto attribute = [first](GLuint index, std::size_t offset) {
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(Picture),
                              reinterpret_cast<const void*>(first * sizeof(Picture) + offset));
    };
    attribute(1, offsetof(Picture, x));
    attribute(2, offsetof(Picture, uMax));
    attribute(3, offsetof(Picture, text));
    attribute(4, offsetof(Picture, rim));
    glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, sizeof(Picture),
                          reinterpret_cast<const void*>(first * sizeof(Picture) + offsetof(Picture, depth)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.pictures.size()));
    glBindVertexArray(vertexArray_);
}

void UiRenderer::DrawOccluders(int width, int height) {
    if (occluderCorners_.empty()) {
        return;
    }
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    occluders_->Use();
    glUniform2f(occluders_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(occluderArray_);
    if (occluderCorners_ != occludersUploaded_) {
        glBindBuffer(GL_ARRAY_BUFFER, occluderBuffer_);
        Rewrite(GL_ARRAY_BUFFER, occluderBytes_, occluderCorners_, occludersUploaded_);
        occludersUploaded_ = occluderCorners_;
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(occluderCorners_.size() / 2));
    glBindVertexArray(0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LESS);
}

void UiRenderer::Draw(int width, int height) {
    if (vertices_.empty() && pictureCount_ == 0) {
        return;
    }
    GatherPictures(width, height);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    atlasTexture_.Bind();
    if (!pictureStream_.empty()) {
        UploadPictures();
        if (anySolid_ && picturesDepthTested_) {
            MarkSolidDepth(width, height);
        }
    }
    glBindVertexArray(vertexArray_);
    Upload();
    DrawState state;
    for (std::size_t i = 0; i < batchCount_; ++i) {
        const Batch& batch = batches_[i];
        if (batch.kind.program == Kind::Program::Pictures) {
            DrawPictureBatch(batch, width, height, state);
        } else {
            DrawQuadBatch(batch, width, height, state);
        }
    }
    if (state.fullSize) {
        glBindSampler(0, 0);
    }
    if (!pictureStream_.empty()) {
        glBindSampler(PictureUnit, 0);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void UiRenderer::UploadPictures() {
    glActiveTexture(GL_TEXTURE0 + PictureUnit);
    pictures_.Bind();
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, pictureBuffer_);
    Rewrite(GL_ARRAY_BUFFER, pictureBytes_, pictureStream_, picturesUploaded_);
    if (picturesUploaded_.capacity() < pictureStream_.size()) {
        // Room for more, as the stream's own has, so a few more labels do not make it grow again at once.
        picturesUploaded_.reserve(pictureStream_.capacity());
    }
    picturesUploaded_ = pictureStream_;
}

void UiRenderer::MarkSolidDepth(int width, int height) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    solidProgram_->Use();
    glUniform2f(solidProgram_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(solidArray_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(pictureStream_.size()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
}

void UiRenderer::DrawPictureBatch(const Batch& batch, int width, int height, DrawState& state) {
    if (batch.pictures.empty()) {
        return;
    }
    const GlProgram* program = batch.kind.fullSize ? fullSizePictureProgram_.get() : pictureProgram_.get();
    if (state.used != program) {
        program->Use();
        glUniform2f(program->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        glUniform1i(program->Uniform("uPictures"), PictureUnit);
        state.used = program;
    }
    glBindSampler(PictureUnit, batch.kind.fullSize ? pictureFullSizeSampler_ : 0);
    if (picturesDepthTested_) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    }
    DrawPictures(batch, state.firstPicture);
    glDisable(GL_DEPTH_TEST);
    state.firstPicture += batch.pictures.size();
}

void UiRenderer::DrawQuadBatch(const Batch& batch, int width, int height, DrawState& state) {
    const std::size_t quads = batch.vertices.size() / 4;
    if (quads == 0) {
        return;
    }
    const bool text = batch.kind.program != Kind::Program::Rectangles;
    const GlProgram* program = !text                                       ? rectangles_.get()
                               : batch.kind.program == Kind::Program::Text ? glyphs_.get()
                                                                           : shadowedGlyphs_.get();
    if (program != state.used) {
        program->Use();
        glUniform2f(program->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
        if (text) {
            glUniform1i(program->Uniform("uAtlas"), 0);
        }
        state.used = program;
    }
    if (text && batch.kind.fullSize != state.fullSize) {
        state.fullSize = batch.kind.fullSize;
        glBindSampler(0, state.fullSize ? fullSizeSampler_ : 0);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(state.firstQuad * 6 * sizeof(unsigned)));
    state.firstQuad += quads;
}

}  // namespace corvalen::platform
