#pragma once

#include <cstdint>

namespace engine {

// Counts the writes of files in the user data folder that must outlive the
// run (settings, history, event files). On the desktop they are on disk once
// written; the browser build watches the count and copies the folder to the
// browser's own storage whenever it moves on.
class SavedFiles {
public:
    static void Written();
    static std::uint64_t WriteCount();
};

}  // namespace engine
