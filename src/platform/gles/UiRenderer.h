// The interface pass: every shown image as a filled, optionally rounded rectangle and every label as distance-field
// glyphs, in the interface's draw order, all in one vertex stream uploaded only in frames that change it. A glyph is
// one quad whatever it wears (rim, drop shadow), composed in its shader. A label whose few texts repeat (floating
// income) is one instanced quad of its text's kept picture instead (TextPictureCache). Rectangles, glyphs and
// pictures have a program each (a software renderer slows every pixel of a program that samples a texture, even
// where it does not), and each quad joins the latest batch of its kind that nothing drawn after it covers, so the
// draw order shows unchanged in a handful of draw calls.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiDrawItem.h"
#include "platform/gles/CoverageMask.h"
#include "platform/gles/GlProgram.h"
#include "platform/gles/GlyphAtlas.h"
#include "platform/gles/GlyphAtlasTexture.h"
#include "platform/gles/TextLayout.h"
#include "platform/gles/TextPictureCache.h"

namespace corvalen::platform {

class Engine;

// Rounded corners come from the full image's rectangle even where only part of it is filled, so a filling bar
// grows inside its rounded outline. Rounded panels and buttons get a faint top-to-bottom sheen; a button being
// held down is drawn darker; light text gets a soft drop shadow so it reads over the world, and a label may ask
// for a crisp outline instead (never thinner than a pixel and a half). Small text is drawn a little heavier, so its
// thin stems keep their weight at phone sizes.
class UiRenderer {
public:
    // How much darker a held button is.
    static constexpr float PressedShade = 0.8f;

