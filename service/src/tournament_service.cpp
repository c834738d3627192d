/*
 * Serves the tournament API, and the web game when a site is given, over HTTP. Open prepares the
 * state, the deal signer, the store and the tournaments, and registers the routes; Bind must
 * follow, then Run, which blocks until Stop. A request passes the address limit, borrows a store
 * from the pool if it needs one, and where a player is required passes the token check and its own
 * limit. Handlers run on many threads and share one State, whose pool is guarded by a mutex.
 * Hand-ins are only queued here, not judged.
 */
#include "service/tournament_service.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <vector>

#include <sodium.h>

#include "engine/core/json_bounds.h"
#include "engine/core/log.h"
#include "engine/resources/json_reader.h"
#include "platform/match_rules_json.h"
#include "platform/rule_ranges.h"
#include "platform/tournaments_data.h"
#include "replay/game_data_folder.h"
#include "replay/replay_header.h"
#include "service/deal_signer.h"
#include "service/player_token.h"
#include "service/rate_limiter.h"
#include "service/tournament_store.h"
#include "service/web_site.h"

namespace tessaro::service {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* Module = "service";
// A name, a few words: the JSON bodies the API takes are small.
constexpr std::size_t MostJsonBytes = 4096;
// Counted in bytes, so a letter that takes two bytes in UTF-8 counts twice.
constexpr std::size_t MostNameLength = 32;
// Also bounds the store's pool: a handler borrows one connection at a time, and a new one is
// opened only when none is free.
constexpr std::size_t RequestThreads = 64;
// Beyond the match's own time: the level's start, pauses, the summary, the hand-in.
constexpr std::int64_t SpareMilliseconds = 10 * 60 * 1000;
// Below 2^53, so that a browser's numbers hold it whole.
constexpr std::uint64_t SeedRange = std::uint64_t{1} << 53;

// Wall-clock time, because deadlines are stored and compared with times given as UTC. A steady
// clock would mean nothing to another process.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// "Quick Draw" -> "quick-draw".
std::string Slug(const std::string& name) {
    // A run of other characters gives a single dash and none at either end: "Go & Win!" becomes
    // "go-win". Names that differ only in such characters share an id. The result fits the pattern
    // the tournament routes accept.
    std::string out;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        } else if (!out.empty() && out.back() != '-') {
            out.push_back('-');
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

void Reply(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Every error the handlers send has this one JSON shape. It returns nothing, so a handler can
// write "return Fail(...)" and leave in one step.
void Fail(httplib::Response& res, int status, const std::string& why) {
    Reply(res, status, {{"error", why}});
}

// "2027-01-04T18:00:00Z" in milliseconds since 1970; nothing for other text.
std::optional<std::int64_t> UtcMilliseconds(const std::string& text) {
    std::tm parts{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts);
    // Text left over after the Z makes the time invalid.
    if (!end || *end != '\0') return std::nullopt;
    // timegm reads the parts as UTC, where mktime would apply the machine's time zone.
    // "1970-01-02T00:00:00Z" gives 86400000.
    return static_cast<std::int64_t>(timegm(&parts)) * 1000;
}

// The tournaments of a catalogue in the game's form (the game's own when
// `file` is empty), each open from "opens" to "closes" when it says so.
std::optional<std::vector<ServiceTournament>> Catalogue(std::filesystem::path file,
                                                        std::string& error) {
    if (file.empty()) {
        const auto gameData = replay::FindGameData(&error);
        if (!gameData) return std::nullopt;
        file = *gameData / "resources" / "Data" / "Tournaments.json";
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read the tournament catalogue " + file.string();
        return std::nullopt;
    }
    // The raw text is checked before the parser builds anything from it; an empty answer means it
    // is within the bounds.
    if (const std::string past = engine::JsonBounds::Past(text.str()); !past.empty()) {
        error = "the tournament catalogue " + file.string() + " " + past;
        return std::nullopt;
    }
    // With exceptions off, broken JSON gives a discarded value, and whether the catalogue is
    // accepted depends on the errors the reader collects.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<std::string> errors;
    engine::JsonReader reader(json, file.filename().string(), errors);
    const platform::TournamentsData data = platform::TournamentsData::FromJson(reader);
    if (!errors.empty() || data.data.empty()) {
        error = errors.empty() ? "the tournament catalogue " + file.string() + " is empty"
                               : errors.front();
        return std::nullopt;
    }
    std::vector<ServiceTournament> out;
    for (std::size_t i = 0; i < data.data.size(); ++i) {
        const platform::TournamentData& t = data.data[i];
        ServiceTournament s;
        s.id = Slug(t.name);
        s.name = t.name;
        s.isCash = t.isCash;
        // Kept as JSON text. Each deal copies it, and JudgeMatch later compares it with the rules
        // in the replay.
        s.rules = platform::MatchRulesToJson(t.rules).dump();
        s.entry = t.EntryText();
        // The opening times are read from the raw JSON, so index i must mean the same tournament
        // there and in the parsed data.
        const nlohmann::json& entry = json["tournaments"][i];
        for (const auto& [key, at] :
             {std::pair{"opens", &s.opens}, std::pair{"closes", &s.closes}}) {
            // A constant JSON value may not be indexed by a key it lacks, so this test must come
            // first. A missing key leaves the time empty, which means no limit on that side.
            if (!entry.contains(key)) continue;
            *at = entry[key].is_string() ? UtcMilliseconds(entry[key].get<std::string>())
                                         : std::nullopt;
            // A key that is there but is not a valid time fails the whole catalogue, so a typing
            // error cannot leave a tournament open without limit.
            if (!*at) {
                error = file.filename().string() + ": tournaments[" + std::to_string(i) + "]." +
                        key + " is not a UTC time such as 2027-01-04T18:00:00Z";
                return std::nullopt;
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

// The time a match of these rules runs, in milliseconds (the game's default when they give none).
std::int64_t MatchMilliseconds(const std::string& rules) {
    const auto json = nlohmann::json::parse(rules, nullptr, false);
    const platform::RuleRange& time = *platform::FindRuleRange("time");
    // Stays at 120 when the rules give no whole number or one outside the allowed range, for a
    // result of 120000 ms.
    std::int64_t seconds = 120;
    if (json.is_object() && json.contains("time") && json["time"].is_number_integer()) {
        const auto t = json["time"].get<std::int64_t>();
        if (t >= time.least && t <= time.most) seconds = t;
    }
    return seconds * 1000;
}

// A missing number is sent as null, so the key is present in the answer either way.
Json Maybe(const std::optional<std::int64_t>& n) { return n ? Json(*n) : Json(nullptr); }

// The match, and where its player stands in its tournament now.
Json MatchJson(const ServiceMatch& m, const ServiceTournament& t, const PlayerStanding& standing) {
    Json out = {{"match", m.id}, {"status", m.status}};
    out["score"] = Maybe(m.score);
    out["why"] = m.why;
    out["tournament"] = t.id;
    out["ranked"] = t.ranked;
    out["rank"] = Maybe(standing.rank);
    out["best"] = Maybe(standing.best);
    return out;
}

}  // namespace

// What the request threads share. Open and Bind fill the options, signer, simulation, site and
// port before Run starts, and the handlers only read them. The stores in the pool are lent to one
// request at a time.
struct TournamentService::State {
    ServiceOptions options;
    httplib::Server server;
    std::unique_ptr<DealSigner> signer;
    std::string simulation;
    std::unique_ptr<RateLimiter> byAddress;
    std::unique_ptr<RateLimiter> byToken;
    std::optional<WebSite> site;
    int port = 0;
    // The listening socket's descriptor, noted while Bind creates it; -1 until then.
    int listening = -1;

    // One connection a request thread: taken and given back.
    std::mutex poolMutex;
    std::vector<std::unique_ptr<TournamentStore>> pool;

    // Holds a store taken out of the pool and puts it back when the handler ends, on whichever
    // path that is. The State must outlive it.
    struct Lease {
        Lease(State& owner, std::unique_ptr<TournamentStore> taken)
            : state(owner), store(std::move(taken)) {}
        // Moving leaves the other lease without a store, so the store goes back to the pool once
        // and not twice.
        Lease(Lease&& other) noexcept : state(other.state), store(std::move(other.store)) {}
        Lease& operator=(Lease&&) = delete;
        State& state;
        std::unique_ptr<TournamentStore> store;
        ~Lease() {
            // This test must come before the lock. In Store the moved-from lease is destroyed
            // while poolMutex is still held, and locking it again there would block the thread on
            // itself.
            if (!store) return;
            const std::lock_guard<std::mutex> lock(state.poolMutex);
            state.pool.push_back(std::move(store));
        }
        TournamentStore* operator->() { return store.get(); }
    };

    // Lends a pooled connection, or opens a new one when none is free. Nothing comes back when the
    // store cannot be opened; the reason goes to the log and the caller answers 503.
    std::optional<Lease> Store() {
        {
            // The lock covers just the look into the pool. Opening a connection can be slow and
            // happens outside it, so other requests are not held up.
            const std::lock_guard<std::mutex> lock(poolMutex);
            if (!pool.empty()) {
                Lease lease{*this, std::move(pool.back())};
                pool.pop_back();
                return lease;
            }
        }
        std::string error;
        auto db = Database::Open(options.StoreTarget(), error);
        if (!db) {
            engine::Log::Error(Module, error);
            return std::nullopt;
        }
        return Lease{*this, std::make_unique<TournamentStore>(std::move(db))};
    }

    // The player the request's bearer token names; a reply of 401 when none.
    std::optional<ServicePlayer> Player(const httplib::Request& req, httplib::Response& res,
                                        TournamentStore& store) {
        // The reply is already written when this returns nothing, so a caller must then return
        // without writing another.
        const std::string header = req.get_header_value("Authorization");
        constexpr std::string_view Bearer = "Bearer ";
        if (header.compare(0, Bearer.size(), Bearer) != 0) {
            Fail(res, 401, "this needs a player's token: Authorization: Bearer <token>");
            return std::nullopt;
        }
        const std::string token = header.substr(Bearer.size());
        // The limit is applied before the store is asked, so a token over its limit costs no
        // query, and unknown tokens are counted as well. The digest is the key, which keeps the
        // token itself out of the limiter's memory.
        if (!byToken->Allow(PlayerToken::Digest(token))) {
            Fail(res, 429, "too many requests for this token; try again in a moment");
            return std::nullopt;
        }
        auto player = store.PlayerByToken(PlayerToken::Digest(token));
        if (!player) Fail(res, 401, "the token is not a player's");
        return player;
    }

    void Routes();
    void AddPlayer(const httplib::Request& req, httplib::Response& res);
    void ListTournaments(const httplib::Request& req, httplib::Response& res);
    void Deal(const httplib::Request& req, httplib::Response& res);
    void HandIn(const httplib::Request& req, httplib::Response& res);
    void Journal(const httplib::Request& req, httplib::Response& res);
    void ShowMatch(const httplib::Request& req, httplib::Response& res);
    void Leaderboard(const httplib::Request& req, httplib::Response& res);
    void ShowReplay(const httplib::Request& req, httplib::Response& res);
    void ShowSite(const httplib::Request& req, httplib::Response& res);
};

void TournamentService::State::Routes() {
    // A larger body is turned down by the library with 413, which the error handler below puts
    // into words.
    server.set_payload_max_length(options.mostReplayBytes);
    // Requests wait mostly on the store: more of them at once than cores.
    // (The library takes the pool and deletes it.)
    server.new_task_queue = [] { return new httplib::ThreadPool(RequestThreads); };
    // An answer goes at once, not held back for the client's next packet.
    server.set_tcp_nodelay(true);
    // The listening socket is noted, to give it a longer queue than the library's
    // (five: a thousand clients at once waited seconds for their SYNs' retries).
    server.set_socket_options([this](int sock) {
        // This callback replaces the library's default one, so address reuse has to be set here.
        // Without it, a restart could fail to bind while old connections are still closing.
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    // Runs before any route is matched, so files of the web game count against the address as
    // well. Handled ends the request with the 429 already written.
    server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (byAddress->Allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        Fail(res, 429, "too many requests from this address; try again in a moment");
        return httplib::Server::HandlerResponse::Handled;
    });
    // The library calls this for error replies, including those the handlers wrote themselves. A
    // body already present is the handler's own message and must stay.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        if (res.status == 404) return Fail(res, 404, "no such path");
        if (res.status == 413) return Fail(res, 413, "the body is too large");
        Fail(res, res.status, "the request cannot be answered");
    });
    // An exception in a handler becomes a plain 500 without its text.
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Fail(res, 500, "the service failed on this request");
        });
    server.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
        AddPlayer(req, res);
    });
    server.Get("/v1/tournaments", [this](const httplib::Request& req, httplib::Response& res) {
        ListTournaments(req, res);
    });
    // The part in parentheses reaches the handler as req.matches[1]. Its characters are those that
    // Slug produces.
    server.Post(R"(/v1/tournaments/([a-z0-9-]+)/matches)",
                [this](const httplib::Request& req, httplib::Response& res) { Deal(req, res); });
    // The underscore is needed for ids such as "m_" followed by hex digits.
    server.Put(R"(/v1/matches/([a-z0-9_]+)/journal)",
               [this](const httplib::Request& req, httplib::Response& res) { Journal(req, res); });
    server.Put(R"(/v1/matches/([a-z0-9_]+)/replay)",
               [this](const httplib::Request& req, httplib::Response& res) { HandIn(req, res); });
    // The pattern must match the whole path and takes no slash, so it does not catch the
    // "/journal" and "/replay" paths.
    server.Get(
        R"(/v1/matches/([a-z0-9_]+))",
        [this](const httplib::Request& req, httplib::Response& res) { ShowMatch(req, res); });
    server.Get(
        R"(/v1/tournaments/([a-z0-9-]+)/leaderboard)",
        [this](const httplib::Request& req, httplib::Response& res) { Leaderboard(req, res); });
    server.Get(
        R"(/v1/matches/([a-z0-9_]+)/replay)",
        [this](const httplib::Request& req, httplib::Response& res) { ShowReplay(req, res); });
    // Gives the public half of the key that signs deals, so that a client can check a signature
    // itself.
    server.Get("/v1/key", [this](const httplib::Request&, httplib::Response& res) {
        Reply(res, 200, {{"algorithm", "Ed25519"}, {"key", signer->PublicKey()}});
    });
    // Last, so that every path of the API is matched first. (Not the library's
    // mount point: it serves .data and .webmanifest as text/plain, would serve
    // a file under /v1/, and reads "index.html%00.png" as index.html.)
    if (site) {
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ShowSite(req, res);
        });
    }
}

