/*
 * Holds one Ed25519 key pair and turns JSON into signed text and back. Open comes first: it starts
 * libsodium, then loads the secret key and derives the public one, or makes a pair and stores the
 * secret. Sign and Check then use that pair unchanged. The signature covers the JSON's own bytes,
 * not their base64 form, so Check decodes before it verifies.
 */
#include "service/deal_signer.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace tessaro::service {
namespace {

constexpr int Variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

std::string Base64(const unsigned char* bytes, std::size_t size) {
    // The length counts a closing NUL, which the resize below cuts off: 32 bytes need 44 here and
    // leave 43 characters.
    std::string out(sodium_base64_ENCODED_LEN(size, Variant), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes, size, Variant);
    out.resize(out.find('\0'));
    return out;
}

std::optional<std::string> Unbase64(const std::string& text) {
    // Decoding never lengthens, so the text's size is room enough; 86 characters shrink to 64
    // bytes.
    std::string out(text.size(), '\0');
    std::size_t size = 0;
    // With no end pointer passed, a character outside the alphabet fails the whole text, so a
    // second dot in a deal is refused.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                          text.size(), nullptr, &size, nullptr, Variant) != 0)
        return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace

struct DealSigner::Keys {
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> publicKey{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secretKey{};
    ~Keys() { sodium_memzero(secretKey.data(), secretKey.size()); }
};

// Defined here because the unique_ptr needs Keys complete to delete it.
DealSigner::~DealSigner() = default;

std::unique_ptr<DealSigner> DealSigner::Open(const std::filesystem::path& file,
                                             std::string& error) {
    if (sodium_init() < 0) {
        error = "libsodium cannot start";
        return nullptr;
    }
    std::unique_ptr<DealSigner> signer(new DealSigner());
    signer->keys_ = std::make_unique<Keys>();
    Keys& keys = *signer->keys_;
    std::ifstream in(file, std::ios::binary);
    if (in) {
        in.read(reinterpret_cast<char*>(keys.secretKey.data()),
                static_cast<std::streamsize>(keys.secretKey.size()));
        if (in.gcount() != static_cast<std::streamsize>(keys.secretKey.size())) {
            error = "the deal key " + file.string() + " is damaged (it is not " +
                    std::to_string(keys.secretKey.size()) + " bytes)";
            return nullptr;
        }
        crypto_sign_ed25519_sk_to_pk(keys.publicKey.data(), keys.secretKey.data());
        return signer;
    }
    // A file that exists but could not be opened for reading also gets here; O_EXCL then makes the
    // create fail instead of replacing the key.
    crypto_sign_keypair(keys.publicKey.data(), keys.secretKey.data());
    // Readable by the service's user alone, and never written over.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create the deal key " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    const ssize_t written = ::write(fd, keys.secretKey.data(), keys.secretKey.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    // A short write counts as a failure, so no deal is signed with a key that did not reach the
    // disk.
    if (written != static_cast<ssize_t>(keys.secretKey.size()) || !synced) {
        error = "cannot write the deal key " + file.string();
        return nullptr;
    }
    return signer;
}

std::string DealSigner::Sign(const nlohmann::ordered_json& payload) const {
    const std::string text = payload.dump();
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         keys_->secretKey.data());
    return Base64(reinterpret_cast<const unsigned char*>(text.data()), text.size()) + "." +
           Base64(signature.data(), signature.size());
}

std::optional<nlohmann::ordered_json> DealSigner::Check(const std::string& deal) const {
    const std::size_t dot = deal.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const auto payload = Unbase64(deal.substr(0, dot));
    const auto signature = Unbase64(deal.substr(dot + 1));
    // The size is checked first because the verifier takes a bare pointer and reads a full
    // signature's length from it.
    if (!payload || !signature || signature->size() != crypto_sign_BYTES) return std::nullopt;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature->data()),
                                    reinterpret_cast<const unsigned char*>(payload->data()),
                                    payload->size(), keys_->publicKey.data()) != 0)
        return std::nullopt;
    // Parsed only once the signature holds; with exceptions off, bad JSON comes back as a
    // discarded value.
    auto json = nlohmann::ordered_json::parse(*payload, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

std::string DealSigner::PublicKey() const {
    return Base64(keys_->publicKey.data(), keys_->publicKey.size());
}

}  // namespace tessaro::service
