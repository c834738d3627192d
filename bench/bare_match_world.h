#pragma once

// A bare Box2D world (the same Box2D as the game) of a match's bodies in the
// match's own geometry: a kinematic target turning at match speed, 28 bodies
// on its rim moved by SetTransform (20 knives' handles and 8 rim items) and
// one bullet knife thrown up at it again and again; optionally what a target
// broken every three seconds throws off, its four pieces and ten knives
// falling for two seconds. The floor under the engine's physics.
#include <box2d/box2d.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "on_rim.h"

namespace bench {

struct MatchGeometry {
    static constexpr float Step = 1.0f / 60.0f;
    static constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
    // The target, the knife's blade and a stuck knife's handle, a rim item's trigger.
    static constexpr float TargetX = 0.0f;
    static constexpr float TargetY = 2.5f;
    static constexpr float TargetRadius = 2.0f;
    static constexpr float BladeWidth = 0.3f;
    static constexpr float BladeLength = 1.2f;
    static constexpr float HandleLength = 0.85f;
    static constexpr float ItemRadius = 0.38f;
    static constexpr int KnifeCount = 20;
    static constexpr int ItemCount = 8;
    static constexpr float TurnDegreesPerSecond = 120.0f;  // the middle of the levels' speeds
    static constexpr float ThrowSpeed = 100.0f;
    static constexpr float ThrowFromY = -6.0f;
    // A broken target's debris.
    static constexpr int BreakEveryFrames = 180;
    static constexpr int DebrisFrames = 120;
    static constexpr int DebrisPerBreak = 14;

    // Where the i-th stuck knife's handle sits, and its angle, in the target's frame.
    static b2Vec2 HandleAt(int i) { return OnRim(i, KnifeCount, TargetRadius + HandleLength / 2); }
    static float HandleAngle(b2Vec2 local) {
        return std::atan2(local.y, local.x) + std::numbers::pi_v<float> / 2;
    }
    static b2Vec2 ItemAt(int i) { return OnRim(i, ItemCount, TargetRadius + ItemRadius); }
};

class BareMatchWorld {
public:
    using G = MatchGeometry;

    BareMatchWorld() : world_(b2Vec2(0.0f, -9.81f)) {
        b2BodyDef targetDef;
        targetDef.type = b2_kinematicBody;
        targetDef.position = Centre();
        targetDef.angularVelocity = G::TurnDegreesPerSecond * G::DegToRad;
        target_ = world_.CreateBody(&targetDef);
        b2CircleShape disk;
        disk.m_radius = G::TargetRadius;
        target_->CreateFixture(&disk, 1.0f);

        for (int i = 0; i < G::KnifeCount; ++i) {
            b2PolygonShape handle;
            handle.SetAsBox(G::BladeWidth / 2, G::HandleLength / 2);
            const b2Vec2 local = G::HandleAt(i);
            Place(handle, local, G::HandleAngle(local));
        }
        for (int i = 0; i < G::ItemCount; ++i) {
            b2CircleShape item;
            item.m_radius = G::ItemRadius;
            Place(item, G::ItemAt(i), 0.0f);
        }

        b2BodyDef knifeDef;
        knifeDef.type = b2_dynamicBody;
        knifeDef.bullet = true;
        knifeDef.gravityScale = 0.0f;
        knifeDef.position = ThrowFrom();
        knife_ = world_.CreateBody(&knifeDef);
        b2PolygonShape blade;
        blade.SetAsBox(G::BladeWidth / 2, G::BladeLength / 2);
        b2FixtureDef bladeDef;
        bladeDef.shape = &blade;
        bladeDef.isSensor = true;
        knife_->CreateFixture(&bladeDef);
        knife_->SetLinearVelocity({0.0f, G::ThrowSpeed});
    }

    int Bodies() const { return static_cast<int>(rim_.size()) + 2; }

    // One frame: the rim follows the target, the knife is thrown again once
    // it reaches it, debris is thrown off and cleared, the world steps.
    void Frame(int frame, bool debris) {
        const float angle = target_->GetAngle();
        const b2Rot turn(angle);
        for (const OnTarget& r : rim_) {
            r.body->SetTransform(Centre() + b2Mul(turn, r.local), angle + r.localAngle);
        }
        if (knife_->GetPosition().y > G::TargetY - G::TargetRadius) {
            knife_->SetTransform(ThrowFrom(), 0.0f);
            knife_->SetLinearVelocity({0.0f, G::ThrowSpeed});
        }
        if (debris && frame % G::BreakEveryFrames == 0) {
            for (int i = 0; i < G::DebrisPerBreak; ++i) {
                b2BodyDef def;
                def.type = b2_dynamicBody;
                def.position = Centre() + OnRim(i, G::DebrisPerBreak, G::TargetRadius);
                b2Body* body = world_.CreateBody(&def);
                body->ApplyLinearImpulseToCenter(OnRim(i, G::DebrisPerBreak, 8.0f), true);
                body->ApplyAngularImpulse(5.0f, true);
                falling_.push_back({body, frame + G::DebrisFrames});
            }
        }
        std::erase_if(falling_, [&](const Falling& f) {
            if (f.until > frame) return false;
            world_.DestroyBody(f.body);
            return true;
        });
        world_.Step(G::Step, 8, 3);
    }

private:
    struct OnTarget {
        b2Body* body;
        b2Vec2 local;
        float localAngle;
    };
    struct Falling {
        b2Body* body;
        int until;
    };

    static b2Vec2 Centre() { return {G::TargetX, G::TargetY}; }
    static b2Vec2 ThrowFrom() { return {0.0f, G::ThrowFromY}; }

    void Place(const b2Shape& shape, b2Vec2 local, float localAngle) {
        b2BodyDef def;
        def.position = Centre() + local;
        def.angle = localAngle;
        b2Body* body = world_.CreateBody(&def);
        body->CreateFixture(&shape, 0.0f);
        rim_.push_back({body, local, localAngle});
    }

    b2World world_;
    b2Body* target_ = nullptr;
    std::vector<OnTarget> rim_;
    b2Body* knife_ = nullptr;
    std::vector<Falling> falling_;
};

}  // namespace bench