    // Needs a current context; loads the glyph atlas (GameGlyphAtlas). nullptr with error on failure.
    static std::unique_ptr<UiRenderer> Create(std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // A frame in three steps: Prepare lists the interface; DrawOccluders, before the scene, marks the depth
    // buffer where opaque images will hide it, so the scene's pixels there fail the depth test before they are
    // shaded (a third of a phone's screen is panels and buttons); Draw then draws the interface over the scene.
    void Prepare(Engine& engine);
    void DrawOccluders(int width, int height);
    void Draw(int width, int height);

    const GlyphAtlas& Atlas() const { return atlas_; }
    const TextPictureCache& Pictures() const { return pictures_; }

private:
    // What a quad needs beyond its corners, its colour and its square of the atlas. A rectangle uses shape and
    // radius; a glyph the rest. Edge width and shadow offset are in the field's units and the atlas's.
    struct QuadLook {
        float shapeOrRim[4] = {0, 0, 0, 0};  // a rectangle's centre and half size, or a glyph's rim colour
        float radiusOrRimEdge = 0.0f;  // a rectangle's corner radius, or the rim's field value (0: none)
        float shadowAlpha = 0.0f;  // a glyph's drop shadow (0: none)
        float edgeWidth = 0.0f;  // half the field's span over which a glyph's edge fades
        float shadowU = 0.0f, shadowV = 0.0f;
        float fillEdge = 0.5f;  // a glyph's own outline in the field (below 0.5: grown)
    };
    struct Vertex {
        float x, y;
        float u, v;
        float r, g, b, a;
        QuadLook look;
    };

    // What a batch draws with: its program (text with a shadow has its own), and for text how the atlas is read.
    // Text drawn at least about as large as the atlas holds its glyphs is read from the atlas's full-size level
    // alone: that is the level the mipmaps would give it anyway, and a software renderer then does not work out a
    // level for every block of pixels (the fare labels of a busy game are such text).
    struct Kind {
        enum class Program { Rectangles, Text, ShadowedText, Pictures };
        Program program = Program::Rectangles;
        bool fullSize = false;
        bool operator==(const Kind&) const = default;
    };
    // One label drawn from its text's picture: its quad, its layer and level, its text's and rim's colours, the
    // part its plate makes opaque (nothing while the plate fades), and its depth: the later drawn, the nearer.
    struct Picture {
        float x, y, width, height;
        float uMax, vMax, layer, lod;
        float text[4];
        float rim[4];
        float solid[4];
        float depth;
    };
    // Quads of one kind drawn in one call (vertices, or pictures for the picture program), and the screen
    // rectangles of the items they came from.
    struct Batch {
        Kind kind;
        std::vector<Vertex> vertices;
        std::vector<Picture> pictures;
        std::vector<Rect> covers;
    };

    UiRenderer() = default;
    void AddImage(const UiDrawItem& item, bool pressed);
    void AddOccluder(const UiDrawItem& item);
    // The glyph's quad cut down to the part of its field that what it wears can reach.
    void AddTrimmed(Batch& batch, const GlyphQuad& glyph, const QuadLook& look);
    void AddLabel(const UiDrawItem& item);
    // The kind of batch the laid glyphs join and the rectangle they cover.
    static Kind GlyphsKind(const std::vector<GlyphQuad>& glyphs, bool rimmed, Rect& cover);
    // A glyph's edge: its fade about a screen pixel wide, small text heavier and sharper.
    static QuadLook EdgeLook(const GlyphQuad& glyph);
    static void AddRim(const UiDrawItem& item, const GlyphQuad& glyph, QuadLook& look);
    static void AddShadow(const GlyphQuad& glyph, QuadLook& look);
    void AddPicture(const UiDrawItem& item, const TextPictureCache::Placement& placement);
    // The plate behind a label drawn glyph by glyph, as its picture would show it.
    void AddBacking(const UiDrawItem& item, float rimAlpha);
    // What the batches drawn so far left bound, and where the next one's quads and pictures start in the buffers.
    struct DrawState {
        const GlProgram* used = nullptr;
        bool fullSize = false;  // unit 0 reads the atlas as the texture says until told otherwise
        std::size_t firstQuad = 0;
        std::size_t firstPicture = 0;
    };

    // The shaders, each built only when the one before it was; false, with error, when one fails.
    bool BuildPrograms(std::string& error);
    // The vertex arrays of the quads (with their element buffer), of the pictures and their opaque parts, and of the
    // occluders.
    void MakeQuadArray();
    void MakePictureArrays();
    void MakeOccluderArray();
    // Binds the pictures' texture and sends the picture buffer what changed since the last frame.
    void UploadPictures();
    // Marks the depth where the pictures' plates are opaque, so what a later label's plate hides is not drawn.
    void MarkSolidDepth(int width, int height);
    void DrawPictureBatch(const Batch& batch, int width, int height, DrawState& state);
    void DrawQuadBatch(const Batch& batch, int width, int height, DrawState& state);
    void DrawPictures(const Batch& batch, std::size_t first);
    // Lays the pictures one after another for their buffer, leaving out each label that the depth test would hide
    // wholly (under later labels' plates and the opaque images' marks), newest first.
    void GatherPictures(int width, int height);
    // The batch an item of that kind covering that rectangle joins: the order stays as if drawn one by one.
    Batch& BatchFor(Kind kind, const Rect& cover);
    static void AddQuad(Batch& batch, const Rect& rect, Color color, float u0, float v0, float u1, float v1,
                        const QuadLook& look);
    void Upload();

    GlyphAtlas atlas_;
    GlyphAtlasTexture atlasTexture_{atlas_};
    TextPictureCache pictures_{atlas_};
    std::unique_ptr<GlProgram> rectangles_;
    std::unique_ptr<GlProgram> glyphs_;
    std::unique_ptr<GlProgram> shadowedGlyphs_;
    std::unique_ptr<GlProgram> occluders_;
    std::unique_ptr<GlProgram> pictureProgram_;
    std::unique_ptr<GlProgram> fullSizePictureProgram_;
    std::unique_ptr<GlProgram> solidProgram_;
    unsigned fullSizeSampler_ = 0;  // the atlas's level 0, filtered, for large text
    unsigned pictureFullSizeSampler_ = 0;  // the same for the pictures' array
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    unsigned indices_ = 0;
    std::size_t indexedQuads_ = 0;  // how many quads the index buffer covers
    // Bytes of storage the vertex, picture and occluder buffers have.
    std::size_t vertexBytes_ = 0;
    std::size_t pictureBytes_ = 0;
    std::size_t occluderBytes_ = 0;
    std::vector<UiDrawItem> items_;
    std::vector<GlyphQuad> laid_;
    std::vector<Batch> batches_;  // kept with their capacity from frame to frame
    std::size_t batchCount_ = 0;
    std::vector<Vertex> vertices_;  // the batches one after another
    std::vector<Vertex> uploaded_;  // what the vertex buffer holds
    unsigned pictureArray_ = 0;
    unsigned pictureCorners_ = 0;
    unsigned pictureBuffer_ = 0;
    unsigned solidArray_ = 0;  // the pictures' opaque parts, from the same buffer, for the depth
    bool anySolid_ = false;
    // Whether the pictures may be tested against the depth: only while no opaque image they are drawn over has
    // marked it (then a label over a panel would be hidden by the panel's own mark).
    bool picturesDepthTested_ = true;
    std::vector<Picture> pictureStream_;  // the picture batches one after another
    std::vector<Picture> picturesUploaded_;  // what the picture buffer holds
    unsigned occluderArray_ = 0;
    unsigned occluderBuffer_ = 0;
    std::vector<float> occluderCorners_;  // x, y of six corners a rectangle
    std::vector<float> occludersUploaded_;
    std::vector<Rect> occluderRects_;  // the same rectangles
    std::size_t pictureCount_ = 0;  // in the batches, before any is left out
    // Depth bits of the framebuffer drawn to: only where a label's step stays apart from the next one's is a label
    // the depth test hides sure to change no pixel.
    int depthBits_ = 0;
    CoverageMask coverage_;
};

}  // namespace corvalen::platform
