/*
 * Numbers objects from 1 and marks a shared lifetime record dead on destruction.
 */
#include "engine/core/object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object()
    : instanceId_(nextInstanceId++),
      lifetime_(std::make_shared<Lifetime>()),
      lifetimeView_(lifetime_) {}

Object::~Object() { lifetime_->alive = false; }

}  // namespace engine
