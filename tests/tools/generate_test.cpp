/*
 * Runs the sprite generator into a temporary folder and checks what lands on disk: a PNG for each
 * catalogue recipe plus a manifest.json, the same bytes on a second run, and an error naming the
 * path when the folder cannot be made. The fixture gives each test its own folder path and removes
 * it afterwards. The Manifest test needs no disk, because it checks the JSON text straight from
 * ManifestJson.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "assetgen/generate.h"
#include "assetgen/manifest.h"
#include "assetgen/png_file.h"
#include "assetgen/sprite_catalog.h"

namespace assetgen {
namespace {

// Opens in binary so that bytes compare exactly. A file that cannot be opened reads as an empty
// string, which the JSON parser then rejects.
std::string Contents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class Generate : public testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests running in parallel processes out of each
        // other's folders.
        folder_ = std::filesystem::path(testing::TempDir()) /
                  ("tessaro_sprites_" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(getpid()));
        // Leftovers from an earlier process with the same id would upset the exact file listing.
        // The folder is not made here, so GenerateSprites has to create it along with "Sprites".
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(Generate, WritesEveryPictureAndAManifestOfThem) {
    GenerateSprites(folder_ / "Sprites");
    const nlohmann::json manifest =
        nlohmann::json::parse(Contents(folder_ / "Sprites" / "manifest.json"));
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Sprites")) {
        files.insert(entry.path().filename().string());
    }
    // Comparing whole sets catches missing pictures as well as files that no recipe accounts for.
    std::set<std::string> expected{"manifest.json"};
    for (const SpriteRecipe& recipe : SpriteCatalog()) {
        expected.insert(recipe.name + ".png");
        // Asserted before indexing: operator[] on a const json object is undefined behaviour when
        // the key is missing.
        ASSERT_TRUE(manifest.contains(recipe.name)) << recipe.name;
        const Canvas picture = LoadPng(folder_ / "Sprites" / (recipe.name + ".png"));
        EXPECT_EQ(picture.width(), recipe.width) << recipe.name;
        EXPECT_EQ(picture.height(), recipe.height) << recipe.name;
        // The game reads the border of the pictures it draws sliced.
        if (recipe.border.IsZero()) {
            EXPECT_FALSE(manifest[recipe.name].contains("border")) << recipe.name;
        } else {
            const Border& b = recipe.border;
            EXPECT_EQ(manifest[recipe.name]["border"],
                      nlohmann::json::array({b.left, b.bottom, b.right, b.top}))
                << recipe.name;
        }
        const auto& pivot = manifest[recipe.name]["pivot"];
        ASSERT_EQ(pivot.size(), 2u);
        for (const auto& v : pivot) {
            EXPECT_GE(v.get<double>(), 0.0) << recipe.name;
            EXPECT_LE(v.get<double>(), 1.0) << recipe.name;
        }
    }
    EXPECT_EQ(files, expected);
    // Each recipe was found by name above, so as long as names are unique, equal counts rule out
    // extra entries.
    EXPECT_EQ(manifest.size(), SpriteCatalog().size());
    EXPECT_EQ(manifest["knife_3"]["pivot"], nlohmann::json::parse("[0.5, 0.7]"));
    EXPECT_EQ(manifest["obstacle_spike"]["pivot"], nlohmann::json::parse("[0.5, 0.12]"));
    EXPECT_EQ(manifest["target_body"]["pivot"], nlohmann::json::parse("[0.5, 0.5]"));
    EXPECT_EQ(manifest["background_sky"]["pixelsPerUnit"], 48);
    EXPECT_EQ(manifest["bonus_life"]["pixelsPerUnit"], 100);
    EXPECT_EQ(manifest["ui_panel"]["pivot"], nlohmann::json::parse("[0.5, 0.5]"));
    EXPECT_EQ(manifest["ui_bar_fill"]["pixelsPerUnit"], 100);
}

// The build only reruns the generator when it changes; the same generator
// must then give the very same files.
TEST_F(Generate, GivesTheSameBytesEveryRun) {
    GenerateSprites(folder_ / "a");
    GenerateSprites(folder_ / "b");
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "a")) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(Contents(entry.path()), Contents(folder_ / "b" / name)) << name;
    }
}

TEST_F(Generate, FolderThatCannotBeMadeIsReported) {
    std::filesystem::create_directories(folder_);
    // A regular file where a parent folder is needed makes creating "Sprites" below it fail. The
    // temporary stream closes at the end of this statement, so the file is on disk before the
    // generator runs.
    std::ofstream(folder_ / "file") << "not a folder";
    try {
        GenerateSprites(folder_ / "file" / "Sprites");
        FAIL() << "generating under a file succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("Sprites"), std::string::npos) << error.what();
    }
}

TEST(Manifest, WritesPivotsAndScalesCleanly) {
    // The numbers are chosen for their formatting: 0.123456 must be rounded to 0.1235, 48.0
    // written as an integer, and 62.5 must keep its fraction.
    const std::string json = ManifestJson({{"b", {0.5f, 0.7f}, 100.0f},
                                           {"a", {0.25f, 0.123456f}, 48.0f},
                                           {"c", {1.0f, 0.0f}, 62.5f, {1, 2, 3, 4}}});
    // Plain nlohmann::json sorts its keys and would hide the written order; ordered_json keeps it.
    const nlohmann::ordered_json manifest = nlohmann::ordered_json::parse(json);
    EXPECT_EQ(manifest.begin().key(), "b");  // catalogue order, not sorted
    EXPECT_EQ(manifest["b"]["pivot"][0].get<double>(), 0.5);
    EXPECT_EQ(manifest["b"]["pivot"][1].get<double>(), 0.7);
    EXPECT_EQ(manifest["a"]["pivot"][1].get<double>(), 0.1235);
    EXPECT_TRUE(manifest["a"]["pixelsPerUnit"].is_number_integer());
    EXPECT_EQ(manifest["a"]["pixelsPerUnit"], 48);
    EXPECT_EQ(manifest["c"]["pixelsPerUnit"].get<double>(), 62.5);
    // Left, bottom, right, top; none written for a picture not drawn sliced.
    EXPECT_EQ(manifest["c"]["border"], nlohmann::ordered_json::parse("[1, 2, 3, 4]"));
    EXPECT_FALSE(manifest["a"].contains("border"));
    // 0.7f is really about 0.69999999, so widening it to double without rounding would put 0.699
    // in the text.
    EXPECT_EQ(json.find("0.699"), std::string::npos);
}

}  // namespace
}  // namespace assetgen
