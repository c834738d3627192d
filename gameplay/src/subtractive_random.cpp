/*
 * Draws repeatable pseudo-random numbers from a seed: the constructor fills and mixes entries 1 to
 * 55 of a table, and each draw subtracts two entries and stores the result back.
 */
#include "gameplay/subtractive_random.h"

#include <cstdlib>
#include <limits>

namespace tessaro {

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // The absolute value of the smallest int32 doesn't fit in an int32.
    const std::int32_t magnitude =
        seed == std::numeric_limits<std::int32_t>::min() ? Big : std::abs(seed);
    std::int32_t m = 161803398 - magnitude;
    table[55] = m;
    std::int32_t k = 1;
    for (int i = 1; i < 55; ++i) {
        const int j = (21 * i) % 55;
        table[j] = k;
        k = m - k;
        if (k < 0) k += Big;
        m = table[j];
    }
    for (int pass = 0; pass < 4; ++pass) {
        for (int i = 1; i < 56; ++i) {
            table[i] -= table[1 + (i + 30) % 55];
            if (table[i] < 0) table[i] += Big;
        }
    }
}

std::int32_t SubtractiveRandom::InternalSample() {
    if (++next >= 56) next = 1;
    if (++nextPlus >= 56) nextPlus = 1;
    std::int32_t v = table[next] - table[nextPlus];
    if (v == Big) --v;
    if (v < 0) v += Big;
    table[next] = v;
    return v;
}

double SubtractiveRandom::NextDouble() { return InternalSample() * (1.0 / Big); }

std::int32_t SubtractiveRandom::Next(std::int32_t lo, std::int32_t hi) {
    // Widened first, as hi - lo can overflow 32 bits. With lo 5, hi 8 and a draw of 0.9, 2.7 is
    // cut to 2 and gives 7.
    const double range = static_cast<double>(static_cast<std::int64_t>(hi) - lo);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(NextDouble() * range) + lo);
}

}  // namespace tessaro
