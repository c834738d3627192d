#include "assetgen/generate.h"

#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "assetgen/manifest.h"
#include "assetgen/png_file.h"
#include "assetgen/sprite_catalog.h"

namespace assetgen {

void GenerateSprites(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot make the folder " + folder.string() + ": " +
                                 error.message());
    }
    std::vector<ManifestEntry> entries;
    for (const SpriteRecipe& recipe : SpriteCatalog()) {
        const Sprite sprite = PaintSprite(recipe);
        SavePng(sprite.canvas, folder / (sprite.name + ".png"), sprite.dither);
        entries.push_back({sprite.name, sprite.pivot, sprite.pixelsPerUnit});
    }
    const std::filesystem::path manifestPath = folder / "manifest.json";
    std::ofstream manifest(manifestPath, std::ios::binary | std::ios::trunc);
    manifest << ManifestJson(entries);
    manifest.close();
    if (!manifest) throw std::runtime_error("cannot write " + manifestPath.string());
}

}  // namespace assetgen
