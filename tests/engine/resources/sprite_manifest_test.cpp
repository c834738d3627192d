/*
 * Checks how sprites are loaded by name from a folder of pictures and the manifest beside them.
 * Each test writes its pictures and manifest first, then loads through Resources and looks at the
 * sprite's border, pivot, size and name, and at what was logged. A bad border costs the sprite its
 * border and nothing else, and a JPEG is used where there is no PNG.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Pictures of 10 × 8 texels in a Sprites folder of the test's own, with the
// manifest the test writes beside them.
class SpriteManifestTest : public testing_support::EngineTest {
protected:
    // The folder is made and chosen as the resource root before the engine starts.
    void SetUp() override {
        std::filesystem::create_directories(resources_.Path() / "Sprites");
        UseResources(resources_.Path());
        StartEngine();
    }

    // The extension decides both the file's name and its encoder. The default size of 10 x 8 is
    // what the borders in the tests are measured against.
    void WritePicture(const std::string& name, int width = 10, int height = 8,
                      const std::string& extension = ".png") {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xffffffff);
        const auto path = resources_.Path() / "Sprites" / (name + extension);
        EXPECT_EQ(extension == ".jpg" ? IMG_SaveJPG(surface, path.c_str(), 90)
                                      : IMG_SavePNG(surface, path.c_str()),
                  0)
            << IMG_GetError();
        SDL_FreeSurface(surface);
    }
    void WriteManifest(const std::string& json) {
        // The stream is a temporary, so the file is written and closed when the statement ends,
        // ready for the next load.
        std::ofstream(resources_.Path() / "Sprites" / "manifest.json") << json;
    }

private:
    // Lives as long as the fixture, so the files are still there when a sprite reads its picture
    // late.
    testing_support::TempFolder resources_;
};

TEST_F(SpriteManifestTest, ABorderIsReadWhenItFitsAndOtherwiseNamedAndLeftOut) {
    // The first and third border values share the width of 10, the second and fourth the height of
    // 8. 5 + 5 just fits, 6 + 5 = 11 and 4 + 5 = 9 do not. 4294967297 is 2^32 + 1, which would
    // turn into an acceptable 1 if cut to 32 bits.
    const struct {
        const char* name;
        const char* border;  // as written in the manifest; empty: no border given
        SpriteBorder expected;
        bool warned;
    } cases[] = {
        {"plain", "", {}, false},
        {"framed", "[3, 1, 2, 4]", {3, 1, 2, 4}, false},
        // Each pair may take the whole picture.
        {"filled", "[5, 0, 5, 8]", {5, 0, 5, 8}, false},
        {"wide", "[6, 0, 5, 0]", {}, true},
        {"tall", "[0, 4, 0, 5]", {}, true},
        {"negative", "[-1, 0, 0, 0]", {}, true},
        {"fraction", "[1.5, 0, 0, 0]", {}, true},
        {"short", "[1, 2, 3]", {}, true},
        {"text", "\"1 2 3 4\"", {}, true},
        {"huge", "[4294967297, 0, 0, 0]", {}, true},
    };
    std::string manifest = "{";
    for (const auto& c : cases) {
        WritePicture(c.name);
        // The manifest starts as a lone brace, so a longer string means an entry is already there
        // and needs a comma after it.
        if (manifest.size() > 1) manifest += ",";
        manifest += "\"" + std::string(c.name) + "\": {\"pivot\": [0.5, 0.25]";
        if (*c.border) manifest += ", \"border\": " + std::string(c.border);
        manifest += "}";
    }
    WriteManifest(manifest + "}");

    for (const auto& c : cases) {
        LogCapture log;
        const std::shared_ptr<Sprite> sprite =
            Resources::LoadSprite("Sprites/" + std::string(c.name));
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->Border(), c.expected) << c.name;
        // The rest of the entry still counts.
        EXPECT_FLOAT_EQ(sprite->Pivot().y, 0.25f) << c.name;
        // Checked together with the count below: a refused border gives one warning that names the
        // sprite, and an accepted one gives none.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "Sprites/" + std::string(c.name) + ": border"),
                  c.warned)
            << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1u : 0u) << c.name;
        // Checked against the picture's header: nothing decoded before it is drawn.
        EXPECT_FALSE(sprite->Texture()->IsLoaded()) << c.name;
    }
}

TEST_F(SpriteManifestTest, ABorderOnAPictureWhoseSizeCannotBeReadIsLeftOut) {
    std::ofstream(std::filesystem::path(Resources::PathOf("Sprites/broken", ".png")))
        << "not a PNG";
    WriteManifest(R"({"broken": {"border": [1, 1, 1, 1]}})");
    LogCapture log;
    // A border can only be checked against a known size. The picture has none to offer, so the
    // border is dropped, but the sprite itself is still returned.
    const std::shared_ptr<Sprite> sprite = Resources::LoadSprite("Sprites/broken");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->Border().IsZero());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprites/broken: border"));
}

// The web's download packs its opaque skies as JPEG under the same name.
TEST_F(SpriteManifestTest, AJpegStandsInForAMissingPngAndThePngWinsWhenBothAreThere) {
    // The sizes differ on purpose: a width of 12 can only be the sky's JPEG, and for "both" 10
    // means the PNG was taken and 30 the JPEG.
    WritePicture("sky", 12, 20, ".jpg");
    WritePicture("both", 10, 8, ".png");
    WritePicture("both", 30, 30, ".jpg");
    WriteManifest(R"({"sky": {"pivot": [0.5, 0], "pixelsPerUnit": 4}})");
    LogCapture log;
    const std::shared_ptr<Sprite> sky = Resources::LoadSprite("Sprites/sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->Texture()->Width(), 12);
    EXPECT_EQ(sky->Texture()->Height(), 20);
    EXPECT_EQ(sky->Pivot(), (Vector2{0.5f, 0.0f}));
    EXPECT_EQ(sky->Name(), "sky");
    const std::shared_ptr<Sprite> both = Resources::LoadSprite("Sprites/both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->Texture()->Width(), 10);
    // Falling back to the JPEG is no fault, so the missing sky.png must not have been logged as an
    // error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // Neither: named as the PNG it should have been.
    EXPECT_EQ(Resources::LoadSprite("Sprites/none"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprites/none.png: no such picture"));
}

}  // namespace
