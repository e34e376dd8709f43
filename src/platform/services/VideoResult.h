// How a rewarded video ended, as the advertising service reports it with its finished notification.
// The numbers are the ones the service's protocol uses, so they are fixed.
#pragma once

namespace corvalen::platform {

enum class VideoResult { Failed = 0, Skipped = 1, Finished = 2 };

}  // namespace corvalen::platform
