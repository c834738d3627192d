#include "replay/match_checkpoint.h"

#include <cstring>

#include "core/data.h"
#include "engine/core/find.h"
#include "engine/core/fnv1a.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "gameplay/enemy_controller.h"
#include "gameplay/game_manager.h"

namespace tessaro::replay {
namespace {

std::int64_t Bits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

}  // namespace

MatchCheckpoint::Values MatchCheckpoint::Capture() {
    Values v{};
    v[0] = Data::Score();
    v[1] = Data::MovesCount();
    v[2] = Data::LivesCount();
    v[3] = Data::TimeLeft();
    v[4] = static_cast<std::int64_t>(Data::CurrentGameState());
    v[5] = Data::EnemyHealth();
    // Looked up without the singleton, whose warning and cache would make
    // looking a part of the match.
    const GameManager* manager = engine::FindFirstObjectByType<GameManager>();
    const EnemyController* enemy = manager ? manager->CurrentEnemy() : nullptr;
    if (!enemy) return v;
    const engine::Transform& target = enemy->transform();
    v[6] = Bits(target.EulerAngles().z);
    // Where everything on the rim stands, folded into one number.
    engine::Fnv1a64 h;
    std::int64_t count = 0;
    for (const engine::Transform* child : target.Children()) {
        if (!child->sceneObject().IsAlive()) continue;
        ++count;
        const engine::Vector3 p = child->LocalPosition();
        for (const float f : {p.x, p.y, child->LocalEulerAngles().z})
            h.Add(static_cast<std::uint32_t>(Bits(f)));
    }
    v[7] = count;
    v[8] = static_cast<std::int64_t>(h.Value() >> 32);
    return v;
}

}  // namespace tessaro::replay
