#include "sound/sound_manager.h"

namespace tessaro {

const char* ToString(SoundEvent soundEvent) {
    switch (soundEvent) {
        case SoundEvent::ButtonClick: return "ButtonClick";
        case SoundEvent::HitCoin: return "HitCoin";
        case SoundEvent::HitTarget: return "HitTarget";
        case SoundEvent::ThrowKnife: return "ThrowKnife";
        case SoundEvent::FinishState: return "FinishState";
        case SoundEvent::GameStart: return "GameStart";
        case SoundEvent::GameOver: return "GameOver";
        case SoundEvent::TimeLeft: return "TimeLeft";
        case SoundEvent::MissShot: return "MissShot";
        case SoundEvent::Whoosh: return "Whoosh";
    }
    return "ButtonClick";
}

void SoundManager::PlaySound(SoundEvent soundEvent) {
    SoundManager* manager = Instance();
    if (!manager) return;
    manager->played.push_back(soundEvent);
}

}  // namespace tessaro
