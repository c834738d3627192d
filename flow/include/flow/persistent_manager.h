#pragma once

#include <string>

#include "flow/scenes.h"
#include "infra/singleton.h"

namespace tessaro {

// The scene loader and its full-screen shield. Its scene (the start-up one)
// and the shield's fade arrive with the screens; until then no loader exists,
// so the shield calls do nothing and loads happen at once.
class PersistentManager : public Singleton<PersistentManager> {
public:
    static void LoadScene(Scenes scene, bool animate = false, bool immediately = false);
    static void LoadScene(int scene, bool animate = false, bool immediately = false);
    static void LoadScene(const std::string& scene, bool animate = false, bool immediately = false);
    // Raise or lower the shield; nothing when there is no loader.
    static void StartLoading(bool immediately = false);
    static void StopLoading(bool immediately = false);
};

}  // namespace tessaro
