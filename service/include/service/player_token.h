#pragma once

#include <string>

namespace tessaro::service {

// A player's bearer token: 32 random bytes (libsodium), base64url. The
// service keeps only its digest, so a copy of its store logs nobody in.
struct PlayerToken {
    static std::string New();
    // BLAKE2b-256 of the token, in hex.
    static std::string Digest(const std::string& token);
    // An id for a player or a match: 16 random bytes, in hex, after a prefix.
    static std::string NewId(const std::string& prefix);
};

}  // namespace tessaro::service
