#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"

namespace engine {
class Sprite;
}

namespace tessaro {

// Turns pictures of the packaged data folder into sprites, each path read
// once while its sprite is in use.
class StreamSpriteLoader {
public:
    using OnLoaded = std::function<void(std::shared_ptr<engine::Sprite>)>;
    using OnFailed = std::function<void()>;
    using OnAllLoaded = std::function<void(std::vector<std::shared_ptr<engine::Sprite>>)>;

    static constexpr float PixelsPerUnit = 100.0f;

    // Routine: onLoaded with the picture at `path` (relative to the packaged
    // data folder), or onFailed when it is missing or cannot be read or decoded.
    static engine::Routine Load(std::string path, OnLoaded onLoaded, OnFailed onFailed = {});
    // Routine: loads the paths one after another and calls onLoaded once with
    // the sprites that loaded, in path order; the others are left out.
    static engine::Routine Load(std::vector<std::string> paths, OnAllLoaded onLoaded);

    // Forgets every cached sprite. Only tests need this.
    static void RestoreInitialState() { commonAssets.clear(); }

private:
    // By full path. Weak: a sprite that nothing shows any more is gone, and its
    // path is read again next time, so the cache never pins every picture
    // ever streamed in memory.
    static inline std::map<std::string, std::weak_ptr<engine::Sprite>, std::less<>> commonAssets;
};

}  // namespace tessaro
