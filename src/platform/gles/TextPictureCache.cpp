// A picture is drawn once on the processor (a few hundred thousand samples, well under a millisecond) and sent once;
// from then on its labels only cost the renderer a quad each. The atlas's field is read as the glyph shader reads it,
// so a picture's edges match those of text drawn glyph by glyph.
#include "platform/gles/TextPictureCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/gles/TextLayout.h"
#include "platform/ui/TextMeasure.h"

namespace corvalen::platform {

namespace {

float Smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float LargestRun(const std::vector<TextRun>& runs) {
    float largest = 0.0f;
    for (const TextRun& run : runs) {
        largest = std::max(largest, run.fontSize);
    }
    return largest;
}

bool SameColour(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The atlas's field at a point of one glyph's square (atlas pixels, texel centres at half pixels), read bilinearly
// as the texture would, without reaching into a neighbour's square.
float FieldAt(const GlyphAtlas& atlas, int left, int top, int right, int bottom, float x, float y) {
    const float cx = std::clamp(x - 0.5f, static_cast<float>(left), static_cast<float>(right - 1));
    const float cy = std::clamp(y - 0.5f, static_cast<float>(top), static_cast<float>(bottom - 1));
    const int x0 = static_cast<int>(cx), y0 = static_cast<int>(cy);
    const int x1 = std::min(x0 + 1, right - 1), y1 = std::min(y0 + 1, bottom - 1);
    const float fx = cx - static_cast<float>(x0), fy = cy - static_cast<float>(y0);
    const std::vector<unsigned char>& p = atlas.Pixels();
    const auto at = [&](int px, int py) {
        return static_cast<float>(
            p[static_cast<std::size_t>(py) * static_cast<std::size_t>(atlas.Width()) + static_cast<std::size_t>(px)]);
    };
    const float upper = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
    const float lower = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
    return (upper + (lower - upper) * fy) / 255.0f;
}

// Lays the item's lines out with its largest run at emPixels per em, from the origin; false when nothing shows.
bool LayAtEm(const UiDrawItem& item, const GlyphAtlas& atlas, float emPixels, Vector2& size,
             std::vector<GlyphQuad>& glyphs) {
    const float largest = LargestRun(item.runs);
    if (!(largest > 0.0f) || !(emPixels > 0.0f)) {
        return false;
    }
    const float perUnit = emPixels / largest;
    TextBlock block{&item.runs,
                    item.lineCount,
                    Rect{},
                    Vector2{perUnit, perUnit},
                    item.horizontalAlignment,
                    VerticalAlignment::Bottom,
                    1.0f,
                    item.looseSmallText};
    size = TextMeasure::Size(block);
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        return false;
    }
    block.screenRect = Rect{0.0f, 0.0f, size.x, size.y};
    TextLayout::Lay(block, atlas, glyphs);
    return !glyphs.empty();
}

// The ink: each glyph's square less the field's reach round its outline.
Rect InkBounds(const std::vector<GlyphQuad>& glyphs) {
    Rect ink;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Rect& square = glyphs[i].screen;
        const float reach = static_cast<float>(GlyphAtlas::Spread) / GlyphAtlas::EmPixels * glyphs[i].pixelSize;
        const Rect inside{square.x + reach, square.y + reach, square.width - 2.0f * reach,
                          square.height - 2.0f * reach};
        ink = i == 0 ? inside
                     : Rect::FromCorners(Vector2{std::min(ink.x, inside.x), std::min(ink.y, inside.y)},
                                         Vector2{std::max(ink.x + ink.width, inside.x + inside.width),
                                                 std::max(ink.y + ink.height, inside.y + inside.height)});
    }
    return ink;
}

// The atlas's field over a picture of width × height pixels, the largest of the glyphs' fields where they overlap.
std::vector<float> SampleField(const std::vector<GlyphQuad>& glyphs, const GlyphAtlas& atlas, int width, int height) {
    std::vector<float> field(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0.0f);
    const float atlasWide = static_cast<float>(atlas.Width()), atlasHigh = static_cast<float>(atlas.Height());
    for (const GlyphQuad& glyph : glyphs) {
        const int left = static_cast<int>(std::lround(glyph.u0 * atlasWide));
        const int right = static_cast<int>(std::lround(glyph.u1 * atlasWide));
        const int top = static_cast<int>(std::lround(glyph.v0 * atlasHigh));
        const int bottom = static_cast<int>(std::lround(glyph.v1 * atlasHigh));
        if (right <= left || bottom <= top || !(glyph.screen.width > 0.0f) || !(glyph.screen.height > 0.0f)) {
            continue;
        }
        const int x0 = std::max(0, static_cast<int>(std::floor(glyph.screen.x)));
        const int x1 = std::min(width, static_cast<int>(std::ceil(glyph.screen.x + glyph.screen.width)));
        const int y0 = std::max(0, static_cast<int>(std::floor(glyph.screen.y)));
        const int y1 = std::min(height, static_cast<int>(std::ceil(glyph.screen.y + glyph.screen.height)));
        const float perX = static_cast<float>(right - left) / glyph.screen.width;
        const float perY = static_cast<float>(bottom - top) / glyph.screen.height;
        const float glyphTop = glyph.screen.y + glyph.screen.height;
        for (int y = y0; y < y1; ++y) {
            const float ay = static_cast<float>(top) + (glyphTop - (static_cast<float>(y) + 0.5f)) * perY;
            for (int x = x0; x < x1; ++x) {
                const float ax = static_cast<float>(left) + (static_cast<float>(x) + 0.5f - glyph.screen.x) * perX;
                float& value =
                    field[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
                value = std::max(value, FieldAt(atlas, left, top, right, bottom, ax, ay));
            }
        }
    }
    return field;
}

// How far a pixel's centre lies outside the plate: its rounded-box distance, with its ends fully round.
float OutsidePlate(const Rect& plate, float radius, int x, int y) {
    const float px = static_cast<float>(x) + 0.5f - (plate.x + 0.5f * plate.width);
    const float py = static_cast<float>(y) + 0.5f - (plate.y + 0.5f * plate.height);
    const float qx = std::fabs(px) - 0.5f * plate.width + radius;
    const float qy = std::fabs(py) - 0.5f * plate.height + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// The picture's two coverages from the field: the text's fill, and under it the rim and the plate (when there is
// one), each fading over `width` of the field.
void ShadeCoverage(const std::vector<float>& field, float width, float rimEdge, const Rect* plate, float radius,
                   TextPicture& picture) {
    picture.pixels.assign(field.size() * 2, 0);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x);
            const float value = field[at];
            const float fill = Smoothstep(0.5f - width, 0.5f + width, value);
            float under = rimEdge > 0.0f ? Smoothstep(rimEdge - width, rimEdge + width, value) : 0.0f;
            if (plate != nullptr) {
                under = std::max(under, std::clamp(0.5f - OutsidePlate(*plate, radius, x, y), 0.0f, 1.0f));
            }
            picture.pixels[at * 2] = static_cast<std::uint8_t>(std::lround(fill * 255.0f));
            picture.pixels[at * 2 + 1] = static_cast<std::uint8_t>(std::lround(under * 255.0f));
        }
    }
}

}  // namespace

