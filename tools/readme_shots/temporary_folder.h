#pragma once

#include <filesystem>

namespace readme_shots {

// A new empty folder under the system's temporary folder, removed with its
// contents when this goes. Path() is empty when none could be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace readme_shots