void TournamentService::State::AddPlayer(const httplib::Request& req, httplib::Response& res) {
    // The server's own limit is sized for replays, so this small JSON body gets a much lower one.
    if (req.body.size() > MostJsonBytes) return Fail(res, 413, "the body is too large");
    // A body past the bounds becomes null and a broken one a discarded value. Neither is an
    // object, so both end in the 400 below.
    const auto body = engine::JsonBounds::Past(req.body).empty()
                          ? Json::parse(req.body, nullptr, false)
                          : Json(nullptr);
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string())
        return Fail(res, 400, "the body must be a JSON object with a \"name\" (text)");
    const std::string name = body["name"].get<std::string>();
    // Control characters are refused. Bytes of 0x80 and above pass, so names in UTF-8 are
    // accepted.
    const bool printable = std::all_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
    });
    if (name.empty() || name.size() > MostNameLength || !printable)
        return Fail(
            res, 400,
            "a name is 1 to " + std::to_string(MostNameLength) + " bytes of printable text");
    auto store = Store();
    if (!store) return Fail(res, 503, "the store cannot be reached");
    const ServicePlayer player{PlayerToken::NewId("p_"), name};
    const std::string token = PlayerToken::New();
    // New gives an empty token when no random bytes can be had; its digest must not be stored, so
    // this is tested first.
    if (token.empty() || !(*store)->AddPlayer(player, PlayerToken::Digest(token), NowMs()))
        return Fail(res, 503, "the player cannot be kept now; try again");
    // The token is shown here once; the store keeps its digest only.
    Reply(res, 201, {{"player", player.id}, {"name", player.name}, {"token", token}});
}

