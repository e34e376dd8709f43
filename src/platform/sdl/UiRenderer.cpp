// The interface's one program draws rectangles by a rounded-box distance in screen pixels and glyphs by the atlas's
// distance field, so both keep crisp edges at any window size.
#include "platform/sdl/UiRenderer.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "platform/ui/Button.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace corvalen::platform {

namespace {

// Positions arrive in pixels from the bottom left and become clip space: on a screen 540 wide, x =
// 135 gives 135 / 540 * 2 - 1 = -0.5. The attribute locations must match the attribute calls in
// Create.
constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec2 aRadiusMode;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
out vec4 vShape;
out vec2 vRadiusMode;
void main() {
    vColor = aColor;
    vUv = aUv;
    vShape = aShape;
    vRadiusMode = aRadiusMode;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Mode 0 measures the pixel's distance to a rounded box given by centre and half size, negative
// inside, and turns it into a ramp one pixel wide: on the edge coverage is 0.5, half a pixel
// further in it is 1. Rounded boxes also get up to 7 percent lighter towards the top and darker
// towards the bottom. The other modes cut the atlas field, whose glyph edge lies at 0.5, with a
// softness taken from how fast the field changes per screen pixel.
constexpr const char* FragmentSource = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vUv;
in vec4 vShape;
in vec2 vRadiusMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    float radius = vRadiusMode.x;
    float mode = vRadiusMode.y;
    // Sampled and differentiated outside the branch, where derivatives are defined.
    float distance = texture(uAtlas, vUv).r;
    float width = max(fwidth(distance) * 0.7, 0.002);
    if (mode < 0.5) {
        vec2 p = gl_FragCoord.xy - vShape.xy;
        vec2 q = abs(p) - vShape.zw + vec2(radius);
        float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float coverage = clamp(0.5 - outside, 0.0, 1.0);
        float sheen = radius > 0.0 ? 1.0 + 0.07 * clamp(p.y / max(vShape.w, 1.0), -1.0, 1.0) : 1.0;
        fragColor = vec4(min(vColor.rgb * sheen, vec3(1.0)), vColor.a * coverage);
    } else {
        // Mode 1 is the glyph itself; mode 2 its soft shadow, the glyph grown a little, so light text keeps a dark
        // rim even over light ground; mode 3 a crisp outline, the glyph grown to the field value given in place
        // of a radius.
        float alpha = mode < 1.5 ? smoothstep(0.5 - width, 0.5 + width, distance)
                    : mode < 2.5 ? smoothstep(0.3 - width, 0.5 + width, distance)
                                 : smoothstep(radius - width, radius + width, distance);
        fragColor = vec4(vColor.rgb, vColor.a * alpha);
    }
}
)";

// Weighs the channels by how bright they look and ignores alpha; AddLabel gives a shadow only to
// colours that pass.
bool IsLight(Color color) { return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.5f; }

}  // namespace

// Needs a current OpenGL ES context. Baking and building the program come first, so a failure
// returns with error passed on before the texture and buffers are made.
std::unique_ptr<UiRenderer> UiRenderer::Create(std::string& error) {
    std::unique_ptr<UiRenderer> renderer(new UiRenderer());
    if (!renderer->atlas_.Bake(EmbeddedFonts::Regular(), EmbeddedFonts::Bold(), error)) {
        return nullptr;
    }
    renderer->program_ = GlProgram::Build("interface", VertexSource, FragmentSource, error);
    if (!renderer->program_) {
        return nullptr;
    }
    const GlyphAtlas& atlas = renderer->atlas_;
    glGenTextures(1, &renderer->texture_);
    glBindTexture(GL_TEXTURE_2D, renderer->texture_);
    // Rows of one-byte pixels are packed tightly; with the default alignment of 4, an atlas width
    // not divisible by 4 would be read skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    // Small text samples the field several atlas pixels per screen pixel: the mipmaps average it first, so thin
    // strokes (the bars of an E) are not skipped between samples. Distances average well, so each smaller level
    // is still a field of the same glyphs.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &renderer->vertexArray_);
    glGenBuffers(1, &renderer->buffer_);
    // The vertex array remembers each attribute's layout and the buffer bound when it was set, so
    // the buffer has to be bound before the attribute calls.
    glBindVertexArray(renderer->vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->buffer_);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    // Each call names only the first float of its group, so Vertex must keep r, g, b, a and the
    // centre and half sizes next to each other, in the order AddQuad fills them.
    attribute(0, 2, offsetof(Vertex, x));
    attribute(1, 4, offsetof(Vertex, r));
    attribute(2, 2, offsetof(Vertex, u));
    attribute(3, 4, offsetof(Vertex, centreX));
    attribute(4, 2, offsetof(Vertex, radius));
    glBindVertexArray(0);
    return renderer;
}

// The context must still be current here, so the renderer has to go before the window that owns
// it.
UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &texture_);
}

