#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"

namespace testing_support {

// A folder of its own for one test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("tessaro-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A headless engine with 1/60 s frames and a data folder of its own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { runtime_.reset(); }

    void StartEngine(engine::HeadlessBackend::Options options = {}) {
        runtime_.reset();
        // The tests listen to what was played.
        options.keepSounds = true;
        auto backend = std::make_unique<engine::HeadlessBackend>(options);
        backend_ = backend.get();
        engine::RuntimeOptions runtimeOptions;
        runtimeOptions.dataFolder = folder_.Path();
        runtimeOptions.randomSeed = 12345;
        runtimeOptions.resourcesFolder =
            resourcesFolder_.empty() ? DataDir() / "resources" : resourcesFolder_;
        runtimeOptions.packagedFolder =
            packagedFolder_.empty() ? DataDir() / "packaged" : packagedFolder_;
        runtime_ = std::make_unique<engine::Runtime>(std::move(backend), runtimeOptions);
    }
    // Ends the engine (writing its settings) and starts a new one on the same folder.
    void RestartEngine() { StartEngine(); }

    // Loads assets from another folder from the next start of the engine on.
    void UseResources(std::filesystem::path folder) { resourcesFolder_ = std::move(folder); }
    // Reads packaged files from another folder from the next start of the engine on.
    void UsePackagedFolder(std::filesystem::path folder) { packagedFolder_ = std::move(folder); }

    // The game's data as the build lays it out (catalogues, generated pictures).
    static std::filesystem::path DataDir() { return TESSARO_TEST_DATA_DIR; }

    engine::Runtime& Engine() { return *runtime_; }
    engine::HeadlessBackend& Backend() { return *backend_; }
    void Frames(int n) { runtime_->RunFrames(n); }
    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    TempFolder folder_;
    std::filesystem::path resourcesFolder_;
    std::filesystem::path packagedFolder_;
    engine::HeadlessBackend* backend_ = nullptr;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testing_support