void TournamentService::State::ListTournaments(const httplib::Request& req,
                                               httplib::Response& res) {
    auto store = Store();
    if (!store) return Fail(res, 503, "the store cannot be reached");
    // Anyone may read the list; a player who says who they are sees where they stand.
    std::optional<std::vector<PlayerStanding>> standings;
    if (req.has_header("Authorization")) {
        // A token that is sent must be valid: a bad one gets a 401 here, though the list can be
        // read without any.
        const auto player = Player(req, res, *store->store);
        if (!player) return;
        standings = (*store)->Standings(player->id);
        if (!standings) return Fail(res, 503, "the store cannot be reached");
    }
    Json out = Json::array();
    for (const ServiceTournament& t : (*store)->Tournaments()) {
        Json one = {{"id", t.id}, {"name", t.name}, {"is_cash", t.isCash}};
        // Parsed again so that the rules are sent as a JSON object and not as a string holding
        // JSON.
        one["rules"] = Json::parse(t.rules, nullptr, false);
        one["entry"] = t.entry;
        one["opens"] = t.opens ? Json(*t.opens) : Json(nullptr);
        one["closes"] = t.closes ? Json(*t.closes) : Json(nullptr);
        one["players"] = t.players;
        one["matches"] = t.matches;
        one["ranked"] = t.ranked;
        if (standings) {
            // A tournament missing from the player's standings gets the values of a default
            // PlayerStanding, so "you" is present for each one when a token was sent.
            const auto mine =
                std::find_if(standings->begin(), standings->end(),
                             [&t](const PlayerStanding& s) { return s.tournament == t.id; });
            const PlayerStanding none;
            const PlayerStanding& you = mine != standings->end() ? *mine : none;
            one["you"] = {
                {"matches", you.matches}, {"best", Maybe(you.best)}, {"rank", Maybe(you.rank)}};
        }
        out.push_back(std::move(one));
    }
    Reply(res, 200, out);
}

