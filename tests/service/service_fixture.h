/*
 * Gives each test a running tournament service to talk to over real HTTP. SetUp fills in the
 * options, lets a derived fixture change them through Configure, opens and binds the service, then
 * runs it on its own thread. Requests go through the client, while Store opens a second way into
 * the same data, past HTTP, to move times back or verify queued replays. A typical test goes
 * Register, Deal, Played, Age, HandIn, Work, MatchState. TearDown undoes the setup in reverse and
 * also copes with a setup that stopped halfway.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/recorded_match.h"
#include "engine/replay/replay.h"
#include "platform/match_rules_json.h"
#include "service/tournament_service.h"
#include "service/tournament_store.h"
#include "service/verify_worker.h"
#include "support/serialize_replay.h"

namespace testing_support {

using Json = nlohmann::ordered_json;

// The service on a loopback port of its own, over a store in a folder of the
// test's, and a client that speaks to it as players do.
class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        options_.dataDir = folder_.Path() / "service";
        // Port 0 lets the system pick a free port, so the real number is known only after Bind.
        options_.port = 0;
        Configure(options_);
        std::string error;
        // Under tools/with-postgres the same tests run on PostgreSQL, a database each.
        if (const char* postgres = std::getenv("TESSARO_TEST_POSTGRES")) {
            // A database is created and dropped over a connection to another one, so this
            // connection stays open for the whole test.
            maintenance_ = tessaro::service::Database::Open(postgres, error);
            ASSERT_TRUE(maintenance_) << error;
            // The process id keeps test programs running side by side apart, the counter the tests
            // within one: process 4242 makes t_4242_1, then t_4242_2.
            database_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(++Created());
            ASSERT_GE(maintenance_->Execute("CREATE DATABASE " + database_), 0)
                << maintenance_->Error();
            std::string url = postgres;
            // Everything after the last slash is replaced, so a URL ending in /postgres now ends
            // in /t_4242_1. The variable must therefore hold a URL with a path.
            url.replace(url.rfind('/') + 1, std::string::npos, database_);
            options_.database = url;
        }
        service_ = tessaro::service::TournamentService::Open(options_, error);
        ASSERT_TRUE(service_) << error;
        // Bound here rather than on the thread, so that a failure ends the setup and Port() is
        // right when the client is built.
        ASSERT_TRUE(service_->Bind(error)) << error;
        serving_ = std::thread([this] { service_->Run(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", service_->Port());
        client_->set_read_timeout(30, 0);
    }

    void TearDown() override {
        // Run has to return before the join can, and the thread uses the service until then, so
        // the object goes last. The checks are for a SetUp that ended at an ASSERT.
        if (service_) service_->Stop();
        if (serving_.joinable()) serving_.join();
        service_.reset();
        if (maintenance_ && !database_.empty())
            maintenance_->Execute("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        ProgramRun::Clean();
    }

    static int& Created() {
        static int n = 0;
        return n;
    }

    // A test's own settings, before the service opens.
    virtual void Configure(tessaro::service::ServiceOptions&) {}

    httplib::Client& Client() { return *client_; }

    static httplib::Headers Bearer(const std::string& token) {
        return {{"Authorization", "Bearer " + token}};
    }

    // No answer gives null and a body that is not JSON gives a discarded value; contains() is
    // false on both, so a check fails where a parse would have thrown.
    static Json Body(const httplib::Result& result) {
        if (!result) return nullptr;
        return Json::parse(result->body, nullptr, false);
    }

    // A new player's token.
    std::string Register(const std::string& name) {
        const auto result =
            Client().Post("/v1/players", Json{{"name", name}}.dump(), "application/json");
        EXPECT_TRUE(result && result->status == 201) << (result ? result->body : "no answer");
        return Body(result).value("token", "");
    }

    Json Deal(const std::string& token, const std::string& tournament) {
        const auto result = Client().Post("/v1/tournaments/" + tournament + "/matches",
                                          Bearer(token), "", "application/json");
        EXPECT_TRUE(result && result->status == 201) << (result ? result->body : "no answer");
        return Body(result);
    }

    // The store as a worker or an operator sees it.
    tessaro::service::TournamentStore Store() {
        std::string error;
        auto db = tessaro::service::Database::Open(options_.StoreTarget(), error);
        EXPECT_TRUE(db) << error;
        return tessaro::service::TournamentStore(std::move(db));
    }

    // The match's deal, and its journal, as if `ms` earlier (a test plays
    // faster than a person).
    void Age(const std::string& match, std::int64_t ms) {
        auto store = Store();
        EXPECT_EQ(store.Db().Execute("UPDATE matches SET issued_at = issued_at - ?,"
                                     " deadline = deadline - ?, journal_at = journal_at - ?"
                                     " WHERE id = ?",
                                     {ms, ms, ms, match}),
                  1);
    }

    // Every queued replay verified, in this process.
    int Work() {
        auto store = Store();
        tessaro::service::VerifyWorker worker(store, GameData(), "test-worker");
        int done = 0;
        while (worker.RunOnce()) ++done;
        ProgramRun::Clean();
        return done;
    }

    Json MatchState(const std::string& match) { return Body(Client().Get("/v1/matches/" + match)); }

    // The deal played by `bot` as the game plays it, with the deal in its header.
    std::string Played(const Json& deal, const std::string& tournament,
                       const std::string& bot = "perfect") {
        // A folder for each match keeps the replays of two deals apart, so exactly one is expected
        // below.
        const std::filesystem::path data = folder_.Path() / ("play-" + deal.value("match", ""));
        tessaro::app::CommandLine options;
        options.bot = bot;
        options.tournament = tournament;
        options.sharedSeed = deal["seed"].get<std::uint64_t>();
        options.rules = *platform::MatchRulesFromJson(deal["rules"]);
        ProgramRun::Play(options, data);
        const auto replays = ProgramRun::Replays(data);
        EXPECT_EQ(replays.size(), 1u);
        if (replays.empty()) return {};
        engine::Replay replay = *engine::ParseReplay(FileBytes(replays[0])).replay;
        // The game was given only the seed and the rules, so the signed deal goes into the header
        // afterwards and the replay is written out again.
        replay.header["deal"] = deal["deal"];
        return engine::SerializeReplay(replay);
    }

    httplib::Result HandIn(const std::string& token, const std::string& match,
                           const std::string& bytes) {
        return Client().Put("/v1/matches/" + match + "/replay", Bearer(token), bytes,
                            "application/octet-stream");
    }

    // Declared first and so destroyed last, after the members that may have files open in it.
    TempFolder folder_;
    tessaro::service::ServiceOptions options_;
    std::unique_ptr<tessaro::service::TournamentService> service_;
    std::thread serving_;
    std::unique_ptr<httplib::Client> client_;
    std::unique_ptr<tessaro::service::Database> maintenance_;
    std::string database_;
};

}  // namespace testing_support
