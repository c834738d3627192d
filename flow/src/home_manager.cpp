/*
 * Sets up the home screen from the saved launch state and handles its buttons. Play raises the
 * shield and then either loads the match scene itself or launches the tournament platform, whose
 * delegate loads it later.
 */
#include "flow/home_manager.h"

#include <memory>

#include "core/data.h"
#include "engine/app/application.h"
#include "engine/core/scene_object.h"
#include "flow/analytics_manager.h"
#include "flow/links.h"
#include "flow/my_match_delegate.h"
#include "flow/persistent_manager.h"

namespace tessaro {

void HomeManager::Awake() {
    const bool firstLaunch = Data::IsFirstLaunch();
    if (changeKnifeTitleView) {
        // Shown only when this is not the first launch and the knife panel has not been shown yet.
        changeKnifeTitleView->SetActive(!Data::ChooseKnifePanelWasShowed() && !firstLaunch);
    }
    if (pellmorView) pellmorView->SetActive(!firstLaunch);
    if (quillanView) quillanView->SetActive(!firstLaunch);
    if (tutorialButtonView) tutorialButtonView->SetActive(!firstLaunch);
}

void HomeManager::OnEnable() { PersistentManager::StopLoading(false); }

void HomeManager::OnPlayClick() {
    Data::SetIsFirstLaunch(false);
    // Raised at once, without a fade, so that further taps are blocked while the platform or the
    // scene comes up.
    PersistentManager::StartLoading(true);
    if (playWithoutPlatform) {
        // The development switch: the match parameters as they stand, no platform match.
        PersistentManager::LoadScene(Scenes::Game);
    } else {
        platform::Tournament().Launch(std::make_shared<MyMatchDelegate>());
    }
    AnalyticsManager::OnPlayClick();
}

void HomeManager::OnTryPellmorClick() {
    engine::Application::OpenURL(Links::PellmorPlatformUrl);
    AnalyticsManager::OnTryPellmorClick();
}

void HomeManager::OnTryQuillanClick() {
    engine::Application::OpenURL(Links::QuillanPlatformUrl);
    AnalyticsManager::OnTryQuillanClick();
}

}  // namespace tessaro
