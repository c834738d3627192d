#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Copies of a stored file set aside as damaged or too big are named
// "<file>.damaged-N", N from 1 up to this.
inline constexpr int MaxDamagedCopies = 10000;

// Moves a stored file to the next free "<file>.damaged-N" (a hard link never
// replaces an earlier copy), for one too big to read or copy. The new name,
// or nothing with the reason in `problem`.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& problem);

}  // namespace engine