bool TextPictureCache::Cacheable(const UiDrawItem& item) {
    if (item.kind != UiDrawKind::Text || !item.cachedPicture || item.runs.empty() || item.lineCount <= 0) {
        return false;
    }
    return std::all_of(item.runs.begin(), item.runs.end(),
                       [&](const TextRun& run) { return SameColour(run.color, item.runs.front().color); });
}

TextPicture TextPictureCache::Draw(const UiDrawItem& item, const GlyphAtlas& atlas, float emPixels) {
    TextPicture picture;
    Vector2 size;
    std::vector<GlyphQuad> glyphs;
    if (!LayAtEm(item, atlas, emPixels, size, glyphs)) {
        return picture;
    }
    const Rect ink = InkBounds(glyphs);
    // What the picture must hold: the plate round the ink (it holds the rim, which reaches less far), or the ink
    // and its rim; and a pixel or two round that for the edges' fade and the smaller mipmaps.
    const float rimEms = std::min(item.outlineWidth, 0.95f * GlyphAtlas::Spread / GlyphAtlas::EmPixels);
    const float pad = std::max(item.backingPadding, 0.0f) * emPixels;
    const float reach = pad > 0.0f ? pad : (std::max(rimEms, 0.0f) + 0.02f) * emPixels;
    const Rect held{ink.x - reach, ink.y - reach, ink.width + 2.0f * reach, ink.height + 2.0f * reach};
    const float dx = 2.0f - held.x, dy = 2.0f - held.y;
    for (GlyphQuad& glyph : glyphs) {
        glyph.screen.x += dx;
        glyph.screen.y += dy;
    }
    picture.width = static_cast<int>(std::ceil(held.width + 4.0f));
    picture.height = static_cast<int>(std::ceil(held.height + 4.0f));
    picture.emPixels = emPixels;
    picture.lines = Rect{dx, dy, size.x, size.y};
    const std::vector<float> field = SampleField(glyphs, atlas, picture.width, picture.height);
    // The edges fade over about a picture pixel, as text drawn glyph by glyph fades over a screen pixel.
    const float width = 0.6f * GlyphAtlas::FieldPerAtlasPixel * GlyphAtlas::EmPixels / emPixels;
    const float rimEdge = rimEms > 0.0f ? GlyphAtlas::OutlineEdge(rimEms) : 0.0f;
    const Rect plate{held.x + dx, held.y + dy, held.width, held.height};
    const float radius = 0.5f * std::min(plate.width, plate.height);
    if (pad > 0.0f && plate.width > 2.0f * radius + 2.0f) {
        // Between the round ends, a pixel in from the plate's softened edge.
        picture.solid = Rect{plate.x + radius, plate.y + 1.0f, plate.width - 2.0f * radius, plate.height - 2.0f};
    }
    ShadeCoverage(field, width, rimEdge, pad > 0.0f ? &plate : nullptr, radius, picture);
    return picture;
}

