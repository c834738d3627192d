/*
 * Makes random tokens and ids with libsodium, and the digest under which a token is looked up. New
 * and NewId give empty text when libsodium cannot start.
 */
#include "service/player_token.h"

#include <sodium.h>

#include <array>

namespace tessaro::service {
namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing NUL, so room is made for it and pop_back drops it.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

}  // namespace

std::string PlayerToken::New() {
    if (sodium_init() < 0) return {};
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::string out(
        sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length counts the closing NUL: 32 bytes give 43 characters in a buffer of 44.
    out.resize(out.find('\0'));
    sodium_memzero(bytes.data(), bytes.size());
    return out;
}

// The digest has no key or salt, so the same token gives the same text each time.
std::string PlayerToken::Digest(const std::string& token) {
    std::array<unsigned char, crypto_generichash_BYTES> digest{};
    crypto_generichash(digest.data(), digest.size(),
                       reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                       0);
    return Hex(digest.data(), digest.size());
}

std::string PlayerToken::NewId(const std::string& prefix) {
    if (sodium_init() < 0) return {};
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return prefix + Hex(bytes.data(), bytes.size());
}

}  // namespace tessaro::service