// Deals a match: checks that the tournament is open, draws id and seed, signs the terms, stores
// the match and only then answers with the deal.
void TournamentService::State::Deal(const httplib::Request& req, httplib::Response& res) {
    auto store = Store();
    if (!store) return Fail(res, 503, "the store cannot be reached");
    const auto player = Player(req, res, *store->store);
    if (!player) return;
    const auto tournament = (*store)->Tournament(req.matches[1]);
    if (!tournament) return Fail(res, 404, "no such tournament");
    const std::int64_t now = NowMs();
    // The opening time is included and the closing time is not. Open from 1000 to 2000, a deal at
    // 1000 is given and one at 2000 is refused.
    if ((tournament->opens && now < *tournament->opens) ||
        (tournament->closes && now >= *tournament->closes))
        return Fail(res, 409, tournament->name + " is not open now");
    ServiceMatch match;
    match.id = PlayerToken::NewId("m_");
    match.player = player->id;
    match.tournament = tournament->id;
    std::uint64_t seed = 0;
    randombytes_buf(&seed, sizeof seed);
    // 2^64 is an exact multiple of 2^53, so the remainder favours no seed. The result is below
    // 2^53 and fits the signed type.
    match.seed = static_cast<std::int64_t>(seed % SeedRange);
    match.rules = tournament->rules;
    match.issuedAt = now;
    // With a match time of 120 s this is 120000 + 600000 ms, 12 minutes after the deal. JudgeMatch
    // refuses a later hand-in.
    match.deadline = now + MatchMilliseconds(match.rules) + SpareMilliseconds;
    // The signed terms carry the tournament's name and not its id; the name is also what
    // JudgeMatch compares with the replay's header.
    Json payload = {{"match", match.id},
                    {"player", match.player},
                    {"tournament", tournament->name},
                    {"rules", Json::parse(match.rules, nullptr, false)},
                    {"seed", match.seed},
                    {"simulation", simulation},
                    {"issued", match.issuedAt}};
    match.deal = signer->Sign(payload);
    // The match is stored before the client hears of it, so no deal is given out that the service
    // could not find again at the hand-in.
    if (!(*store)->AddMatch(match)) return Fail(res, 503, "the deal cannot be kept now; try again");
    Reply(res, 201,
          {{"match", match.id},
           {"tournament", tournament->name},
           {"seed", match.seed},
           {"rules", payload["rules"]},
           {"deadline", match.deadline},
           {"deal", match.deal}});
}

