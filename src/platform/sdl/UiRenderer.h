// The interface pass: every shown image as a filled, optionally rounded rectangle and every label as distance-field
// glyphs, in the interface's draw order, all in one vertex stream and one draw call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiDrawItem.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/TextLayout.h"

namespace corvalen::platform {

class Engine;

// Rounded corners come from the full image's rectangle even where only part of it is filled, so a filling bar
// grows inside its rounded outline. Rounded panels and buttons get a faint top-to-bottom sheen; a button being
// held down is drawn darker; light text gets a soft drop shadow so it reads over the world, and a label may ask
// for a crisp outline as well.
class UiRenderer {
public:
    // How much darker a held button is.
    static constexpr float PressedShade = 0.8f;

    // Needs a current context; bakes the glyph atlas from the embedded fonts. nullptr with error on failure.
    static std::unique_ptr<UiRenderer> Create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Draw(Engine& engine, int width, int height);

    const GlyphAtlas& Atlas() const { return atlas_; }

private:
    struct Vertex {
        float x, y;
        float r, g, b, a;
        float u, v;
        float centreX, centreY, halfWidth, halfHeight;
        float radius;
        float mode;  // 0 a rectangle, 1 a glyph, 2 a glyph's shadow, 3 its outline
    };

    UiRenderer() = default;
    void AddImage(const UiDrawItem& item, bool pressed);
    void AddLabel(const UiDrawItem& item);
    void AddQuad(const Rect& rect, Color color, float u0, float v0, float u1, float v1, const Rect& shape, float radius,
                 float mode);

    GlyphAtlas atlas_;
    std::unique_ptr<GlProgram> program_;
    unsigned texture_ = 0;
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    std::vector<UiDrawItem> items_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<Vertex> vertices_;
};

}  // namespace corvalen::platform
