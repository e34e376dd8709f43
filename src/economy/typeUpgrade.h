// Which level of the economy an upgrade panel mirrors.
#pragma once

namespace corvalen {

enum class typeUpgrade { ticket = 0, speed = 1, vagon = 2, station = 3 };

}  // namespace corvalen
