/*
 * Loads sprites from the streaming assets folder inside coroutines and reports through callbacks.
 * A single load resolves the full path, tries the shared cache, then reads the bytes and decodes
 * them into a texture and sprite. The cache holds weak references, so a sprite lives only as long
 * as someone outside keeps it. The list overload awaits the single one path by path.
 */
#include "infra/stream_sprite_loader.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace tessaro {
namespace {

constexpr const char* Module = "infra";

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> ReadFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        engine::Log::Error(Module, "Cannot read " + fullPath + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // An empty file yields an empty vector, not nullopt, so it is left to the decoding step to
    // reject.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The engine has no web client: a URL reads as a failed read.
std::optional<Bytes> Fetch(const std::string& url) {
    engine::Log::Error(Module, "Cannot fetch " + url + ": web requests are not supported");
    return std::nullopt;
}

std::shared_ptr<engine::Sprite> MakeSprite(const Bytes& bytes, const std::string& fullPath) {
    const std::shared_ptr<engine::Texture> texture = engine::Texture::FromBytes(bytes, fullPath);
    if (!texture) {
        engine::Log::Error(Module, "Cannot decode the picture " + fullPath);
        return nullptr;
    }
    texture->SetWrapMode(engine::Texture::Wrap::Clamp);
    // The rectangle spans the whole texture and the pivot is its middle: a 64x32 picture gives {0,
    // 0, 64, 32}.
    auto sprite = engine::Sprite::Create(texture, {0, 0, texture->Width(), texture->Height()},
                                         {0.5f, 0.5f}, StreamSpriteLoader::PixelsPerUnit);
    if (sprite) sprite->SetName(std::filesystem::path(fullPath).stem().string());
    return sprite;
}

}  // namespace

engine::Routine StreamSpriteLoader::Load(std::string path, OnLoaded onLoaded, OnFailed onFailed) {
    const std::string fullPath = engine::Application::StreamingAssetsPath().string() + "/" + path;
    // On Android the folder lies inside the package, where files cannot be tested.
    if (engine::Application::Platform() != engine::RuntimePlatform::Android) {
        // With an error code the test does not throw; a path that cannot be examined counts as
        // missing.
        std::error_code error;
        if (!std::filesystem::is_regular_file(fullPath, error)) {
            engine::Log::Error(Module, "No file found " + fullPath);
            if (onFailed) onFailed();
            co_return;
        }
    }
    if (const auto cached = commonAssets.find(fullPath); cached != commonAssets.end()) {
        if (std::shared_ptr<engine::Sprite> sprite = cached->second.lock()) {
            if (onLoaded) onLoaded(std::move(sprite));
            co_return;
        }
        // The entry outlived its sprite, so it is dropped and the picture is read again.
        commonAssets.erase(cached);
    }
    const std::optional<Bytes> bytes =
        fullPath.find("://") != std::string::npos ? Fetch(fullPath) : ReadFile(fullPath);
    std::shared_ptr<engine::Sprite> sprite = bytes ? MakeSprite(*bytes, fullPath) : nullptr;
    // Nothing to deliver: whoever waits keeps what it showed.
    if (!sprite) {
        if (onFailed) onFailed();
        co_return;
    }
    // Must precede the callback, which moves the pointer away.
    commonAssets.insert_or_assign(fullPath, sprite);
    if (onLoaded) onLoaded(std::move(sprite));
}

engine::Routine StreamSpriteLoader::Load(std::vector<std::string> paths, OnAllLoaded onLoaded) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& path : paths) {
        // No failure callback is passed, so a failed path is skipped: three paths with one missing
        // give two sprites, still in path order. Capturing by reference works because this frame
        // outlives the awaited load.
        engine::Routine load = Load(path, [&sprites](std::shared_ptr<engine::Sprite> sprite) {
            sprites.push_back(std::move(sprite));
        });
        co_await load;
    }
    if (onLoaded) onLoaded(std::move(sprites));
}

}  // namespace tessaro
