/*
 * Stands in for a social SDK by writing app events to a JSON lines file. Init only queues its
 * callback; AfterFrame marks the SDK initialized and runs the queue, so a callback never runs
 * inside Init itself.
 */
#include "platform/local_social_sdk.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/float_text.h"
#include "json_lines_file.h"

namespace platform {
namespace {

// The float's shortest digits, so 0.1f is written 0.1 and not 0.100000001490116.
nlohmann::ordered_json ValueJson(std::optional<float> value) {
    // JSON has no NaN or infinity, so these are written as null, like an absent value.
    if (!value || !std::isfinite(*value)) return nullptr;
    return engine::ParseDouble(engine::ShortestText(*value)).value_or(0.0);
}

}  // namespace

LocalSocialSdk::LocalSocialSdk(const std::filesystem::path& folder)
    : file_(std::make_unique<JsonLinesFile>(folder / FileName)) {}

LocalSocialSdk::~LocalSocialSdk() = default;

bool LocalSocialSdk::IsOpen() const { return file_->IsOpen(); }

const std::filesystem::path& LocalSocialSdk::Path() const { return file_->Path(); }

void LocalSocialSdk::AfterFrame() {
    // Set before the callbacks run, so they already find the SDK initialized.
    initialized_ = true;
    // A callback may call Init again; that one waits for the next frame.
    std::vector<std::function<void()>> due = std::exchange(pendingInits_, {});
    for (const auto& onInitialized : due) {
        // Init accepts an empty callback, and calling one would throw.
        if (onInitialized) onInitialized();
    }
}

void LocalSocialSdk::Init(std::function<void()> onInitialized) {
    pendingInits_.push_back(std::move(onInitialized));
}

void LocalSocialSdk::ActivateApp() {
    file_->Append({{"event", ActivationEvent}, {"value", nullptr}});
}

// Kept in memory only; no event line carries it.
void LocalSocialSdk::SetUserId(const std::string& userId) { userId_ = userId; }

void LocalSocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum) {
    file_->Append({{"event", name}, {"value", ValueJson(valueToSum)}});
}

}  // namespace platform
