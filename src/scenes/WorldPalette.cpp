// World 1: green meadows and a wide oval; world 2: desert sand and a squarer loop. The panels are opaque: the
// world and the controls under a window must not show through its text.
#include "scenes/WorldPalette.h"

namespace corvalen {

WorldPalette WorldPalette::Of(int world) {
    if (world == 2) {
        return WorldPalette{
            {0.86f, 0.72f, 0.48f, 1}, {0.35f, 0.25f, 0.2f, 1},  {0.85f, 0.42f, 0.25f, 1},
            {0.2f, 0.35f, 0.65f, 1},  {0.95f, 0.8f, 0.3f, 1},   {0.45f, 0.6f, 0.3f, 1},
            {0.25f, 0.14f, 0.1f, 1}, {1.0f, 0.83f, 0.25f, 1}, {0.95f, 0.55f, 0.15f, 1},
            {0.45f, 0.4f, 0.38f, 1},  48.0f, 36.0f, 0.6f};
    }
    return WorldPalette{
        {0.42f, 0.7f, 0.36f, 1},  {0.3f, 0.28f, 0.3f, 1},    {0.95f, 0.95f, 0.9f, 1},
        {0.85f, 0.2f, 0.2f, 1},   {0.25f, 0.55f, 0.9f, 1},   {0.15f, 0.45f, 0.2f, 1},
        {0.1f, 0.16f, 0.3f, 1}, {1.0f, 0.83f, 0.25f, 1},  {0.2f, 0.75f, 0.35f, 1},
        {0.42f, 0.45f, 0.5f, 1},  52.0f, 30.0f, 0.0f};
}

}  // namespace corvalen
