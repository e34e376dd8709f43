// Which pair of values a guided blend measures its guide distance between.
// A fixed int underlying type lets any integer through; unknown values behave as distBetween_Other.
#pragma once

namespace corvalen {

enum class guideDistance : int {
    distBetween_Other = 0,
    distBetween_StartAndEnd = 1,
    distBetween_CurrAndEnd = 2,
    distBetween_StartAndCurr = 3
};

}  // namespace corvalen
