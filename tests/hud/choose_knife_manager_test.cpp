/*
 * Checks the knife choice panel and the view of the chosen knife against catalogues written for
 * the test. UseCatalogue writes the data file and restarts the engine, BuildPanel then assembles
 * the panel by hand and lets it set itself up, and the tests tap items and read back colours,
 * texts and stored data. The order matters: a catalogue has to be in place before the panel that
 * shows it. Without a stored choice the selected index is 1, which the expectations rely on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/data.h"
#include "core/knives_data.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hud/choose_knife_manager.h"
#include "hud/knife_info.h"
#include "hud/selected_knife_view.h"
#include "support/game_fixture.h"

namespace tessaro {
namespace {

// The games needed to unlock one catalogue entry. Both default to 0, which makes a knife available
// from the start.
struct Knife {
    int pro = 0;
    int practice = 0;
};

// A panel with its own catalogue and a number of item slots.
class ChooseKnifeTest : public testing_support::GameTest {
protected:
    // Builds a resources folder of the test's own, with a generated data file and a link to the
    // real sprites. The engine restart makes objects from before unusable, so call this before
    // BuildPanel.
    void UseCatalogue(const std::vector<Knife>& knives) {
        const auto folder = Folder() / "resources";
        std::filesystem::create_directories(folder / "Data");
        // A test may call this more than once with the same folder, and creating a link that
        // already exists would throw.
        if (!std::filesystem::exists(folder / "Sprites")) {
            std::filesystem::create_directory_symlink(DataDir() / "resources" / "Sprites",
                                                      folder / "Sprites");
        }
        std::ofstream file(folder / "Data" / "KnivesData.json");
        file << "{\"data\": [";
        // Entry i uses the sprite knife_i, so a catalogue may only be as long as there are such
        // pictures. The comma goes before all entries but the first, which keeps the list valid
        // JSON, also when it is empty.
        for (std::size_t i = 0; i < knives.size(); ++i) {
            file << (i ? "," : "") << "{\"proGamesToUnlock\": " << knives[i].pro
                 << ", \"practiceGamesToUnlock\": " << knives[i].practice
                 << ", \"knifeSprite\": \"knife_" << i << "\", \"flareSprite\": \"knife_flare\"}";
        }
        file << "]}";
        // Closing writes out the buffered text; the file has to be complete on disk before the
        // engine reads it again.
        file.close();
        UseResources(folder);
        RestartEngine();
    }

    engine::SceneObject& Widget(const std::string& name, engine::Transform* parent) {
        engine::SceneObject& object = engine::CreateObject(name, parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }

    // Assembles canvas, panel and item slots as a scene would, filling the fields the panel works
    // with before the frames that let it set itself up.
    ChooseKnifeManager& BuildPanel(int slots) {
        engine::SceneObject& canvas = engine::CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::SceneObject& root = Widget("ChooseKnife", &canvas.transform());
        auto& panel = root.AddComponent<ChooseKnifeManager>();
        panel.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
        // Starts out hidden, so a later alpha of 1 can only come from Show.
        panel.canvasGroup->SetAlpha(0.0f);
        panel.unlockText = &Widget("Unlock", &root.transform()).AddComponent<engine::Text>();
        panel.selectedItem = &Widget("Preview", &root.transform()).AddComponent<engine::Image>();
        engine::SceneObject& close = Widget("Close", &root.transform());
        close.AddComponent<engine::Image>();
        panel.closeButton = &close.AddComponent<engine::Button>();
        for (int i = 0; i < slots; ++i) {
            engine::SceneObject& slot = Widget("Item" + std::to_string(i), &root.transform());
            // Slots begin switched off, so a slot that is active afterwards was turned on by the
            // panel. ShownItems relies on this.
            slot.SetActive(false);
            auto& item = slot.AddComponent<KnifeInfo>();
            item.backgroundImage = &slot.AddComponent<engine::Image>();
            // A colour of the test's own marks backgrounds that the panel has not touched yet.
            item.backgroundImage->SetColor(EditorColor);
            item.button = &slot.AddComponent<engine::Button>();
            item.knifeImage = &Widget("Knife", &slot.transform()).AddComponent<engine::Image>();
            panel.knivesInfo.emplace_back(&item);
        }
        // The panel fills its slots during these frames, when its fields are complete.
        Frames(2);
        return panel;
    }

    // Keeps the slot order, so index i of the result matches catalogue entry i as long as the
    // panel fills its slots from the front.
    static std::vector<KnifeInfo*> ShownItems(const ChooseKnifeManager& panel) {
        std::vector<KnifeInfo*> shown;
        for (const auto& item : panel.knivesInfo) {
            if (item->sceneObject().ActiveSelf()) shown.push_back(item.Get());
        }
        return shown;
    }

    // Raises the click directly, without pointer or raycast, so items can be tapped while the
    // panel is still transparent.
    static void Tap(KnifeInfo& item) { item.button->onClick.Raise(); }

    static constexpr engine::Color EditorColor{0.3f, 0.4f, 0.5f, 1.0f};
};

TEST_F(ChooseKnifeTest, TheUnlockLineSaysWhatIsStillMissing) {
    struct Case {
        Knife knife;
        int proPlayed, practicePlayed;
        std::string line;
    } cases[] = {
        {{5, 3}, 2, 0, "Play 3 Pro games to unlock this knife"},
        {{5, 3}, 5, 1, "Play 2 Practice games to unlock this knife"},
        {{1, 2}, 1, 1, "Play 1 Practice games to unlock this knife"},
        {{0, 4}, 7, 0, "Play 4 Practice games to unlock this knife"},
        {{2, 2}, 3, 3, ""},
    };
    UseCatalogue({{0, 0}, {0, 0}, {0, 0}});
    ChooseKnifeManager& panel = BuildPanel(3);
    for (const Case& c : cases) {
        Data::SetCountOfProGamesPlayed(c.proPlayed);
        Data::SetCountOfPracticeGamesPlayed(c.practicePlayed);
        KnifeData knife;
        knife.proGamesToUnlock = c.knife.pro;
        knife.practiceGamesToUnlock = c.knife.practice;
        // Old text makes the last case meaningful: SetTitle has to clear the line, not just leave
        // it alone.
        panel.unlockText->SetText("before");
        panel.SetTitle(knife);
        EXPECT_EQ(panel.unlockText->GetText(), c.line)
            << c.proPlayed << " pro, " << c.practicePlayed << " practice played";
    }
}

TEST_F(ChooseKnifeTest, OnlyPositionsWithBothASlotAndAnEntryAreShown) {
    // Slots are left over in the first pair and entries in the second; the smaller number, 3,
    // decides in both.
    for (const auto& [slots, entries] : {std::pair{5, 3}, std::pair{3, 5}}) {
        UseCatalogue(std::vector<Knife>(static_cast<std::size_t>(entries)));
        ChooseKnifeManager& panel = BuildPanel(slots);
        const auto shown = ShownItems(panel);
        ASSERT_EQ(shown.size(), 3u) << slots << " slots, " << entries << " entries";
        const auto catalogue = KnivesData::GetFile();
        for (int i = 0; i < 3; ++i) {
            // Addresses are compared, not contents: an item points straight into the loaded
            // catalogue, so that data has to stay in place while the panel uses it.
            EXPECT_EQ(shown[static_cast<std::size_t>(i)]->data,
                      &catalogue->data[static_cast<std::size_t>(i)]);
            EXPECT_EQ(shown[static_cast<std::size_t>(i)]->knifeImage->GetSprite(),
                      catalogue->data[static_cast<std::size_t>(i)].knifeSprite);
        }
    }
}

TEST_F(ChooseKnifeTest, SetUpShowsLockedKnivesAsSilhouettesAndHighlightsTheChoice) {
    // Only the last knife is locked, as it needs two Practice games and none has been played.
    UseCatalogue({{0, 0}, {0, 0}, {0, 2}});
    ChooseKnifeManager& panel = BuildPanel(3);
    const auto catalogue = KnivesData::GetFile();
    const auto items = ShownItems(panel);
    EXPECT_EQ(items[1]->knifeImage->GetColor(), engine::Color::White());
    EXPECT_EQ(items[2]->knifeImage->GetColor(), engine::Color::Black());
    EXPECT_EQ(items[1]->backgroundImage->GetColor(), KnifeInfo::SelectedColor)
        << "the stored default, 1";
    EXPECT_EQ(items[0]->backgroundImage->GetColor(), EditorColor)
        << "untouched until the first tap";
    EXPECT_EQ(panel.selectedKnifeInfo.Get(), items[1]);
    EXPECT_EQ(panel.selectedItem->GetSprite(), catalogue->data[1].knifeSprite);
    EXPECT_EQ(panel.selectedItem->GetColor(), engine::Color::White());
}

TEST_F(ChooseKnifeTest, TappingAKnifeChoosesItOnlyWhenUnlocked) {
    UseCatalogue({{0, 0}, {0, 0}, {3, 0}});
    ChooseKnifeManager& panel = BuildPanel(3);
    const auto catalogue = KnivesData::GetFile();
    const auto items = ShownItems(panel);
    int announced = 0;
    auto subscription = Data::OnKnifeSelected.Subscribe([&] { ++announced; });

    // Tapping a locked knife only changes the unlock line. Choice, preview, highlight and stored
    // index stay with knife 1, and nothing is announced.
    Tap(*items[2]);
    EXPECT_EQ(panel.unlockText->GetText(), "Play 3 Pro games to unlock this knife");
    EXPECT_EQ(Data::SelectedKnifeIndex(), 1);
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(panel.selectedKnifeInfo.Get(), items[1]);
    EXPECT_EQ(panel.selectedItem->GetSprite(), catalogue->data[1].knifeSprite);
    EXPECT_EQ(items[1]->backgroundImage->GetColor(), KnifeInfo::SelectedColor);

    // An unlocked knife moves all of these together. The other backgrounds are set to the normal
    // colour, also that of item 2, which was never chosen.
    Tap(*items[0]);
    EXPECT_EQ(panel.unlockText->GetText(), "");
    EXPECT_EQ(Data::SelectedKnifeIndex(), 0);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(panel.selectedKnifeInfo.Get(), items[0]);
    EXPECT_EQ(panel.selectedItem->GetSprite(), catalogue->data[0].knifeSprite);
    EXPECT_EQ(items[0]->backgroundImage->GetColor(), KnifeInfo::SelectedColor);
    EXPECT_EQ(items[1]->backgroundImage->GetColor(), KnifeInfo::NormalColor);
    EXPECT_EQ(items[2]->backgroundImage->GetColor(), KnifeInfo::NormalColor);

    Tap(*items[0]);
    EXPECT_EQ(announced, 2) << "the same knife again is stored and announced again";
    subscription.End();

    // After the restart the index comes from storage; 0 differs from the default of 1, so it
    // cannot be a fallback.
    RestartEngine();
    EXPECT_EQ(Data::SelectedKnifeIndex(), 0) << "stored";
}

TEST_F(ChooseKnifeTest, ThePanelOpensOnlyAfterTheFirstLaunch) {
    UseCatalogue({{0, 0}, {0, 0}});
    ChooseKnifeManager& panel = BuildPanel(2);
    // During the first launch the call does nothing, and it must not record the panel as shown
    // either.
    panel.Show();
    EXPECT_FLOAT_EQ(panel.canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(Data::ChooseKnifePanelWasShowed());

    Data::SetIsFirstLaunch(false);
    panel.Show();
    EXPECT_FLOAT_EQ(panel.canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(panel.canvasGroup->Interactable());
    EXPECT_TRUE(panel.canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(Data::ChooseKnifePanelWasShowed());

    panel.closeButton->onClick.Raise();
    // Closing turns off input as well as alpha; a transparent group that still blocked raycasts
    // would swallow taps meant for what lies behind it.
    EXPECT_FLOAT_EQ(panel.canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(panel.canvasGroup->Interactable());
    EXPECT_FALSE(panel.canvasGroup->BlocksRaycasts());
}

TEST_F(ChooseKnifeTest, TheSelectedKnifeViewFollowsTheChoiceWhileEnabled) {
    UseCatalogue({{0, 0}, {0, 0}, {0, 0}});
    engine::SceneObject& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& holder = Widget("Selected", &canvas.transform());
    // The view reads the choice as soon as it is enabled, so the holder stays inactive until both
    // images are assigned.
    holder.SetActive(false);
    auto& view = holder.AddComponent<SelectedKnifeView>();
    view.view = &holder.AddComponent<engine::Image>();
    auto& flare = Widget("Flare", &holder.transform());
    view.flareView = &flare.AddComponent<engine::Image>();
    const auto catalogue = KnivesData::GetFile();

    holder.SetActive(true);
    EXPECT_EQ(view.view->GetSprite(), catalogue->data[1].knifeSprite) << "when enabled";
    Data::SetSelectedKnifeIndex(2);
    EXPECT_EQ(view.view->GetSprite(), catalogue->data[2].knifeSprite);
    const auto& flareSprite = catalogue->data[2].flareSprite;
    ASSERT_NE(flareSprite, nullptr);
    EXPECT_EQ(view.flareView->GetSprite(), flareSprite);
    // The flare's rectangle takes on the size of its sprite, so flares of different sizes are not
    // stretched.
    const auto size = flare.GetComponent<engine::RectTransform>()->SizeDelta();
    EXPECT_FLOAT_EQ(size.x, static_cast<float>(flareSprite->Rect().width));
    EXPECT_FLOAT_EQ(size.y, static_cast<float>(flareSprite->Rect().height));

    view.SetEnabled(false);
    // Knife 0 is now stored, but the disabled view keeps showing knife 2.
    Data::SetSelectedKnifeIndex(0);
    EXPECT_EQ(view.view->GetSprite(), catalogue->data[2].knifeSprite) << "stopped listening";
}

}  // namespace
}  // namespace tessaro
