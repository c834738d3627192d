#pragma once

namespace engine {
class Template;
}

namespace tessaro::scenes {

// One slot of the lives row.
const engine::Template& LifeSlotTemplate();

}  // namespace tessaro::scenes
