/*
 * Draws a random whole number from a range, both ends included.
 */
#include "core/ranged_int.h"

#include "core/data.h"

namespace tessaro {

// GetRandomNumber leaves out its upper end, so 2 to 4 is asked for as (2, 5).
std::int32_t RangedInt::GetIntRandomValue() const { return Data::GetRandomNumber(min, max + 1); }

}  // namespace tessaro
