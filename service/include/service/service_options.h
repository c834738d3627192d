#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tessaro::service {

// How `tessaro serve` runs.
struct ServiceOptions {
    // The SQLite store and the deal key live here.
    std::filesystem::path dataDir = "tessaro-service";
    // "postgresql://..." to keep everything in PostgreSQL instead; empty: SQLite.
    std::string database;
    std::string host = "127.0.0.1";
    int port = 8080;
    int workers = 1;
    // The tournaments offered: a catalogue in the game's form, each with an
    // optional "opens" and "closes" (UTC, 2027-01-04T18:00:00Z); empty: the
    // game's own, always open.
    std::filesystem::path catalogue;
    // The web game's folder, served at `/`; empty: no site.
    std::filesystem::path site;
    // Requests a second and the burst, for each address and each token.
    double addressRate = 200;
    double addressBurst = 1000;
    double tokenRate = 20;
    double tokenBurst = 60;
    // A two-minute replay is a few kilobytes; an hour's, a few hundred.
    std::size_t mostReplayBytes = std::size_t{8} << 20;

    // Where the store is: the URL, or the SQLite file in the data folder.
    std::string StoreTarget() const {
        return database.empty() ? (dataDir / "service.sqlite3").string() : database;
    }
};

}  // namespace tessaro::service
