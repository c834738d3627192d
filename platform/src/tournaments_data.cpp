/*
 * Loads the list of tournaments and finds one by name. FromJson lets TournamentData read each
 * element, then checks what only the whole list can show: repeated names and too many entries.
 */
#include "platform/tournaments_data.h"

#include <set>

#include "engine/resources/json_reader.h"
#include "engine/resources/resources.h"

namespace platform {

std::shared_ptr<const TournamentsData> TournamentsData::GetFile() {
    return engine::Resources::Load<TournamentsData>("Data/Tournaments");
}

// Returns the first match, or null for an unknown name. The pointer leads into data, so it must
// not outlive this object or a change to the list.
const TournamentData* TournamentsData::Find(std::string_view name) const {
    for (const TournamentData& tournament : data) {
        if (tournament.name == name) return &tournament;
    }
    return nullptr;
}

TournamentsData TournamentsData::FromJson(engine::JsonReader& reader) {
    TournamentsData tournaments;
    std::set<std::string> names;
    reader.List(
        "tournaments",
        [&](engine::JsonReader& element) {
            tournaments.data.push_back(TournamentData::FromJson(element));
            // Cards, the bot and the history tell tournaments apart by name.
            const std::string& name = tournaments.data.back().name;
            // Empty names are left out, so two unnamed entries are not also reported as duplicates
            // of each other.
            if (!name.empty() && !names.insert(name).second) {
                element.Fail("name", "\"" + name + "\" is used by an earlier tournament");
            }
        },
        true);
    // Counted after the whole list is read, so the message can give the real number.
    if (tournaments.data.size() > MaxTournaments) {
        reader.Fail("tournaments", "has " + std::to_string(tournaments.data.size()) +
                                       " entries; the lobby shows " +
                                       std::to_string(MaxTournaments) + " at most");
    }
    return tournaments;
}

}  // namespace platform