// Takes the finished replay's bytes as they are, without reading them. Whether they are a valid
// replay is decided later, when the match is judged.
void TournamentService::State::HandIn(const httplib::Request& req, httplib::Response& res) {
    auto store = Store();
    if (!store) return Fail(res, 503, "the store cannot be reached");
    const auto player = Player(req, res, *store->store);
    if (!player) return;
    if (req.body.empty()) return Fail(res, 400, "the body must be the replay's bytes");
    unsigned char digest[crypto_generichash_BYTES];
    // The digest goes to the store with the bytes; the answers below tell a repeat of the same
    // replay from a different one.
    crypto_generichash(digest, sizeof digest,
                       reinterpret_cast<const unsigned char*>(req.body.data()), req.body.size(),
                       nullptr, 0);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    using HandIn = TournamentStore::HandIn;
    switch ((*store)->HandInReplay(req.matches[1], player->id, req.body, hex, NowMs())) {
        // Sending the same replay twice gets the same answer, so a client that lost the reply can
        // simply try again. 202 says it was accepted but not yet judged.
        case HandIn::Queued:
        case HandIn::AlreadyQueued: return Reply(res, 202, {{"status", "queued"}});
        case HandIn::OtherBytes:
            return Fail(res, 409, "another replay was handed in for this match");
        case HandIn::NotYours: return Fail(res, 403, "this match was dealt to another player");
        case HandIn::NoSuchMatch: return Fail(res, 404, "no such match");
        // Leaves the switch for the 503 below, which asks the client to try again.
        case HandIn::Failed: break;
    }
    Fail(res, 503, "the replay cannot be kept now; hand it in again");
}

