#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

namespace engine {

class GlyphAtlas;

// The running engine's glyph atlases, one per font and pixel size, made on
// first request from <resources>/Fonts and kept for the run.
class FontLibrary {
public:
    static constexpr const char* RegularFile = "DejaVuSans.ttf";
    static constexpr const char* BoldFile = "DejaVuSans-Bold.ttf";

    // The running engine's library.
    static FontLibrary& Current();

    explicit FontLibrary(std::filesystem::path folder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Nothing when the font cannot be opened (logged once).
    std::shared_ptr<GlyphAtlas> Atlas(bool bold, int pixelSize);

private:
    std::filesystem::path folder_;
    std::map<std::pair<bool, int>, std::shared_ptr<GlyphAtlas>> atlases_;
    bool failed_[2] = {false, false};
};

}  // namespace engine
