#pragma once

namespace engine {
class Transform;
}

namespace tessaro {

class Extensions {
public:
    // Direct children switched on by their own flag, whatever their parents say.
    static int GetActiveChildsCount(const engine::Transform& transform);
};

}  // namespace tessaro
