/*
 * Checks that the background view picks its sprite by one draw from the shared random values, puts
 * it on the image and gives the setter the matching picture path. MakeView wires image, setter and
 * view on one object, and the choice has been made by the time it returns. The fixture's platform
 * supplies the drawn values and counts the draws.
 */
#include "hud/background_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "infra/packaged_pictures.h"
#include "infra/stream_image_setter.h"
#include "support/game_fixture.h"

namespace tessaro {
namespace {

using testing_support::MemorySprite;

class BackgroundViewTest : public testing_support::GameTest {
protected:
    // The view and its setter on one object, as the scenes place them.
    BackgroundView& MakeView(std::vector<std::shared_ptr<engine::Sprite>> sprites) {
        // Holds back the components' start-up until this function returns. The view draws as it
        // starts, so its setter and its list have to be in place by then.
        engine::BuildScope scope;
        engine::SceneObject& object = engine::CreateObject("Background");
        image = &object.AddComponent<engine::Image>();
        setter = &object.AddComponent<StreamImageSetter>();
        setter->img = image;
        auto& view = object.AddComponent<BackgroundView>();
        view.streamImageSetter = setter;
        view.backgrounds = std::move(sprites);
        return view;
    }

    // Both point into the object built last; another MakeView call replaces them.
    engine::Image* image = nullptr;
    StreamImageSetter* setter = nullptr;
};

TEST_F(BackgroundViewTest, ShowsTheBackgroundOfTheSharedDrawAndNamesItsPicture) {
    const std::vector<std::shared_ptr<engine::Sprite>> backgrounds = {
        MemorySprite("Night"), MemorySprite("Dawn"), MemorySprite("Dusk")};
    const struct {
        float shared;
        int index;
        const char* path;
    } cases[] = {
        {0.0f, 0, "Game/Night.png"}, {0.5f, 1, "Game/Dawn.png"}, {0.99f, 2, "Game/Dusk.png"}};
    Platform().matchInProgress = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Platform().sharedValues = {c.shared};
        // The counter runs on through the cases, so only its growth is compared.
        const int drawsBefore = Platform().sharedDraws;
        MakeView(backgrounds);
        EXPECT_EQ(Platform().sharedDraws, drawsBefore + 1);
        EXPECT_EQ(image->GetSprite(), backgrounds[static_cast<std::size_t>(c.index)]);
        EXPECT_EQ(setter->path, c.path);
        // The setter is only told; the sprite from the list is what shows.
        Frames(1);
        EXPECT_EQ(image->OverrideSprite(), nullptr);
    }
}

TEST_F(BackgroundViewTest, AnEmptyListStillDrawsAndLeavesTheImageAlone) {
    Platform().matchInProgress = true;
    engine::LogCapture log;
    MakeView({});
    // The draw is made even with nothing to choose from, so the number of shared values used does
    // not depend on the list.
    EXPECT_EQ(Platform().sharedDraws, 1);
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_TRUE(setter->path.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has no background"));
}

}  // namespace
}  // namespace tessaro
