/*
 * Wraps a tournament platform so that a Watcher's optional callbacks see each match with its
 * rules, and each shared random value, while the calls still go through to the wrapped platform
 * and match delegate.
 */
#include "app/watched_tournament.h"

#include <utility>

namespace tessaro::app {

class WatchedTournament::WatchedDelegate final : public platform::MatchDelegate {
public:
    WatchedDelegate(std::shared_ptr<platform::MatchDelegate> inner, WatchedTournament& owner)
        : inner_(std::move(inner)), owner_(owner) {}

    void OnMatchWillBegin(const platform::MatchDescription& match) override {
        // The watcher hears of the match before the inner delegate does; the rules are fetched
        // only when a callback is set.
        if (owner_.watcher_.matchBegins)
            owner_.watcher_.matchBegins(match, owner_.inner_->GetMatchRules());
        inner_->OnMatchWillBegin(match);
    }
    void OnPlatformWillExit() override { inner_->OnPlatformWillExit(); }

private:
    std::shared_ptr<platform::MatchDelegate> inner_;
    // Held by reference, so the WatchedTournament must outlive this delegate, whose shared
    // ownership goes to the inner platform at Launch.
    WatchedTournament& owner_;
};

WatchedTournament::WatchedTournament(std::shared_ptr<platform::TournamentPlatform> inner,
                                     Watcher watcher)
    : inner_(std::move(inner)), watcher_(std::move(watcher)) {}

void WatchedTournament::Launch(std::shared_ptr<platform::MatchDelegate> matchDelegate) {
    inner_->Launch(std::make_shared<WatchedDelegate>(std::move(matchDelegate), *this));
}

float WatchedTournament::GetSharedRandomValue() {
    const float value = inner_->GetSharedRandomValue();
    // The platform is asked once, so watcher and caller get the same number.
    if (watcher_.sharedValue) watcher_.sharedValue(value);
    return value;
}

}  // namespace tessaro::app
