// Look-ups in the generated tables: a direct index for the first 256 code points and a short search for the
// few signs beyond them, built once on first use.
#include "platform/ui/FontMetrics.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace corvalen::platform {

namespace {

// Gives glyph advances, kerning, ascent and descent as fractions of the em, so a caller multiplies
// them by the font size. The first look-up runs Of, which builds both faces from the integer
// tables; after that they are only read. Has tells whether a glyph is in the tables, while Advance
// answers for any code point by falling back to the question mark.
struct FaceTable {
    int unitsPerEm;
    int ascent;
    int descent;
};
struct AdvanceEntry {
    char32_t codepoint;
    int advance;
};
struct KerningEntry {
    char32_t first;
    char32_t second;
    int kerning;
};

#include "platform/ui/FontMetricsTables.inc"

// Values in latin and kerning are already scaled to the em, but entries in beyond keep raw font
// units and are scaled when looked up.
struct Face {
    float em = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    std::array<float, 256> latin{};
    // Tells a code point that is absent from one whose advance is really zero.
    std::array<bool, 256> hasLatin{};
    std::vector<AdvanceEntry> beyond;
    std::vector<float> kerning;  // 128 x 128, by first x 128 + second
};

template <std::size_t Advances, std::size_t Pairs>
Face Build(const FaceTable& table, const AdvanceEntry (&advances)[Advances], const KerningEntry (&pairs)[Pairs]) {
    Face face;
    // The renderer scales font units by the same single-precision factor, so both agree to the last bit.
    face.em = 1.0f / static_cast<float>(table.unitsPerEm);
    face.ascent = static_cast<float>(table.ascent) * face.em;
    face.descent = static_cast<float>(table.descent) * face.em;
    for (const AdvanceEntry& entry : advances) {
        if (entry.codepoint < 256) {
            face.latin[entry.codepoint] = static_cast<float>(entry.advance) * face.em;
            face.hasLatin[entry.codepoint] = true;
        } else {
            face.beyond.push_back(entry);
        }
    }
    face.kerning.assign(128 * 128, 0.0f);
    for (const KerningEntry& pair : pairs) {
        // Both code points of a pair must be below 128, or the index would land on another pair or
        // past the end. 'A' (65) before 'V' (86) goes to 65 * 128 + 86 = 8406.
        face.kerning[pair.first * 128 + pair.second] = static_cast<float>(pair.kerning) * face.em;
    }
    return face;
}

const Face& Of(FontFace face) {
    // Built once, on the first call; the language makes concurrent first calls wait for it. The
    // references handed out stay valid until the program ends.
    static const std::array<Face, 2> faces = {Build(RegularTable, RegularAdvances, RegularKerning),
                                              Build(BoldTable, BoldAdvances, BoldKerning)};
    return faces[face == FontFace::Bold ? 1 : 0];
}

// The pointer leads into face.beyond, which does not change after Build, so it lives as long as
// the face.
const AdvanceEntry* FindBeyond(const Face& face, char32_t codepoint) {
    const auto found = std::find_if(face.beyond.begin(), face.beyond.end(),
                                    [codepoint](const AdvanceEntry& entry) { return entry.codepoint == codepoint; });
    return found != face.beyond.end() ? &*found : nullptr;
}

}  // namespace

bool FontMetrics::Has(FontFace face, char32_t codepoint) {
    const Face& metrics = Of(face);
    return codepoint < 256 ? metrics.hasLatin[codepoint] : FindBeyond(metrics, codepoint) != nullptr;
}

float FontMetrics::Advance(FontFace face, char32_t codepoint) {
    const Face& metrics = Of(face);
    if (codepoint < 256 && metrics.hasLatin[codepoint]) {
        return metrics.latin[codepoint];
    }
    // A code point below 256 without an advance skips the search, since beyond holds only 256 and
    // up, and goes on to the question mark.
    if (const AdvanceEntry* entry = codepoint >= 256 ? FindBeyond(metrics, codepoint) : nullptr) {
        return static_cast<float>(entry->advance) * metrics.em;
    }
    return metrics.latin[U'?'];
}

float FontMetrics::Kerning(FontFace face, char32_t first, char32_t second) {
    // Keeps the index inside the 128 x 128 table; a pair with an accented letter such as U+00E9
    // (233) gets no kerning.
    if (first >= 128 || second >= 128) {
        return 0.0f;
    }
    return Of(face).kerning[first * 128 + second];
}

float FontMetrics::Ascent(FontFace face) { return Of(face).ascent; }

float FontMetrics::Descent(FontFace face) { return Of(face).descent; }

}  // namespace corvalen::platform