// Keeps the journal of a match still being played, from which it can be settled if no replay
// arrives by the deadline. No digest is made, as no comparison with earlier bytes is asked for
// here.
void TournamentService::State::Journal(const httplib::Request& req, httplib::Response& res) {
    auto store = Store();
    if (!store) return Fail(res, 503, "the store cannot be reached");
    const auto player = Player(req, res, *store->store);
    if (!player) return;
    if (req.body.empty()) return Fail(res, 400, "the body must be the journal's bytes");
    using HandIn = TournamentStore::HandIn;
    switch ((*store)->HandInJournal(req.matches[1], player->id, req.body, NowMs())) {
        case HandIn::Queued:
        case HandIn::AlreadyQueued: return Reply(res, 202, {{"status", "kept"}});
        // The same result as in HandIn has another meaning here: the match has moved on and takes
        // no more journals.
        case HandIn::OtherBytes:
            return Fail(res, 409,
                        "the match is no longer playing (its replay is in, or its "
                        "deadline passed)");
        case HandIn::NotYours: return Fail(res, 403, "this match was dealt to another player");
        case HandIn::NoSuchMatch: return Fail(res, 404, "no such match");
        case HandIn::Failed: break;
    }
    Fail(res, 503, "the journal cannot be kept now; hand it in again");
}

// Answers with the match and its player's present standing, without asking for a token.
void TournamentService::State::ShowMatch(const httplib::Request& req, httplib::Response& res) {
    auto store = Store();
    if (!store) return Fail(res, 503, "the store cannot be reached");
    const auto match = (*store)->Match(req.matches[1]);
    if (!match) return Fail(res, 404, "no such match");
    const auto tournament = (*store)->Tournament(match->tournament);
    const auto standing = (*store)->Standing(match->tournament, match->player);
    // The stored match names its tournament, so a tournament not found here is reported as a
    // failure of the store and not as a 404.
    if (!tournament || !standing) return Fail(res, 503, "the store cannot be reached");
    Reply(res, 200, MatchJson(*match, *tournament, *standing));
}

void TournamentService::State::Leaderboard(const httplib::Request& req, httplib::Response& res) {
    std::int64_t limit = 10;
    if (req.has_param("limit")) {
        const std::string text = req.get_param_value("limit");
        char* end = nullptr;
        const long long n = std::strtoll(text.c_str(), &end, 10);
        // Empty text, trailing characters and numbers out of range are refused. A number too big
        // for the type is cut to its largest value and so fails the upper bound.
        if (text.empty() || *end != '\0' || n < 1 || n > 1000)
            return Fail(res, 400, "limit is a whole number from 1 to 1000");
        limit = n;
    }
    auto store = Store();
    if (!store) return Fail(res, 503, "the store cannot be reached");
    // Looked up first so that an unknown tournament gives a 404 and not an empty list.
    if (!(*store)->Tournament(req.matches[1])) return Fail(res, 404, "no such tournament");
    Json out = Json::array();
    for (const LeaderboardEntry& e : (*store)->Leaderboard(req.matches[1], limit)) {
        out.push_back({{"rank", e.rank},
                       {"player", e.player},
                       {"name", e.name},
                       {"score", e.score},
                       {"match", e.match}});
    }
    Reply(res, 200, out);
}

void TournamentService::State::ShowReplay(const httplib::Request& req, httplib::Response& res) {
    auto store = Store();
    if (!store) return Fail(res, 503, "the store cannot be reached");
    const auto replay = (*store)->Replay(req.matches[1]);
    if (!replay) return Fail(res, 404, "no replay was handed in for this match");
    res.status = 200;
    // The bytes are sent as stored, marked as plain binary data.
    res.set_content(*replay, "application/octet-stream");
}