TextPictureCache::~TextPictureCache() {
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

bool TextPictureCache::Shows(const Entry& entry, const UiDrawItem& item) {
    if (!entry.used || entry.lineCount != item.lineCount || entry.alignment != item.horizontalAlignment ||
        entry.outlineWidth != item.outlineWidth || entry.backingPadding != item.backingPadding ||
        entry.runs.size() != item.runs.size()) {
        return false;
    }
    for (std::size_t i = 0; i < entry.runs.size(); ++i) {
        const TextRun& a = entry.runs[i];
        const TextRun& b = item.runs[i];
        if (a.fontSize != b.fontSize || a.line != b.line || a.text != b.text) {
            return false;
        }
    }
    return true;
}

bool TextPictureCache::Place(const UiDrawItem& item, Placement& placement) {
    if (!Cacheable(item) || !(item.textRect.width > 0.0f) || !(item.textRect.height > 0.0f)) {
        return false;
    }
    const float needed = LargestRun(item.runs) * item.pixelScale.y * item.fitScale;
    if (!(needed > 0.0f)) {
        return false;
    }
    Entry* entry = nullptr;
    for (Entry& candidate : entries_) {
        if (Shows(candidate, item)) {
            entry = &candidate;
            break;
        }
    }
    if (entry == nullptr || entry->picture.emPixels < needed) {
        const float em = std::max(SmallestEm, std::ceil(needed / EmStep) * EmStep);
        TextPicture picture = Draw(item, atlas_, em);
        if (picture.width == 0 || picture.width > LayerWidth || picture.height > LayerHeight) {
            return false;
        }
        if (entry == nullptr) {
            // A free layer, or the one drawn least recently, unless every layer is drawn in this frame.
            for (Entry& candidate : entries_) {
                if (!candidate.used) {
                    entry = &candidate;
                    break;
                }
                if (candidate.lastFrame != frame_ && (entry == nullptr || candidate.lastFrame < entry->lastFrame)) {
                    entry = &candidate;
                }
            }
            if (entry == nullptr) {
                return false;
            }
            entry->runs = item.runs;
            entry->lineCount = item.lineCount;
            entry->alignment = item.horizontalAlignment;
            entry->outlineWidth = item.outlineWidth;
            entry->backingPadding = item.backingPadding;
            entry->used = true;
        }
        entry->picture = std::move(picture);
        entry->dirty = true;
        anyDirty_ = true;
        ++drawn_;
    }
    entry->lastFrame = frame_;
    const TextPicture& picture = entry->picture;
    // The picture's lines go where the label's lines are drawn; the rest of it scales with them.
    const float sx = item.textRect.width / picture.lines.width;
    const float sy = item.textRect.height / picture.lines.height;
    placement.layer = static_cast<int>(entry - entries_.data());
    placement.screen = Rect{item.textRect.x - picture.lines.x * sx, item.textRect.y - picture.lines.y * sy,
                            static_cast<float>(picture.width) * sx, static_cast<float>(picture.height) * sy};
    placement.solid = picture.solid.width > 0.0f
                          ? Rect{placement.screen.x + picture.solid.x * sx, placement.screen.y + picture.solid.y * sy,
                                 picture.solid.width * sx, picture.solid.height * sy}
                          : Rect{};
    placement.uMax = static_cast<float>(picture.width) / LayerWidth;
    placement.vMax = static_cast<float>(picture.height) / LayerHeight;
    const float scale = std::min(sx, sy);
    placement.lod = scale > 0.0f && scale < 1.0f ? -std::log2(scale) : 0.0f;
    return true;
}

void TextPictureCache::Bind() {
    if (texture_ == 0) {
        int levels = 1;
        for (int side = std::max(LayerWidth, LayerHeight); side > 1; side /= 2) {
            ++levels;
        }
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
        glTexStorage3D(GL_TEXTURE_2D_ARRAY, levels, GL_RG8, LayerWidth, LayerHeight, Layers);
        // Each label picks its own level (its drawn size is the same over its quad), so the nearest one is enough.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        anyDirty_ = true;
        for (Entry& entry : entries_) {
            entry.dirty = entry.used;
        }
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    if (!anyDirty_) {
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t layer = 0; layer < entries_.size(); ++layer) {
        Entry& entry = entries_[layer];
        if (!entry.dirty) {
            continue;
        }
        // The whole layer, so nothing of an earlier picture is left round this one for the mipmaps to blend in.
        upload_.assign(static_cast<std::size_t>(LayerWidth) * LayerHeight * 2, 0);
        const TextPicture& picture = entry.picture;
        for (int row = 0; row < picture.height; ++row) {
            std::copy_n(picture.pixels.begin() + static_cast<std::ptrdiff_t>(row) * picture.width * 2,
                        picture.width * 2, upload_.begin() + static_cast<std::ptrdiff_t>(row) * LayerWidth * 2);
        }
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(layer), LayerWidth, LayerHeight, 1, GL_RG,
                        GL_UNSIGNED_BYTE, upload_.data());
        entry.dirty = false;
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    anyDirty_ = false;
}

}  // namespace corvalen::platform
