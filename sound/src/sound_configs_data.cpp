/*
 * Turns the JSON sound table into SoundConfigsData. FromJson walks the events and their clips,
 * ReadClip checks the numbers of one clip, and LoadClip finds and decodes its audio. Values that
 * make no sense are reported through the reader's Fail under the key they came from. Keys left out
 * fall back to the same defaults the config structs have.
 */
#include "sound/sound_configs_data.h"

#include <filesystem>
#include <string>

#include "engine/resources/json_reader.h"
#include "engine/resources/resources.h"

namespace tessaro {
namespace {

// Built once, from ToString, so the names in the file and in the code cannot differ. The loop
// counts from 0 to Whoosh, which relies on the enum having no gaps and on Whoosh being last: an
// event added after it is unknown to the file until the bound moves. The views stay valid because
// ToString returns string literals.
const std::vector<std::pair<std::string_view, SoundEvent>>& EventNames() {
    static const std::vector<std::pair<std::string_view, SoundEvent>> names = [] {
        std::vector<std::pair<std::string_view, SoundEvent>> list;
        for (int i = 0; i <= static_cast<int>(SoundEvent::Whoosh); ++i) {
            const auto event = static_cast<SoundEvent>(i);
            list.emplace_back(ToString(event), event);
        }
        return list;
    }();
    return names;
}

// Ogg Vorbis where the build compressed the sound (the desktop's music),
// else WAV (every other sound, and all of them in the browser).
std::shared_ptr<engine::AudioClip> LoadClip(const std::string& name) {
    const std::filesystem::path ogg = engine::Resources::PathOf(name, ".ogg");
    // Passing an error code keeps a missing .ogg from throwing: the check is simply false and the
    // .wav is used.
    std::error_code error;
    if (std::filesystem::is_regular_file(ogg, error)) return engine::AudioClip::FromFile(ogg);
    return engine::AudioClip::FromFile(engine::Resources::PathOf(name, ".wav"));
}

ClipConfig ReadClip(engine::JsonReader& reader) {
    ClipConfig config;
    const std::string clip = reader.Text("clip");
    if (clip.empty())
        reader.Fail("clip", "is empty");
    else
        config.clip = LoadClip(clip);
    if (reader.Has("repeat")) {
        // Read through its own reader, so a failure in here is reported against the repeat object.
        // Without the object a clip plays once; a count of zero or less makes PlayClip play
        // nothing.
        engine::JsonReader repeat = reader.Object("repeat");
        config.repeat.count = repeat.Int("count", 1);
        config.repeat.interval = repeat.Float("interval", 0.0f);
        if (config.repeat.interval < 0.0f) repeat.Fail("interval", "is negative");
    }
    config.delay = reader.Float("delay", 0.0f);
    if (config.delay < 0.0f) reader.Fail("delay", "is negative");
    config.volume = reader.Float("volume", 1.0f);
    if (config.volume < 0.0f) reader.Fail("volume", "is negative");
    return config;
}

}  // namespace

std::shared_ptr<const SoundConfigsData> SoundConfigsData::GetFile() {
    return engine::Resources::Load<SoundConfigsData>("Data/SoundConfigs");
}

SoundConfigsData SoundConfigsData::FromJson(engine::JsonReader& reader) {
    SoundConfigsData data;
    reader.List(
        "soundConfigs",
        [&](engine::JsonReader& element) {
            SoundConfig config;
            config.name = element.Text("name", std::string());
            // Matched against EventNames. If two entries name the same event, both are stored, but
            // PlaySound uses the first.
            config.soundEvent = element.Name("soundEvent", EventNames());
            element.List(
                "clips", [&](engine::JsonReader& clip) { config.clips.push_back(ReadClip(clip)); },
                false);
            data.soundConfigs.push_back(std::move(config));
        },
        false);
    // A missing or empty name leaves the background null, which the sound manager takes as no
    // music.
    if (const std::string background = reader.Text("background", std::string());
        !background.empty()) {
        data.background = LoadClip(background);
    }
    return data;
}

}  // namespace tessaro
