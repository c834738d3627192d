/*
 * Makes a uniquely named folder and deletes its whole tree on destruction; path_ is set last, so
 * an empty one means there is nothing to remove.
 */
#include "readme_shots/temporary_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace readme_shots {

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        engine::Log::Error("readme_shots", "no temporary folder: " + error.message());
        return;
    }
    // mkdtemp makes it ours alone: no other process can have it ready for us.
    std::string pattern = (base / "tessaro-shots-XXXXXX").string();
    // The X's are overwritten in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        engine::Log::Error("readme_shots", "cannot make a folder in " + base.string());
        return;
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace readme_shots
