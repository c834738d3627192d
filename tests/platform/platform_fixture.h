#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/local_tournament_platform.h"
#include "support/engine_fixture.h"
#include "support/widgets.h"

namespace platform::testing {

// The game's side of the platform, as the tests see it: what it was told and
// what the platform answered at that moment.
class RecordingDelegate final : public MatchDelegate {
public:
    explicit RecordingDelegate(const LocalTournamentPlatform& platform) : platform_(platform) {}

    void OnMatchWillBegin(const MatchDescription& match) override {
        begun.push_back(match);
        rules.push_back(platform_.GetMatchRules());
        inProgressAtBegin.push_back(platform_.IsMatchInProgress());
    }
    void OnPlatformWillExit() override { ++exits; }

    std::vector<MatchDescription> begun;
    std::vector<MatchRules> rules;
    std::vector<bool> inProgressAtBegin;
    int exits = 0;

private:
    const LocalTournamentPlatform& platform_;
};

// A headless engine with a camera, as the home screen gives the platform.
class PlatformTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MakeCamera();
    }
    void RestartEngine() {
        EngineTest::RestartEngine();
        MakeCamera();
    }

    static void MakeCamera() {
        engine::SceneObject& camera = engine::CreateObject("Main Camera");
        camera.SetTag(engine::Camera::MainCameraTag);
        camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<engine::Camera>();
    }

    // A widget of the platform's screens by name, shown or hidden.
    static engine::SceneObject* Named(const std::string& name) {
        return testing_support::FindWidget(name);
    }
    // The text of a label below a named widget.
    static std::string TextOf(const std::string& widget, const std::string& label) {
        engine::SceneObject* object = Named(widget);
        if (!object) return "<no " + widget + ">";
        for (auto* text : object->GetComponentsInChildren<engine::Text>(true)) {
            if (text->sceneObject().Name() == label) return text->GetText();
        }
        return "<no " + label + " in " + widget + ">";
    }
    // Taps the widget where it shows on the screen, as a player would.
    void TapOn(const std::string& name) {
        engine::SceneObject* widget = Named(name);
        ASSERT_NE(widget, nullptr) << name;
        ASSERT_TRUE(widget->ActiveInHierarchy()) << name << " is hidden";
        engine::Canvas::ForceUpdateCanvases();
        testing_support::TapWidget(Backend(), name);
        Frames(3);
    }
    // Where the platform keeps its history in the test's data folder.
    std::filesystem::path HistoryFile() const { return Folder() / MatchHistory::FileName; }
};

}  // namespace platform::testing
