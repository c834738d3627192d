/*
 * Writes the painted pictures to disk as PNG files, in folders it makes first. GenerateSprites
 * also gathers one manifest entry per sprite while saving and writes the manifest after the last
 * picture, so a throw on the way leaves the manifest untouched.
 */
#include "assetgen/generate.h"

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "assetgen/icon_art.h"
#include "assetgen/manifest.h"
#include "assetgen/png_file.h"
#include "assetgen/sprite_catalog.h"
#include "assetgen/tutorial_art.h"

namespace assetgen {

namespace {

void MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error here, so a repeated run passes.
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot make the folder " + folder.string() + ": " +
                                 error.message());
    }
}

}  // namespace

void GeneratePackaged(const std::filesystem::path& folder) {
    MakeFolder(folder / "Tutorial");
    const std::vector<Canvas> frames = TutorialThrowFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Numbered from 0 in playing order, without padding.
        SavePng(frames[i], folder / "Tutorial" / ("throw_" + std::to_string(i) + ".png"), false);
    }
}

void GenerateIcons(const std::filesystem::path& themeFolder) {
    for (const int size : AppIconSizes) {
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = themeFolder / sizeName / "apps";
        MakeFolder(folder);
        SavePng(AppIcon(size), folder / "tessaro.png", true);
    }
}

void GenerateSprites(const std::filesystem::path& folder) {
    MakeFolder(folder);
    std::vector<ManifestEntry> entries;
    for (const SpriteRecipe& recipe : SpriteCatalog()) {
        const Sprite sprite = PaintSprite(recipe);
        // Dithering is chosen per sprite by its recipe, while icons always pass true and tutorial
        // frames false.
        SavePng(sprite.canvas, folder / (sprite.name + ".png"), sprite.dither);
        entries.push_back({sprite.name, sprite.pivot, sprite.pixelsPerUnit, sprite.border});
    }
    const std::filesystem::path manifestPath = folder / "manifest.json";
    std::ofstream manifest(manifestPath, std::ios::binary | std::ios::trunc);
    manifest << ManifestJson(entries);
    // Closing flushes what is still buffered, so the check below also catches a write that fails
    // only at the end, such as on a full disk.
    manifest.close();
    if (!manifest) throw std::runtime_error("cannot write " + manifestPath.string());
}

}  // namespace assetgen
