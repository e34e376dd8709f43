// Every world of the game, one row each: its number, its scene, the player level that opens it, where its button
// sits among the world buttons, and its look. Everything that depends on how many worlds there are or on one
// world's facts reads them here (the scenes registered, the switch, the start-up scene, the world buttons, the
// stored keys and their checks, the simulator), so a world is added by adding its row.
#pragma once

#include <array>
#include <string>

#include "progress/WorldPalette.h"

namespace corvalen {

struct WorldRow {
    // CurrentIdWorld in its scene: the number every formula multiplies by and every per-world key ends with.
    int id = 1;
    const char* scene = "";
    // The lowest player level at which the world can be chosen, and its progress kept; 1 for always.
    int openingLevel = 1;
    // Where its world button's centre lies, in canvas units down from the top of the display's side column.
    float buttonFromTop = 0.0f;
    WorldPalette palette{};
};

class WorldTable {
public:
    // World 1: green meadows and a wide oval; world 2: desert sand and a squarer loop, opened at level 25. The
    // panels are opaque: the world and the controls under a window must not show through its text.
    static constexpr std::array<WorldRow, 2> Rows{{
        {.id = 1,
         .scene = "Main",
         .openingLevel = 1,
         .buttonFromTop = 102.0f,
         .palette = {.ground = {0.42f, 0.7f, 0.36f, 1},
                     .track = {0.3f, 0.28f, 0.3f, 1},
                     .station = {0.95f, 0.95f, 0.9f, 1},
                     .locomotive = {0.85f, 0.2f, 0.2f, 1},
                     .wagon = {0.25f, 0.55f, 0.9f, 1},
                     .tree = {0.15f, 0.45f, 0.2f, 1},
                     .hudPanel = {0.1f, 0.16f, 0.3f, 1},
                     .accent = {1.0f, 0.83f, 0.25f, 1},
                     .buttonActive = {0.2f, 0.75f, 0.35f, 1},
                     .buttonInactive = {0.42f, 0.45f, 0.5f, 1},
                     .radiusX = 52.0f,
                     .radiusZ = 30.0f,
                     .squareness = 0.0f}},
        {.id = 2,
         .scene = "Main_2",
         .openingLevel = 25,
         .buttonFromTop = 198.0f,
         .palette = {.ground = {0.86f, 0.72f, 0.48f, 1},
                     .track = {0.35f, 0.25f, 0.2f, 1},
                     .station = {0.85f, 0.42f, 0.25f, 1},
                     .locomotive = {0.2f, 0.35f, 0.65f, 1},
                     .wagon = {0.95f, 0.8f, 0.3f, 1},
                     .tree = {0.45f, 0.6f, 0.3f, 1},
                     .hudPanel = {0.25f, 0.14f, 0.1f, 1},
                     .accent = {1.0f, 0.83f, 0.25f, 1},
                     .buttonActive = {0.95f, 0.55f, 0.15f, 1},
                     .buttonInactive = {0.45f, 0.4f, 0.38f, 1},
                     .radiusX = 48.0f,
                     .radiusZ = 36.0f,
                     .squareness = 0.6f}},
    }};
    static constexpr int Count = static_cast<int>(Rows.size());

    // The row of a world number, or nullptr when no world has it.
    static constexpr const WorldRow* Find(int world) {
        for (const WorldRow& row : Rows) {
            if (row.id == world) {
                return &row;
            }
        }
        return nullptr;
    }
    // The row of a world number; the first world's for a number no world has (a new player's world).
    static constexpr const WorldRow& Of(int world) {
        const WorldRow* row = Find(world);
        return row != nullptr ? *row : Rows.front();
    }
    // The level that opens a world; 1 for a number no world has, which nothing locks.
    static constexpr int OpeningLevel(int world) {
        const WorldRow* row = Find(world);
        return row != nullptr ? row->openingLevel : 1;
    }
    // The world the switch goes to from this one when no world is named: the next row, the first after the last.
    static constexpr int After(int world) {
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            if (Rows[i].id == world) {
                return Rows[(i + 1) % Rows.size()].id;
            }
        }
        return Rows.front().id;
    }
    // The name of a world's choice button, which a script's press uses: "World2Button".
    static std::string ButtonName(int world) { return "World" + std::to_string(world) + "Button"; }
};

}  // namespace corvalen
