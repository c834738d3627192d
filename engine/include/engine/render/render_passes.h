#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class RenderContext;

// Drawing that comes after the world (the UI), in a fixed order. Passes run
// even without a camera. Process-wide, like the log's sinks: whoever adds a
// pass removes it.
class RenderPasses {
public:
    using Pass = std::function<void(const RenderContext&)>;
    using Token = std::uint64_t;

    // Lowest order first; ties in the order they were added.
    static Token Add(int order, Pass pass);
    static void Remove(Token token);
    static std::size_t Count();
    static void DrawAll(const RenderContext& context);
};

}  // namespace engine
