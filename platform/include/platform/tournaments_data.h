#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/tournament_data.h"

namespace platform {

// The lobby's tournaments, in the order they are listed.
struct TournamentsData {
    // As many cards as the lobby's screen holds.
    static constexpr std::size_t MaxTournaments = 4;

    std::vector<TournamentData> data;

    // Loaded from the resources as "Data/Tournaments" and held for the run;
    // nothing (every problem logged, naming the file and the field) when invalid.
    static std::shared_ptr<const TournamentsData> GetFile();

    // The tournament of that name, or nullptr.
    const TournamentData* Find(std::string_view name) const;

    static TournamentsData FromJson(engine::JsonReader& reader);
};

}  // namespace platform
