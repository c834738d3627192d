/*
 * Keeps one FontLibrary in the runtime's resource cache and hands out glyph atlases from it.
 * Current() finds or makes the library; Atlas() then looks an atlas up by weight and size, opening
 * the font only on a miss. Failures are remembered per weight.
 */
#include "font_library.h"

#include <algorithm>
#include <string>

#include "engine/core/runtime.h"
#include "glyph_atlas.h"

namespace engine {
namespace {

constexpr const char* CacheKey = "ui:font-library";

// The cache holds constant values; the library inside changes as atlases are made.
struct Holder {
    std::unique_ptr<FontLibrary> library;
};

}  // namespace

FontLibrary& FontLibrary::Current() {
    auto& cache = Runtime::Current().ResourceCache();
    auto it = cache.find(CacheKey);
    if (it == cache.end() || !it->second) {
        auto holder = std::make_shared<Holder>();
        holder->library =
            std::make_unique<FontLibrary>(Runtime::Current().Options().resourcesFolder / "Fonts");
        it = cache.insert_or_assign(CacheKey, std::shared_ptr<const Holder>(holder)).first;
    }
    // unique_ptr does not pass the holder's constness on to the library.
    return *std::static_pointer_cast<const Holder>(it->second)->library;
}

FontLibrary::FontLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

FontLibrary::~FontLibrary() = default;

std::shared_ptr<GlyphAtlas> FontLibrary::Atlas(bool bold, int pixelSize) {
    // Clamped before the key is made, so sizes 300 and 256 share one atlas.
    pixelSize = std::clamp(pixelSize, GlyphAtlas::MinPixelSize, GlyphAtlas::MaxPixelSize);
    const auto key = std::make_pair(bold, pixelSize);
    if (const auto it = atlases_.find(key); it != atlases_.end()) return it->second;
    // Comes after the lookup: atlases already made are still returned once another size has
    // failed.
    bool& failed = failed_[bold ? 1 : 0];
    // A missing font is reported once, not for every size asked for.
    if (failed) return nullptr;
    std::shared_ptr<GlyphAtlas> atlas =
        GlyphAtlas::Open(folder_ / (bold ? BoldFile : RegularFile), pixelSize);
    if (!atlas) {
        failed = true;
        return nullptr;
    }
    atlases_.emplace(key, atlas);
    return atlas;
}

}  // namespace engine
