#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/component.h"

// Components of each kind a lookup by type must tell apart: plain ones,
// behaviours, and both again with an interface that is no component (as
// Drawable is) mixed in.
namespace component_testing {

class Marked {
public:
    virtual ~Marked() = default;
};
class Plain : public engine::Component {};
class MarkedPlain : public Plain, public Marked {};
class Walker : public engine::Behaviour {};
class MarkedWalker : public Walker, public Marked {};

}  // namespace component_testing
