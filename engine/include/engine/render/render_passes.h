#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class RenderContext;

// Drawing besides the world's sprites (the UI), in a fixed order: passes of
// a negative order draw over the camera's background and behind the world,
// the others after it. Passes run even without a camera. Process-wide, like
// the log's sinks: whoever adds a pass removes it.
class RenderPasses {
public:
    using Pass = std::function<void(const RenderContext&)>;
    using Token = std::uint64_t;

    // Lowest order first; ties in the order they were added.
    static Token Add(int order, Pass pass);
    static void Remove(Token token);
    static std::size_t Count();
    // The passes behind the world, or those over it.
    static void DrawAll(const RenderContext& context, bool behindWorld);
};

}  // namespace engine
