#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "app/bot.h"
#include "gameplay/match_fixture.h"
#include "hud/message_box.h"
#include "hud/pause_panel.h"

namespace tessaro {
namespace {

struct Pixel {
    int r, g, b, a;
};

// A saved frame read back, with questions about regions of the reference
// 1080 × 1920 screen (y from the top, as the picture is stored).
class Frame {
public:
    explicit Frame(const std::filesystem::path& png) : surface_(IMG_Load(png.c_str()), SDL_FreeSurface) {
        if (surface_) {
            converted_.reset(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGBA32, 0));
        }
    }
    bool Loaded() const { return converted_ != nullptr; }
    Pixel At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(converted_->pixels) + y * converted_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Share of a region's pixels that pass the test.
    template <class Test>
    float Share(int x0, int y0, int x1, int y1, Test test) const {
        int hits = 0;
        int all = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2) {
                hits += test(At(x, y)) ? 1 : 0;
                ++all;
            }
        }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    }

private:
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted_{nullptr, SDL_FreeSurface};
};

bool Whitish(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Reddish(Pixel p) { return p.r > 170 && p.g < 120 && p.b < 120; }

class ScreensTest : public testing_support::MatchTest {
protected:
    Frame Save(const std::string& name) {
        const auto path = Folder() / (name + ".png");
        EXPECT_TRUE(Backend().SaveFrame(path));
        // Kept beside the build for a person to look at.
        std::error_code ec;
        std::filesystem::copy_file(path, DataDir() / ".." / ".." / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        return Frame(path);
    }
    void PlayAWhile(int frames) {
        app::PerfectBot bot;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            bot.AfterFrame(Backend());
        }
    }
};

TEST_F(ScreensTest, MidMatchTheWholeHeadsUpDisplayShows) {
    tessaro::scenes::RegisterScenes();
    engine::SceneManager::LoadScene("Game");
    PlayAWhile(150);
    const Frame frame = Save("screen_match");
    ASSERT_TRUE(frame.Loaded());
    // Score digits top left, the timer top right: white type on the dark sky.
    EXPECT_GT(frame.Share(50, 40, 400, 130, Whitish), 0.04f) << "score";
    EXPECT_GT(frame.Share(760, 40, 1030, 130, Whitish), 0.04f) << "timer";
    // The health bar's red fill under the top row, hearts bottom left.
    EXPECT_GT(frame.Share(260, 215, 820, 250, Reddish), 0.3f) << "health bar";
    EXPECT_GT(frame.Share(40, 1790, 560, 1880, Reddish), 0.2f) << "lives";
    // The knives counter bottom right.
    EXPECT_GT(frame.Share(850, 1790, 1040, 1880, Whitish), 0.04f) << "knives left";
    // Nowhere a blank screen: the sky and the target differ across the picture.
    EXPECT_NE(frame.Share(0, 0, 1080, 1920, Whitish), 0.0f);
}

TEST_F(ScreensTest, ThePausePanelCoversTheMatch) {
    UseLevel({.health = 5});
    StartMatch();
    engine::FindFirstObjectByType<PausePanel>()->Show();
    Frames(30);
    const Frame frame = Save("screen_pause");
    ASSERT_TRUE(frame.Loaded());
    // The dimmed match around the panel, and the panel's words.
    const Pixel corner = frame.At(20, 960);
    EXPECT_LT(corner.r + corner.g + corner.b, 160) << "dimmed";
    EXPECT_GT(frame.Share(300, 580, 780, 700, Whitish), 0.05f) << "the title";
    EXPECT_GT(frame.Share(380, 860, 700, 980, Whitish), 0.03f) << "Continue";
}

TEST_F(ScreensTest, TheBannerShowsItsMessage) {
    UseLevel({.health = 5});
    StartMatch();
    auto* banner = engine::FindFirstObjectByType<MessageBox>();
    banner->SetRed();
    banner->ShowMessage("Out of Knives", 10);
    Frames(40);
    const Frame frame = Save("screen_banner");
    ASSERT_TRUE(frame.Loaded());
    // The banner's middle row, 420 above the centre: red words.
    EXPECT_GT(frame.Share(200, 480, 880, 600, [](Pixel p) { return p.r > 180 && p.g < 140; }), 0.04f);
}

}  // namespace
}  // namespace tessaro
