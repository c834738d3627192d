#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Shared between an object and every Ref to it; outlives the object.
struct Lifetime {
    bool alive = true;
};

// Base of scene objects and components: an identity in creation order and a
// liveness flag that Refs can read after the object itself is gone.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Increases with every object made in the process: creation order.
    std::uint64_t InstanceId() const { return instanceId_; }
    // False from the moment Destroy marks the object.
    bool IsAlive() const { return alive_; }
    const std::shared_ptr<const Lifetime>& LifetimeToken() const { return lifetimeView_; }

protected:
    friend class Runtime;
    void MarkDestroyed() {
        alive_ = false;
        lifetime_->alive = false;
    }

private:
    std::uint64_t instanceId_;
    // The lifetime's flag, kept here too: every frame asks each behaviour,
    // and the lifetime lies elsewhere in memory.
    bool alive_ = true;
    std::shared_ptr<Lifetime> lifetime_;
    std::shared_ptr<const Lifetime> lifetimeView_;
};

}  // namespace engine
