#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

// FNV-1a, the one hash of the game's own checks (a replay chunk's check, the
// catalogues' digest, where the rim's things stand): a check against cuts,
// damage and drift, never against intent. 64 bits, or 32 where a file
// format fixed it so; fed as it goes.
template <class Word>
class Fnv1a {
    static_assert(std::is_same_v<Word, std::uint32_t> || std::is_same_v<Word, std::uint64_t>);

public:
    static constexpr Word Basis =
        sizeof(Word) == 8 ? Word(14695981039346656037ull) : Word(2166136261u);
    static constexpr Word Prime = sizeof(Word) == 8 ? Word(1099511628211ull) : Word(16777619u);

    constexpr explicit Fnv1a(Word start = Basis) : h_(start) {}

    constexpr Fnv1a& Add(std::string_view bytes) {
        for (const char c : bytes) Byte(static_cast<unsigned char>(c));
        return *this;
    }
    // A number's four bytes, the lowest first: the same on every machine.
    constexpr Fnv1a& Add(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<unsigned char>(value >> shift));
        return *this;
    }
    constexpr Word Value() const { return h_; }

private:
    constexpr void Byte(unsigned char byte) {
        h_ ^= byte;
        h_ *= Prime;
    }

    Word h_;
};

using Fnv1a32 = Fnv1a<std::uint32_t>;
using Fnv1a64 = Fnv1a<std::uint64_t>;

}  // namespace engine
