#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tessaro::service {

// Signs the service's deals with Ed25519 (libsodium). A deal is the text
// "<payload>.<signature>", both base64url: the payload is the deal's JSON
// (match, player, tournament, rules, seed, simulation, issued), so a client
// can read it and anyone with the public key can check it.
class DealSigner {
public:
    // The key pair kept in `file` (made there, readable by its owner only,
    // when there is none). Nothing, with the reason in `error`, when it
    // cannot be read or written.
    static std::unique_ptr<DealSigner> Open(const std::filesystem::path& file, std::string& error);
    ~DealSigner();
    DealSigner(const DealSigner&) = delete;
    DealSigner& operator=(const DealSigner&) = delete;

    std::string Sign(const nlohmann::ordered_json& payload) const;
    // The payload of a deal this key signed; nothing for any other text.
    std::optional<nlohmann::ordered_json> Check(const std::string& deal) const;
    // The public key, base64url.
    std::string PublicKey() const;

private:
    DealSigner() = default;
    struct Keys;
    std::unique_ptr<Keys> keys_;
};

}  // namespace tessaro::service
