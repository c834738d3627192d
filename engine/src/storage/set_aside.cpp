/*
 * Moves a file to the first free numbered name beside it and returns that name, or nothing with
 * the reason in problem.
 */
#include "engine/storage/set_aside.h"

#include <unistd.h>

#include <cerrno>

#include "file_io.h"

namespace engine {

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& problem) {
    for (int n = 1; n <= MaxDamagedCopies; ++n) {
        std::filesystem::path copy = file;
        copy += ".damaged-" + std::to_string(n);
        // A hard link fails with EEXIST when the name is taken, where a rename would replace that
        // earlier copy.
        if (::link(file.c_str(), copy.c_str()) != 0) {
            if (errno == EEXIST) continue;
            problem = "cannot link " + copy.string() + ": " + file_io::ErrorText(errno);
            return std::nullopt;
        }
        ::unlink(file.c_str());
        return copy;
    }
    problem = "every name up to .damaged-" + std::to_string(MaxDamagedCopies) + " is taken";
    return std::nullopt;
}

}  // namespace engine