// rect is the area covered, shape the box that mode 0 measures its rounded edge from. Glyph modes
// ignore shape, and mode 3 reads radius as a field value.
void UiRenderer::AddQuad(const Rect& rect, Color color, float u0, float v0, float u1, float v1, const Rect& shape,
                         float radius, float mode) {
    const float cx = shape.x + 0.5f * shape.width, cy = shape.y + 0.5f * shape.height;
    const float hw = 0.5f * shape.width, hh = 0.5f * shape.height;
    const auto corner = [&](float x, float y, float u, float v) {
        return Vertex{x, y, color.r, color.g, color.b, color.a, u, v, cx, cy, hw, hh, radius, mode};
    };
    const float left = rect.x, right = rect.x + rect.width, bottom = rect.y, top = rect.y + rect.height;
    // v0 belongs to the top edge, so the bottom corners take v1.
    const Vertex a = corner(left, bottom, u0, v1), b = corner(right, bottom, u1, v1);
    const Vertex c = corner(right, top, u1, v0), d = corner(left, top, u0, v0);
    // Two triangles sharing the diagonal from a to c, written out as six vertices because Draw
    // uses no index buffer.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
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
    // The rounding is measured from the whole screenRect: where the filled part stops short of it,
    // the cut is straight and only the item's real corners are round.
    AddQuad(filled, color, 0, 0, 0, 0, item.screenRect, item.cornerRadius, 0.0f);
}

// Rims go in first, then shadows, then the glyphs, each in a pass over the whole label. With no
// depth test later quads cover earlier ones, so a single pass would let one letter's rim or shadow
// fall on its neighbour.
void UiRenderer::AddLabel(const UiDrawItem& item) {
    glyphs_.clear();
    TextLayout::Lay(item, atlas_, glyphs_);
    if (item.outlineWidth > 0.0f) {
        const float edge = GlyphAtlas::OutlineEdge(item.outlineWidth);
        for (const GlyphQuad& glyph : glyphs_) {
            // The rim fades at half the text's pace, so a fading label stays readable against any ground until
            // it is nearly gone.
            const float fade = glyph.color.a * 2.0f < 1.0f ? glyph.color.a * 2.0f : 1.0f;
            // Text at alpha 0.3 gives its rim 0.6 of the outline's alpha; from 0.5 upwards the rim
            // has all of it.
            const Color rim{item.outlineColor.r, item.outlineColor.g, item.outlineColor.b, item.outlineColor.a * fade};
            if (rim.a > 0.0f) {
                AddQuad(glyph.screen, rim, glyph.u0, glyph.v0, glyph.u1, glyph.v1, glyph.screen, edge, 3.0f);
            }
        }
    }
    for (const GlyphQuad& glyph : glyphs_) {
        if (!IsLight(glyph.color) || !(glyph.color.a > 0.0f)) {
            continue;
        }
        // A twentieth of the em but at least one pixel: 2 pixels for a 40-pixel em, 1 for 20 and
        // below. It falls to the right and, as y points up, downwards.
        const float drop = glyph.pixelSize * 0.05f > 1.0f ? glyph.pixelSize * 0.05f : 1.0f;
        Rect shadow = glyph.screen;
        shadow.x += drop;
        shadow.y -= drop;
        AddQuad(shadow, Color{0.0f, 0.0f, 0.0f, 0.45f * glyph.color.a}, glyph.u0, glyph.v0, glyph.u1, glyph.v1, shadow,
                0.0f, 2.0f);
    }
    for (const GlyphQuad& glyph : glyphs_) {
        AddQuad(glyph.screen, glyph.color, glyph.u0, glyph.v0, glyph.u1, glyph.v1, glyph.screen, 0.0f, 1.0f);
    }
}

// Gathers the frame's items into one vertex list and draws it in a single call, in list order, so
// later items lie on top. width and height must be in the same pixels as the items' rectangles.
void UiRenderer::Draw(Engine& engine, int width, int height) {
    UiSystem& ui = UiSystem::Of(engine);
    ui.CollectDrawList(items_);
    const Button* held = ui.PressedButton();
    const SceneObject* heldObject = held != nullptr ? &held->Object() : nullptr;
    vertices_.clear();
    for (const UiDrawItem& item : items_) {
        if (item.kind == UiDrawKind::Image) {
            // Only images on the pressed button's own object are darkened; its labels and images
            // on other objects keep their colour.
            AddImage(item, heldObject != nullptr && item.object == heldObject);
        } else {
            AddLabel(item);
        }
    }
    if (vertices_.empty()) {
        return;
    }
    glViewport(0, 0, width, height);
    // Every quad has the same depth, so order alone decides what is on top. Depth test and culling
    // stay off afterwards; a later pass that needs them must switch them on.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    glUniform2f(program_->Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    // The sampler takes the texture unit's number, not the texture's name; it matches GL_TEXTURE0
    // below.
    glUniform1i(program_->Uniform("uAtlas"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    // Binding the vertex array does not bring back the array buffer binding, which the upload
    // below needs.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the buffer's whole store, so its size follows the frame's vertex count and the
    // driver need not wait for a draw still reading the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace corvalen::platform
