/*
 * Starts a routine that waits StartDelay seconds and then loads Home without an animated switch.
 */
#include "flow/init_manager.h"

#include "flow/persistent_manager.h"

namespace tessaro {

void InitManager::Start() { StartRoutine(OpenHome()); }

engine::Routine InitManager::OpenHome() {
    co_await engine::WaitForSeconds(StartDelay);
    PersistentManager::LoadScene(Scenes::Home);
}

}  // namespace tessaro
