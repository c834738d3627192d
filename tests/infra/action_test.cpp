/*
 * Drives the static, tag-keyed Action, the NullEvent and the child counter in Extensions. The
 * action and event tests subscribe lambdas that write what they receive into locals, then compare
 * those locals with what was sent. An Action keeps its state per tag outside any object, so the
 * first test removes its listeners and disables both actions before it ends.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "infra/action.h"
#include "infra/extensions.h"
#include "infra/null_event.h"
#include "support/engine_fixture.h"

namespace tessaro {
namespace {

class IntEvent : public engine::Event<int> {};
struct PauseTag {};
struct OtherTag {};
using PauseAction = Action<PauseTag, IntEvent, int>;
using OtherAction = Action<OtherTag, IntEvent, int>;

TEST(ActionTest, PerformsOnlyWhileEnabledAndReportsEachSwitchOnce) {
    std::vector<bool> switches;
    std::vector<int> performed;
    auto switchListener =
        PauseAction::AddIsEnabledListener([&](bool on) { switches.push_back(on); });
    auto performListener = PauseAction::AddPerformListener([&](int v) { performed.push_back(v); });

    PauseAction::Perform(1);
    PauseAction::Enable();
    PauseAction::Enable();
    PauseAction::Perform(2);
    PauseAction::Perform();  // the default argument
    OtherAction::Enable();
    PauseAction::SetEnabled(false);
    PauseAction::Disable();
    PauseAction::Perform(3);

    // Perform(1) and Perform(3) fall outside the enabled span, and the repeated Enable and the
    // Disable after SetEnabled(false) change no state, so they notify nobody. The 0 comes from the
    // call without an argument.
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
    EXPECT_EQ(performed, (std::vector<int>{2, 0}));
    EXPECT_FALSE(PauseAction::IsEnabled());
    EXPECT_TRUE(OtherAction::IsEnabled()) << "each tag has its own storage";

    // The lambdas capture local vectors by reference, so they must be unsubscribed before the
    // vectors go out of scope.
    PauseAction::RemoveListener(std::move(switchListener));
    PauseAction::RemovePerformListener(std::move(performListener));
    PauseAction::Enable();
    PauseAction::Perform(4);
    EXPECT_EQ(switches.size(), 2u);
    EXPECT_EQ(performed.size(), 2u);
    PauseAction::Disable();
    OtherAction::Disable();
}

TEST(ActionTest, NullEventCarriesAnObjectReference) {
    NullEvent event;
    // A non-null start value, never dereferenced, so that the null seen afterwards proves the
    // callback ran.
    const engine::Object* received = reinterpret_cast<const engine::Object*>(1);
    const auto subscription = event.Subscribe([&](engine::Object* o) { received = o; });
    event.Raise(nullptr);
    EXPECT_EQ(received, nullptr);
}

class ExtensionsTest : public testing_support::EngineTest {};

TEST_F(ExtensionsTest, CountsDirectChildrenByTheirOwnFlag) {
    engine::SceneObject& root = engine::CreateObject("root");
    engine::SceneObject& off = engine::CreateObject("off", &root.transform());
    engine::CreateObject("on", &root.transform());
    engine::CreateObject("grandchild", &off.transform());
    off.SetActive(false);
    EXPECT_EQ(Extensions::GetActiveChildsCount(root.transform()), 1);
    // A child switched on under a switched-off parent still counts.
    EXPECT_EQ(Extensions::GetActiveChildsCount(off.transform()), 1);
}

}  // namespace
}  // namespace tessaro
