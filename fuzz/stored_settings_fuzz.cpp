// A stored settings file as the disk could hold it: read, asked for each
// kind, written over and read again.
#include "engine/storage/stored_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::filesystem::remove_all(fuzz::Folder());
    std::filesystem::create_directories(fuzz::Folder());
    const auto file = fuzz::WriteFile("settings.jsonl", fuzz::Bytes(data, size));
    {
        engine::StoredSettings settings(file);
        for (const auto& [key, value] : settings.All()) {
            (void)settings.GetInt(key, 1);
            (void)settings.GetFloat(key, 1.0f);
            (void)settings.GetString(key, "x");
        }
        settings.SetInt("HighScore", static_cast<std::int32_t>(size));
        settings.SetString("last date launch", "2026-12-26");
        (void)settings.Save();
    }
    const engine::StoredSettings again(file);
    if (again.GetInt("HighScore", -1) != static_cast<std::int32_t>(size)) __builtin_trap();
    return 0;
}
