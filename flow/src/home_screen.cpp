/*
 * Lowers the shield with a fade when enabled; Play clears the first-launch flag, raises the shield
 * at once and loads the match.
 */
#include "flow/home_screen.h"

#include "core/data.h"
#include "flow/persistent_manager.h"

namespace tessaro {

void HomeScreen::OnEnable() { PersistentManager::StopLoading(false); }

void HomeScreen::OnPlayClick() {
    Data::SetIsFirstLaunch(false);
    PersistentManager::StartLoading(true);
    PersistentManager::LoadScene(Scenes::Game);
}

}  // namespace tessaro
