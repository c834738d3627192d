/*
 * Checks how Singleton finds, keeps and replaces its instance, using an empty component type. The
 * first lookup stores what it finds, later ones return it while it lives, and its destruction or
 * an engine restart makes the next lookup search again.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "infra/singleton.h"
#include "support/engine_fixture.h"

using engine::LogCapture;
using engine::LogLevel;

namespace tessaro {
namespace {

class SoundBoard : public Singleton<SoundBoard> {};

class SingletonTest : public testing_support::EngineTest {};

TEST_F(SingletonTest, MissingInstanceWarnsOnEveryLookup) {
    LogCapture log;
    EXPECT_EQ(SoundBoard::Instance(), nullptr);
    EXPECT_EQ(SoundBoard::Instance(), nullptr);
    const auto warnings = log.Find(
        LogLevel::Warning, "An instance of SoundBoard is needed in the scene, but there is none.");
    // A failed lookup is not remembered: two calls search twice and warn twice.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SingletonTest, KeepsTheFirstFoundWhileItLivesThenLooksAgain) {
    LogCapture log;
    engine::SceneObject& first = engine::CreateObject("first");
    SoundBoard& a = first.AddComponent<SoundBoard>();
    SoundBoard& b = engine::CreateObject("second").AddComponent<SoundBoard>();
    EXPECT_EQ(SoundBoard::Instance(), &a);
    // Inactive now, but still alive: the stored instance stays.
    first.SetActive(false);
    EXPECT_EQ(SoundBoard::Instance(), &a);
    // Destroying the owner kills the stored instance, so the next lookup has to search and finds
    // b, without a warning in between.
    engine::Destroy(first);
    EXPECT_EQ(SoundBoard::Instance(), &b);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SingletonTest, AnInstanceFromAnEarlierEngineIsNotReturned) {
    SoundBoard& old = engine::CreateObject("board").AddComponent<SoundBoard>();
    EXPECT_EQ(SoundBoard::Instance(), &old);
    // After the restart `old` belongs to the previous engine, so from here on only the new lookups
    // are examined.
    RestartEngine();
    LogCapture log;
    EXPECT_EQ(SoundBoard::Instance(), nullptr);
    SoundBoard& fresh = engine::CreateObject("board").AddComponent<SoundBoard>();
    EXPECT_EQ(SoundBoard::Instance(), &fresh);
}

}  // namespace
}  // namespace tessaro
