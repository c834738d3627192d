/*
 * Turns integers and floats into the bytes of a replay payload and back. The Put functions append
 * to a string; ByteReader walks a view of such bytes that it does not own, so they must outlive
 * it. A read that cannot be met sets a lasting failure, and number reads then yield zero, so a
 * caller may do several reads and test Failed() once before using them.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/fnv1a.h"

namespace engine::replay_codec {

// Folds the sign into the lowest bit, so that small negatives stay short as varints: 3 becomes 6
// and -3 becomes 5.
inline std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// Seven bits a byte, lowest first, the top bit set while more follow: 300 is written as AC 02.
inline void PutVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}
inline void PutSigned(std::string& out, std::int64_t v) { PutVarint(out, ZigZag(v)); }
inline void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline std::uint32_t FloatBits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
inline float BitsFloat(std::uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// A chunk's check against cuts and damage, not against intent.
inline constexpr std::uint32_t ChecksumStart = Fnv1a32::Basis;
inline std::uint32_t Checksum(std::string_view bytes, std::uint32_t h = ChecksumStart) {
    return Fnv1a32(h).Add(bytes).Value();
}

// Reads what the writer put, refusing to run past the end.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - at_; }
    bool Failed() const { return failed_; }

    std::uint8_t Byte() {
        if (at_ >= bytes_.size()) return Fail();
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            if (failed_) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) return v;
        }
        // Ten bytes cover 64 bits; a tenth that still asks for more is refused.
        return Fail();
    }
    std::int64_t Signed() { return UnZigZag(Varint()); }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return v;
    }
    std::string_view Take(std::size_t n) {
        if (Left() < n) {
            Fail();
            return {};
        }
        const std::string_view part = bytes_.substr(at_, n);
        at_ += n;
        return part;
    }

private:
    std::uint8_t Fail() {
        failed_ = true;
        // Jumping to the end makes Left() zero, so later reads of a byte or more fail too.
        at_ = bytes_.size();
        return 0;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace engine::replay_codec
