// A world's palette, as its row of the world table has it.
#include "progress/WorldPalette.h"

#include "progress/WorldTable.h"

namespace corvalen {

WorldPalette WorldPalette::Of(int world) { return WorldTable::Of(world).palette; }

}  // namespace corvalen