void TournamentService::State::ShowSite(const httplib::Request& req, httplib::Response& res) {
    // The API's paths are its own, known or not.
    if (req.path == "/v1" || req.path.compare(0, 4, "/v1/") == 0)
        return Fail(res, 404, "no such path");
    // The site decides the status; its text for a failure goes out in the same JSON shape as the
    // API's errors.
    WebSite::Answer answer = site->Get(req.path);
    if (answer.status != 200) return Fail(res, answer.status, answer.body);
    res.status = 200;
    // Asked again on every load, so that a new build is picked up.
    res.set_header("Cache-Control", "no-cache");
    // The page looks for it to know that a service, not a plain web server, sent it.
    res.set_header("Tessaro-Service", "v1");
    res.set_header("Content-Type", answer.contentType);
    res.body = std::move(answer.body);
}

// Builds a service ready for Bind, or gives null with the reason in error. Whatever was opened
// before a failure is released by its owner.
std::unique_ptr<TournamentService> TournamentService::Open(const ServiceOptions& options,
                                                           std::string& error) {
    std::error_code ec;
    // The folder must exist before the signer opens its key file in it. One that is already there
    // is no error.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        error =
            "cannot make the service's folder " + options.dataDir.string() + ": " + ec.message();
        return nullptr;
    }
    std::unique_ptr<TournamentService> service(new TournamentService());
    service->state_ = std::make_unique<State>();
    State& s = *service->state_;
    // Set before Store or Routes can run, as both read it.
    s.options = options;
    s.byAddress = std::make_unique<RateLimiter>(options.addressRate, options.addressBurst);
    s.byToken = std::make_unique<RateLimiter>(options.tokenRate, options.tokenBurst);
    s.simulation = replay::SimulationId();
    s.signer = DealSigner::Open(options.dataDir / "deal-key", error);
    if (!s.signer) return nullptr;
    auto db = Database::Open(options.StoreTarget(), error);
    if (!db) return nullptr;
    auto store = std::make_unique<TournamentStore>(std::move(db));
    // The schema must be up to date before the tournaments are written. RunServe starts its
    // workers after Open, so they find it in place.
    if (!store->Migrate()) {
        error = "cannot bring the store's schema to version " +
                std::to_string(TournamentStore::SchemaVersion) + ": " + store->Error();
        return nullptr;
    }
    if (!options.site.empty()) {
        s.site = WebSite::Open(options.site, error);
        if (!s.site) return nullptr;
    }
    const auto catalogue = Catalogue(options.catalogue, error);
    if (!catalogue) return nullptr;
    if (!store->PutTournaments(*catalogue)) {
        error = "cannot keep the tournaments: " + store->Error();
        return nullptr;
    }
    // The connection used for the setup becomes the first in the pool, ready for the first
    // request.
    s.pool.push_back(std::move(store));
    // Comes after the site is set, because Routes registers the web game's route only when there
    // is one.
    s.Routes();
    return service;
}

// Stop does not wait for Run to return, so a thread inside Run must be joined before the service
// is destroyed, as RunServe does.
TournamentService::~TournamentService() { Stop(); }

bool TournamentService::Bind(std::string& error) {
    State& s = *state_;
    // Port 0 lets the system choose and stores the port it gave. Otherwise the port asked for is
    // stored, or -1 when binding fails.
    s.port = s.options.port == 0
                 ? s.server.bind_to_any_port(s.options.host)
                 : (s.server.bind_to_port(s.options.host, s.options.port) ? s.options.port : -1);
    if (s.port <= 0) {
        error = "cannot listen on " + s.options.host + ":" + std::to_string(s.options.port);
        return false;
    }
    // Listening again only changes the queue's length.
    if (s.listening >= 0) ::listen(s.listening, SOMAXCONN);
    return true;
}

int TournamentService::Port() const { return state_->port; }

// Blocks the calling thread until Stop, and needs a successful Bind before it.
void TournamentService::Run() { state_->server.listen_after_bind(); }

// Called from a thread other than Run's. RunServe calls it and the destructor calls it again,
// which does nothing more.
void TournamentService::Stop() {
    if (state_) state_->server.stop();
}

}  // namespace tessaro::service
