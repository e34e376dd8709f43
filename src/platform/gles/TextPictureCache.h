// The pictures of the labels whose few texts repeat (floating income): each distinct text is drawn once, on the
// processor, from the glyph atlas's distance field with its rim and plate, into a layer of one array texture, and
// every label showing it is then one quad reading that layer. Hundreds of labels of one text cost a quad each.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDrawItem.h"
#include "platform/gles/GlyphAtlas.h"

namespace corvalen::platform {

// A picture is two coverages a pixel: red the text's, green what lies under it (rim and plate together), so the
// text and its rim fade at their own paces and take any colour. Rows run bottom first, as screen pixels do.
struct TextPicture {
    int width = 0;
    int height = 0;
    float emPixels = 0.0f;  // the largest run's em in the picture
    Rect lines;  // where the text's lines lie in the picture, in its pixels
    Rect solid;  // a part the plate surely covers whole (empty without a plate), in its pixels
    std::vector<std::uint8_t> pixels;  // width × height pairs
};

class TextPictureCache {
public:
    // Each layer of the array texture, in pixels, and how many texts are kept at once (the least recently drawn
    // gives way). A text needing more room than a layer, or a frame showing more texts, is drawn glyph by glyph.
    static constexpr int LayerWidth = 512;
    static constexpr int LayerHeight = 192;
    static constexpr int Layers = 16;
    // Pictures are drawn at least this large per em, and in steps of this much: a label growing in reuses the
    // picture of its full size, shrunk, instead of drawing a new one every few frames.
    static constexpr float SmallestEm = 64.0f;
    static constexpr float EmStep = 32.0f;

    // Where a label's picture is and how to draw it this frame.
    struct Placement {
        int layer = 0;
        Rect screen;  // the quad, in screen pixels
        Rect solid;  // where its plate covers it whole, in screen pixels (empty without a plate)
        float uMax = 0.0f, vMax = 0.0f;  // the picture's corner in its layer
        float lod = 0.0f;  // the mipmap level that shows it at its drawn size
    };

    // Whether the item can be drawn from a picture at all: a text of runs in one colour.
    static bool Cacheable(const UiDrawItem& item);
    // Draws the item's text at emPixels per em of its largest run into a picture, with the item's rim and plate.
    // Empty (width 0) when the text is empty.
    static TextPicture Draw(const UiDrawItem& item, const GlyphAtlas& atlas, float emPixels);

    explicit TextPictureCache(const GlyphAtlas& atlas) : atlas_(atlas) {}
    ~TextPictureCache();
    TextPictureCache(const TextPictureCache&) = delete;
    TextPictureCache& operator=(const TextPictureCache&) = delete;

    // Starts a frame: pictures used from now on are kept over any not used yet.
    void BeginFrame() { ++frame_; }
    // The item's picture, drawn now if it is new or needs to be larger; false when the item is not cacheable, its
    // picture does not fit a layer, or every layer holds a picture of this frame.
    bool Place(const UiDrawItem& item, Placement& placement);
    // Needs a current context: makes the texture on first use, sends it the pictures drawn since the last call
    // and binds it to the active unit.
    void Bind();
    // How many pictures were drawn so far (tests and benchmarks: a steady game draws none).
    std::size_t Drawn() const { return drawn_; }

private:
    struct Entry {
        // What the picture shows: every run's text, size and line, the alignment and the rim and plate.
        std::vector<TextRun> runs;
        int lineCount = 0;
        HorizontalAlignment alignment = HorizontalAlignment::Centre;
        float outlineWidth = 0.0f;
        float backingPadding = 0.0f;
        TextPicture picture;
        std::uint64_t lastFrame = 0;
        bool used = false;
        bool dirty = false;
    };
    static bool Shows(const Entry& entry, const UiDrawItem& item);

    const GlyphAtlas& atlas_;
    std::array<Entry, Layers> entries_{};
    std::uint64_t frame_ = 0;
    std::size_t drawn_ = 0;
    unsigned texture_ = 0;
    bool anyDirty_ = false;
    std::vector<std::uint8_t> upload_;  // one layer, cleared round the picture
};

}  // namespace corvalen::platform
