/*
 * Answers the tournament platform by moving between scenes: a beginning match opens Game, and
 * leaving opens Home.
 */
#include "flow/my_match_delegate.h"

#include "core/game_param.h"
#include "flow/analytics_manager.h"
#include "flow/persistent_manager.h"
#include "platform/analytics_service.h"

namespace tessaro {

void MyMatchDelegate::OnMatchWillBegin(const platform::MatchDescription& match) {
    // The rules go in before the scene load is requested, so they are set ahead of the match.
    GameParam::InitWith(platform::Tournament().GetMatchRules());
    platform::Analytics().CustomEvent(match.isCash.value_or(false) ? "Pro Game" : "Game");
    AnalyticsManager::OnMatchBegin(match);
    PersistentManager::LoadScene(Scenes::Game);
}

void MyMatchDelegate::OnPlatformWillExit() { PersistentManager::LoadScene(Scenes::Home); }

}  // namespace tessaro
