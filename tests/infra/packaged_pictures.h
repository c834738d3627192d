#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "infra/stream_sprite_loader.h"

namespace testing_support {

// Writes a picture of one colour as PNG, making its folders.
inline void WritePng(const std::filesystem::path& path, int width, int height, std::uint32_t rgba) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    const std::vector<std::uint32_t> row(static_cast<std::size_t>(width), rgba);
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch, row.data(),
                    row.size() * sizeof(std::uint32_t));
    }
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    ASSERT_EQ(result, 0) << IMG_GetError();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A sprite made in memory, as the scenes' own sprites are.
inline std::shared_ptr<engine::Sprite> MemorySprite(const std::string& name,
                                                    std::uint32_t rgba = 0xffffffff) {
    auto sprite = engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {rgba}));
    sprite->SetName(name);
    return sprite;
}

// A test whose engine reads packaged files from a folder of the test's own,
// with the image cache empty.
template <class Base>
class PackagedFolderTest : public Base {
protected:
    void SetUp() override {
        this->UsePackagedFolder(Packaged());
        Base::SetUp();
        tessaro::StreamSpriteLoader::RestoreInitialState();
    }
    void TearDown() override {
        Base::TearDown();
        tessaro::StreamSpriteLoader::RestoreInitialState();
    }
    std::filesystem::path Packaged() const { return this->Folder() / "packaged"; }
    // As the loader spells it in its messages.
    std::string FullPath(const std::string& relative) const {
        return Packaged().string() + "/" + relative;
    }
};

// Something to run routines on.
class RoutineRunner : public engine::Behaviour {};

}  // namespace testing_support
