#pragma once

#include <string>
#include <vector>

namespace engine {

class Transform;

// A loaded scene: its name, build index and root objects in sibling order.
// The objects themselves belong to the engine, which destroys them when the
// scene is replaced.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // -1 for the scene of objects kept across loads.
    int BuildIndex() const { return buildIndex_; }
    const std::vector<Transform*>& Roots() const { return roots_; }

private:
    friend class Transform;
    friend class Runtime;
    std::string name_;
    int buildIndex_;
    std::vector<Transform*> roots_;
};

}  // namespace engine
