/*
 * Checks that ComponentCast returns the same pointer as dynamic_cast, also for a second base and
 * for a class with Component as a virtual base. The first test sends each pair of component and
 * target through both casts in three rounds, since ComponentCast remembers what it has learned.
 * The second checks GetComponent on the same classes: the first live match in the order of
 * attachment wins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/scene_object.h"
#include "marked_components.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace component_testing;

namespace {

// Reached from Component by dynamic_cast only.
class Shared : public virtual Component {};

// One cast, done both ways on the same component.
struct Cast {
    const char* to;
    // Both functions return a plain address so that targets of different types fit one table.
    // Comparing addresses also catches a cast that finds the right class but points at the wrong
    // part of the object.
    std::function<const void*(Component&)> fast;
    std::function<const void*(Component&)> reference;
};

template <class T>
Cast CastTo(const char* name) {
    return {name, [](Component& c) -> const void* { return ComponentCast<T>(&c); },
            [](Component& c) -> const void* { return dynamic_cast<T*>(&c); }};
}

class ComponentCastTest : public testing_support::EngineTest {};

TEST_F(ComponentCastTest, AgreesWithDynamicCastForEveryClassAndTarget) {
    SceneObject& object = CreateObject("host");
    // The second Walker has the class of the first but another address, so an answer learned for
    // the class must be applied to the object at hand, not returned as the old pointer.
    const std::vector<std::pair<const char*, Component*>> components{
        {"Plain", &object.AddComponent<Plain>()},
        {"MarkedPlain", &object.AddComponent<MarkedPlain>()},
        {"Walker", &object.AddComponent<Walker>()},
        {"MarkedWalker", &object.AddComponent<MarkedWalker>()},
        {"Shared", &object.AddComponent<Shared>()},
        {"second Walker", &object.AddComponent<Walker>()},
    };
    // Shared needs its own path because C++ allows no static_cast down from a virtual base.
    const Cast casts[] = {
        CastTo<Component>("Component"), CastTo<Behaviour>("Behaviour"),
        CastTo<Plain>("Plain"),         CastTo<MarkedPlain>("MarkedPlain"),
        CastTo<Walker>("Walker"),       CastTo<MarkedWalker>("MarkedWalker"),
        CastTo<Marked>("Marked"),       CastTo<const Marked>("const Marked"),
        CastTo<Shared>("Shared"),
    };
    // The first round learns each answer, the later ones read it back, in
    // another order each time so that no answer is read against the wrong class.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            // Round 1 runs backwards: of six components, i = 0 picks index 5.
            const auto& [name, component] = components[round == 1 ? components.size() - 1 - i : i];
            for (const Cast& cast : casts) {
                EXPECT_EQ(cast.fast(*component), cast.reference(*component))
                    << name << " to " << cast.to << ", round " << round;
            }
        }
    }
}

TEST_F(ComponentCastTest, GetComponentFindsTheFirstOfTheTypeOrItsDerived) {
    SceneObject& object = CreateObject("host");
    Plain& plain = object.AddComponent<Plain>();
    // Attached before the Walker on purpose: it is the earlier match when a Walker is asked for.
    MarkedWalker& marked = object.AddComponent<MarkedWalker>();
    Walker& walker = object.AddComponent<Walker>();
    EXPECT_EQ(object.GetComponent<Plain>(), &plain);
    EXPECT_EQ(object.GetComponent<Walker>(), &marked);
    // The Marked part may lie at another address than the component itself, so the expected
    // pointer is converted first.
    EXPECT_EQ(object.GetComponent<Marked>(), static_cast<Marked*>(&marked));
    EXPECT_EQ(object.GetComponent<Shared>(), nullptr);
    Destroy(marked);
    // No frame has run since the destroy, so a component is passed over as soon as it is
    // destroyed.
    EXPECT_EQ(object.GetComponent<Walker>(), &walker);
    EXPECT_EQ(object.GetComponent<Marked>(), nullptr);
    // Asking a component searches its whole object. Plain was attached earlier and is not
    // returned, so it does not count as a Behaviour.
    EXPECT_EQ(walker.GetComponent<Behaviour>(), &walker);
}

}  // namespace
