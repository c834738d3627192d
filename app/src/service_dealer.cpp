/*
 * Gets matches dealt by a tournament service over HTTP and hands their replays in. A match goes
 * from Deal to Playing, which has its journal uploaded, then through HandIn to the outbox, on to
 * the awaited verdicts and to Judged; its standing is kept by match id, and revision_ goes up when
 * one changes. AfterFrame has to be called regularly, as it polls the client and starts the
 * uploads and questions that are due. Answers arrive later, so those for hand-ins and verdicts
 * look their match up again by id. The outbox is saved on disk, so an unfinished hand-in survives
 * a restart.
 */
#include "app/service_dealer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_bounds.h"
#include "engine/core/log.h"
#include "engine/storage/saved_files.h"
#include "platform/match_rules_json.h"

namespace tessaro::app {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* Module = "service";
// A replay is whole once its header says how many frames it holds; one that
// is not by then was cut short, and is the service's to settle.
constexpr auto LongestWait = std::chrono::minutes(10);
constexpr auto JournalEvery = std::chrono::seconds(3);
constexpr auto VerdictEvery = std::chrono::milliseconds(500);
// A hand-in the service did not take is tried again this much later, doubling to the most.
constexpr auto FirstRetry = std::chrono::seconds(1);
constexpr auto LongestRetry = std::chrono::seconds(15);

// Gives nothing for a missing key, a value that is not text, or something that is no object at
// all, so callers can pass a null or discarded Json straight in.
std::optional<std::string> TextOf(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Takes whole numbers written as such: 12 is read, while 12.0 and "12" give nothing.
std::optional<std::int64_t> NumberOf(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

// A body that JsonBounds objects to becomes null before the parser sees it, and broken JSON
// becomes a discarded value instead of an exception. TextOf and NumberOf find nothing in either.
Json Parsed(const std::string& body) {
    if (!engine::JsonBounds::Past(body).empty()) return nullptr;
    return Json::parse(body, nullptr, false);
}

// Why an answer is not the one wanted, in a line.
std::string Why(const HttpAnswer& answer) {
    if (answer.status == 0) return "the service cannot be reached: " + answer.error;
    const std::string said = TextOf(Parsed(answer.body), "error").value_or("no reason given");
    return "the service answered " + std::to_string(answer.status) + ": " + said;
}

// Worth trying again: no answer, too many requests, or the service's own trouble.
bool Passing(const HttpAnswer& answer) {
    return answer.status == 0 || answer.status == 429 || answer.status >= 500;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The replay once it is whole: its header holds the frame count.
std::optional<std::string> WholeReplay(const std::filesystem::path& file) {
    std::string bytes = FileBytes(file);
    // The header is the file's second line, so both newlines must be there before it can be read;
    // until then the replay counts as unfinished.
    const std::size_t first = bytes.find('\n');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t second = bytes.find('\n', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::string_view header(bytes.data() + first + 1, second - first - 1);
    // A plain search of the text, with no parsing: the key must be followed by its colon without a
    // space.
    if (header.find("\"frames\":") == std::string_view::npos) return std::nullopt;
    return bytes;
}

HttpRequest Request(std::string method, std::string url, std::string token = "",
                    std::string body = "", std::string type = "application/json") {
    return {std::move(method), std::move(url), std::move(token), std::move(body), std::move(type)};
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Written whole or not at all, readable by its owner only: it holds tokens.
bool WritePrivately(const std::filesystem::path& file, const std::string& text) {
    // The temporary file lies beside the real one, so the rename stays on one filesystem and
    // replaces the old file in one go. If a step before it fails, the old file is left as it was.
    const std::string temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as failed, and the file is synced before it gets its real name, so that
    // name is not given to text that may still be lost.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (written && synced) std::filesystem::rename(temporary, file, ec);
    // In a page, the browser's storage takes it at once.
    if (written && synced && !ec) engine::SavedFiles::Written();
    return written && synced && !ec;
}

// An answer that is no list gives an empty board. Entries without a positive rank or a match id
// are dropped, which also covers elements that are not objects.
std::vector<platform::BoardEntry> BoardFrom(const Json& list, const std::string& me) {
    std::vector<platform::BoardEntry> out;
    if (!list.is_array()) return out;
    for (const Json& e : list) {
        platform::BoardEntry entry;
        entry.rank = NumberOf(e, "rank").value_or(0);
        entry.name = TextOf(e, "name").value_or("");
        entry.score = NumberOf(e, "score").value_or(0);
        entry.match = TextOf(e, "match").value_or("");
        entry.mine = !me.empty() && TextOf(e, "player") == me;
        if (entry.rank > 0 && !entry.match.empty()) out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

// Slashes are cut from the end of the server's address before the kept record is compared with it,
// so addresses with and without one count as the same server. A token kept for another server is
// not used, and the first call that needs a player registers anew.
ServiceDealer::ServiceDealer(std::string server, const std::filesystem::path& dataFolder,
                             std::string playerName, std::unique_ptr<HttpClient> http)
    : server_(std::move(server)),
      dataFolder_(dataFolder),
      tokenFile_(dataFolder / "service-token.json"),
      playerName_(std::move(playerName)),
      http_(std::move(http)) {
    while (!server_.empty() && server_.back() == '/') server_.pop_back();
    std::ifstream in(tokenFile_);
    const Json kept = in ? Json::parse(in, nullptr, false) : Json(nullptr);
    if (TextOf(kept, "server") == server_ && TextOf(kept, "token")) {
        token_ = *TextOf(kept, "token");
        playerId_ = TextOf(kept, "player").value_or("");
    }
    LoadOutbox();
}

void ServiceDealer::Send(HttpRequest request, HttpClient::Done done) {
    http_->Send(std::move(request), std::move(done));
}

// Runs then with an empty text if there is a token, at once or after registering, and with the
// error if registering failed. Calls made meanwhile join the queue, so three calls at the start
// lead to one registration.
void ServiceDealer::WithPlayer(std::function<void(const std::string&)> then) {
    if (!token_.empty()) return then("");
    afterRegister_.push_back(std::move(then));
    if (!registering_) Register();
}

void ServiceDealer::Register() {
    registering_ = true;
    Send(
        Request("POST", Url("/v1/players"), "", Json{{"name", playerName_}}.dump()),
        [this](const HttpAnswer& answer) {
            // Cleared before the waiting calls run, so that one of them can start another
            // registration.
            registering_ = false;
            const Json body = Parsed(answer.body);
            const std::optional<std::string> token = TextOf(body, "token");
            std::string error;
            if (answer.status != 201 || !token) {
                error = Why(answer);
            } else {
                token_ = *token;
                playerId_ = TextOf(body, "player").value_or("");
                const Json record = {{"server", server_}, {"player", playerId_}, {"token", token_}};
                if (!WritePrivately(tokenFile_, record.dump() + "\n"))
                    engine::Log::Warning(Module, "the player's token cannot be kept in " +
                                                     tokenFile_.string() +
                                                     "; the next start registers again");
            }
            // The queue is emptied before the calls are made: one that calls WithPlayer again adds
            // to a new queue and not to the one being walked.
            for (auto& then : std::exchange(afterRegister_, {})) then(error);
        });
}

void ServiceDealer::ListTournaments(Listed done) {
    WithPlayer([this, done = std::move(done)](const std::string& error) mutable {
        if (!error.empty()) return done(std::nullopt, error);
        ListWith(false, std::move(done));
    });
}

// again marks the second attempt, after a new registration. A 401 then goes to done as an error,
// so a service that keeps refusing does not cause an endless loop.
void ServiceDealer::ListWith(bool again, Listed done) {
    Send(Request("GET", Url("/v1/tournaments"), token_), [this, again, done = std::move(done)](
                                                             const HttpAnswer& answer) mutable {
        if (answer.status == 401 && !again) {
            // A token the service no longer knows (its store was reset): a new player.
            token_.clear();
            return WithPlayer([this, done = std::move(done)](const std::string& error) mutable {
                if (!error.empty()) return done(std::nullopt, error);
                ListWith(true, std::move(done));
            });
        }
        const Json list = Parsed(answer.body);
        if (answer.status != 200 || !list.is_array()) return done(std::nullopt, Why(answer));
        std::vector<platform::OnlineTournament> out;
        for (const Json& t : list) {
            platform::OnlineTournament online;
            const auto id = TextOf(t, "id");
            const auto name = TextOf(t, "name");
            const auto rules =
                t.contains("rules") ? platform::MatchRulesFromJson(t.at("rules")) : std::nullopt;
            // An entry missing one of these is skipped and the rest of the list still counts. The
            // test must stay ahead of t.value below, which throws for anything but an object.
            if (!id || !name || !rules) continue;
            online.id = *id;
            online.tournament.name = *name;
            online.tournament.isCash = t.value("is_cash", false);
            online.tournament.rules = *rules;
            online.entry = TextOf(t, "entry").value_or(online.tournament.EntryText());
            online.closes = NumberOf(t, "closes");
            online.players = NumberOf(t, "players").value_or(0);
            online.ranked = NumberOf(t, "ranked").value_or(0);
            const Json you = t.contains("you") ? t.at("you") : Json(nullptr);
            online.matches = NumberOf(you, "matches").value_or(0);
            online.best = NumberOf(you, "best");
            online.rank = NumberOf(you, "rank");
            names_[online.id] = online.tournament.name;
            out.push_back(std::move(online));
        }
        done(std::move(out), "");
    });
}

// The id and the name are copied, since the tournament passed in may be gone by the time a
// registration is answered.
void ServiceDealer::Deal(const platform::OnlineTournament& tournament, Dealt done) {
    WithPlayer([this, id = tournament.id, name = tournament.tournament.name,
                done = std::move(done)](const std::string& error) mutable {
        if (!error.empty()) return done(std::nullopt, error);
        AskDeal(id, name, false, std::move(done));
    });
}

// Asks for a match and tries once more as a new player after a 401, as ListWith does. done gets a
// match just when the answer is 201 with a match id, a deal, a seed and readable rules.
void ServiceDealer::AskDeal(const std::string& tournamentId, const std::string& name, bool again,
                            Dealt done) {
    Send(Request("POST", Url("/v1/tournaments/" + tournamentId + "/matches"), token_),
         [this, tournamentId, name, again,
          done = std::move(done)](const HttpAnswer& answer) mutable {
             if (answer.status == 401 && !again) {
                 token_.clear();
                 return WithPlayer([this, tournamentId, name,
                                    done = std::move(done)](const std::string& error) mutable {
                     if (!error.empty()) return done(std::nullopt, error);
                     AskDeal(tournamentId, name, true, std::move(done));
                 });
             }
             const Json body = Parsed(answer.body);
             const auto match = TextOf(body, "match");
             const auto deal = TextOf(body, "deal");
             // The seed may use all 64 bits, so it is read as unsigned and not through NumberOf,
             // whose signed result ends at 9223372036854775807. A negative or missing seed fails
             // the deal.
             const bool seeded =
                 body.is_object() && body.contains("seed") && body.at("seed").is_number_unsigned();
             const auto rules = body.is_object() && body.contains("rules")
                                    ? platform::MatchRulesFromJson(body.at("rules"))
                                    : std::nullopt;
             if (answer.status != 201 || !match || !deal || !seeded)
                 return done(std::nullopt, Why(answer));
             if (!rules) return done(std::nullopt, "the service dealt rules the game cannot read");
             // A deadline of 0 stands for none: TryHandIn and HandedIn apply it when it is above
             // zero.
             platform::DealtMatch dealt{*match, body.at("seed").get<std::uint64_t>(), *rules, *deal,
                                        NumberOf(body, "deadline").value_or(0)};
             tournamentOf_[dealt.match] = tournamentId;
             names_.emplace(tournamentId, name);
             done(std::move(dealt), "");
         });
}

// One match is played at a time; a new one takes the place of the old. The token is copied, so the
// uploads go on under the same player even if a new one registers meanwhile. The first upload is
// due after JournalEvery.
void ServiceDealer::Playing(const platform::DealtMatch& match,
                            const std::filesystem::path& journal) {
    playing_ = Journal{match.match, journal, token_, Clock::now() + JournalEvery, false};
}

// Stops the journal, since the whole replay takes its place, and puts the match in the outbox, due
// at once, so the next AfterFrame makes the first attempt. The outbox is saved right away, to let
// a later start hand the match in if this run ends first.
void ServiceDealer::HandIn(const platform::DealtMatch& match, const std::filesystem::path& replay) {
    playing_.reset();
    Outgoing outgoing;
    outgoing.match = match.match;
    outgoing.tournament = tournamentOf_[match.match];
    outgoing.replay = replay;
    outgoing.token = token_;
    outgoing.deadline = match.deadline;
    outgoing.due = Clock::now();
    outbox_.push_back(std::move(outgoing));
    handedIn_.push_back(match.match);
    SetStanding(match.match, {});
    SaveOutbox();
}

void ServiceDealer::AfterFrame() {
    http_->Poll();
    SendJournal();
    const Clock::time_point now = Clock::now();
    // Indexes, not references: an answer may change the outbox.
    for (std::size_t i = 0; i < outbox_.size(); ++i) {
        // TryHandIn may erase the entry. With A, B and C in the outbox and A erased at index 0, B
        // moves to 0 and index 1 is C; B has its turn at the next call.
        if (!outbox_[i].sending && now >= outbox_[i].due) TryHandIn(outbox_[i]);
    }
    for (std::size_t i = 0; i < awaited_.size(); ++i) {
        if (!awaited_[i].asking && now >= awaited_[i].due) AskVerdict(awaited_[i]);
    }
}

// Sends the journal as written so far, with one upload under way at most for the match. due moves
// on before the file is read, so an empty or missing journal is looked at again after
// JournalEvery.
void ServiceDealer::SendJournal() {
    if (!playing_ || playing_->sending || Clock::now() < playing_->due) return;
    playing_->due = Clock::now() + JournalEvery;
    const std::string bytes = FileBytes(playing_->journal);
    if (bytes.empty()) return;
    playing_->sending = true;
    // As far as it goes; one that does not get through is sent whole next time.
    Send(Request("PUT", Url("/v1/matches/" + playing_->match + "/journal"), playing_->token, bytes,
                 "application/octet-stream"),
         [this, match = playing_->match](const HttpAnswer&) {
             // By the time the answer comes another match may be playing, or none, and that
             // match's flag is not this answer's to clear.
             if (playing_ && playing_->match == match) playing_->sending = false;
         });
}

// Sends the replay if it is whole. One that is not is looked at again after 20 ms, until its file
// is gone or the deadline has passed; then the match is lost and leaves the outbox.
void ServiceDealer::TryHandIn(Outgoing& outgoing) {
    const auto bytes = WholeReplay(outgoing.replay);
    // A copy, because outgoing refers into outbox_ and is no longer valid once its entry is
    // erased.
    const std::string match = outgoing.match;
    if (!bytes) {
        // The replay reaches the disk at the end of the frame that claimed it.
        std::error_code ec;
        const bool gone = !std::filesystem::exists(outgoing.replay, ec);
        if (gone || (outgoing.deadline > 0 && NowMs() > outgoing.deadline)) {
            platform::MatchStanding lost;
            lost.stage = platform::MatchStanding::Stage::Lost;
            lost.why = gone ? "its replay is gone from this device" : "its replay was never whole";
            outbox_.erase(std::find_if(outbox_.begin(), outbox_.end(),
                                       [&](const Outgoing& o) { return o.match == match; }));
            SaveOutbox();
            SetStanding(match, lost);
            return;
        }
        outgoing.due = Clock::now() + std::chrono::milliseconds(20);
        return;
    }
    // Set before the request goes out, so AfterFrame does not send the replay a second time while
    // the answer is pending.
    outgoing.sending = true;
    ++outgoing.tries;
    Send(Request("PUT", Url("/v1/matches/" + match + "/replay"), outgoing.token, *bytes,
                 "application/octet-stream"),
         [this, match](const HttpAnswer& answer) { HandedIn(match, answer); });
}

// Decides what an answer means for the outbox. A passing failure keeps the match for another try
// unless its deadline is over, 202 moves it to the awaited verdicts, and any other status ends it
// as lost.
void ServiceDealer::HandedIn(const std::string& match, const HttpAnswer& answer) {
    const auto it = std::find_if(outbox_.begin(), outbox_.end(),
                                 [&](const Outgoing& o) { return o.match == match; });
    if (it == outbox_.end()) return;
    it->sending = false;
    platform::MatchStanding standing;
    if (Passing(answer)) {
        if (it->deadline > 0 && NowMs() > it->deadline) {
            standing.stage = platform::MatchStanding::Stage::Lost;
            standing.why = "the service could not be reached before the match's deadline";
        } else {
            // tries is already 1 at the first failure, so the waits are 2, 4 and 8 s, and then 16
            // cut to 15 s. The shift stops at 4, which keeps it from overflowing after many tries.
            const auto wait =
                std::min<Clock::duration>(LongestRetry, FirstRetry * (1 << std::min(it->tries, 4)));
            it->due = Clock::now() + wait;
            standing.stage = platform::MatchStanding::Stage::Waiting;
            standing.why = Why(answer);
            if (!std::exchange(toldWaiting_, true))
                notice_ =
                    "Your match is saved on this device. The tournament service cannot be "
                    "reached; the match is handed in as soon as it can be.";
            SetStanding(match, standing);
            return;
        }
    } else if (answer.status == 202) {
        standing.stage = platform::MatchStanding::Stage::Verifying;
        // The first question is due at once and the last within LongestWait. This reads the outbox
        // entry, so it comes before the erase below.
        awaited_.push_back({match, it->tournament, Clock::now(), Clock::now() + LongestWait});
    } else {
        standing.stage = platform::MatchStanding::Stage::Lost;
        standing.why = Why(answer);
    }
    outbox_.erase(it);
    SaveOutbox();
    SetStanding(match, standing);
}

// Asks how the service judged the match. After LongestWait the asking stops without a new
// standing, so the match stays at Verifying and Verdicts goes on calling it queued.
void ServiceDealer::AskVerdict(Awaited& awaited) {
    if (Clock::now() > awaited.giveUp) {
        const std::string match = awaited.match;
        std::erase_if(awaited_, [&](const Awaited& a) { return a.match == match; });
        return;
    }
    awaited.asking = true;
    Send(Request("GET", Url("/v1/matches/" + awaited.match)),
         [this, match = awaited.match](const HttpAnswer& answer) {
             const auto it = std::find_if(awaited_.begin(), awaited_.end(),
                                          [&](const Awaited& a) { return a.match == match; });
             if (it == awaited_.end()) return;
             it->asking = false;
             it->due = Clock::now() + VerdictEvery;
             const std::string status = TextOf(Parsed(answer.body), "status").value_or("");
             // Anything but a final verdict, a failed request included, leaves the match in the
             // list to be asked about again after VerdictEvery.
             if (answer.status != 200 ||
                 (status != "verified" && status != "refused" && status != "abandoned"))
                 return;
             const std::string tournament = it->tournament;
             awaited_.erase(it);
             Judged(match, tournament, answer.body);
         });
}

// Called with one of the three final states, so what is neither verified nor refused is abandoned.
// The standing is set at once and the top ten follows with a second request; if that fails, the
// verdict still stands.
void ServiceDealer::Judged(const std::string& match, const std::string& tournamentId,
                           const std::string& text) {
    using Stage = platform::MatchStanding::Stage;
    const Json body = Parsed(text);
    const std::string status = TextOf(body, "status").value_or("");
    platform::MatchStanding standing;
    standing.stage = status == "verified"  ? Stage::Verified
                     : status == "refused" ? Stage::Refused
                                           : Stage::Abandoned;
    standing.score = NumberOf(body, "score");
    standing.why = TextOf(body, "why").value_or("");
    standing.rank = NumberOf(body, "rank");
    standing.best = NumberOf(body, "best");
    standing.ranked = NumberOf(body, "ranked").value_or(0);
    SetStanding(match, standing);
    const std::string name = names_.count(tournamentId) ? names_[tournamentId] : tournamentId;
    engine::Log::Info(Module,
                      "the " + name + " match " + match + " is " + status +
                          (standing.score ? " with " + std::to_string(*standing.score) : "") +
                          (standing.why.empty() ? "" : " (" + standing.why + ")"));
    // The standing against the top ten.
    const std::string tournament = TextOf(body, "tournament").value_or(tournamentId);
    if (tournament.empty()) return;
    Leaderboard(tournament, [this, match](std::optional<std::vector<platform::BoardEntry>> top,
                                          const std::string&) {
        if (!top) return;
        auto it = standings_.find(match);
        if (it == standings_.end()) return;
        it->second.top = std::move(*top);
        ++revision_;
    });
}

void ServiceDealer::Leaderboard(const std::string& tournament, Board done) {
    Send(Request("GET", Url("/v1/tournaments/" + tournament + "/leaderboard?limit=10")),
         [this, done = std::move(done)](const HttpAnswer& answer) {
             const Json list = Parsed(answer.body);
             if (answer.status != 200 || !list.is_array()) return done(std::nullopt, Why(answer));
             done(BoardFrom(list, playerId_), "");
         });
}

// Downloads into a temporary file and renames it, so a failed download leaves an earlier file in
// place. A folder that cannot be made shows up when the stream fails to open, and then done gets
// false.
void ServiceDealer::FetchReplay(const std::string& match, const std::filesystem::path& file,
                                Fetched done) {
    Send(
        Request("GET", Url("/v1/matches/" + match + "/replay"), "", "", "application/octet-stream"),
        [file, done = std::move(done)](const HttpAnswer& answer) {
            if (answer.status != 200) return done(false, Why(answer));
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            const std::filesystem::path temporary = file.string() + ".tmp";
            {
                std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
                out.write(answer.body.data(), static_cast<std::streamsize>(answer.body.size()));
                if (!out) return done(false, "the replay cannot be kept in " + file.string());
            }
            std::filesystem::rename(temporary, file, ec);
            if (ec) return done(false, "the replay cannot be kept in " + file.string());
            done(true, "");
        });
}

std::optional<platform::MatchStanding> ServiceDealer::StandingOf(const std::string& match) const {
    const auto it = standings_.find(match);
    if (it == standings_.end()) return std::nullopt;
    return it->second;
}

// Replaces the whole standing, a board fetched earlier included, and raises revision_ so that a
// reader can tell something changed.
void ServiceDealer::SetStanding(const std::string& match, const platform::MatchStanding& standing) {
    standings_[match] = standing;
    ++revision_;
}

std::string ServiceDealer::TakeNotice() { return std::exchange(notice_, {}); }

// Blocks for up to the given seconds until nothing is left to send, to be judged or to be
// answered, and returns how many matches are still open: one in the outbox and two awaited give 3.
// Even with 0 seconds AfterFrame runs once.
int ServiceDealer::AwaitVerdicts(double seconds) {
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
    AfterFrame();
    while ((!outbox_.empty() || !awaited_.empty() || http_->InFlight() > 0) &&
           Clock::now() < until) {
        // Short waits, because retries and questions come due by the clock and not by an answer.
        http_->Wait(0.05);
        AfterFrame();
    }
    return static_cast<int>(outbox_.size() + awaited_.size());
}

std::vector<ServiceDealer::Verdict> ServiceDealer::Verdicts() const {
    using Stage = platform::MatchStanding::Stage;
    std::vector<Verdict> out;
    for (const std::string& match : handedIn_) {
        const auto it = standings_.find(match);
        if (it == standings_.end()) continue;
        const platform::MatchStanding& s = it->second;
        const auto t = tournamentOf_.find(match);
        std::string tournament = t == tournamentOf_.end() ? "" : t->second;
        if (const auto n = names_.find(tournament); n != names_.end()) tournament = n->second;
        std::string status;
        switch (s.stage) {
            case Stage::Verified: status = "verified"; break;
            case Stage::Refused: status = "refused"; break;
            case Stage::Abandoned: status = "abandoned"; break;
            case Stage::Verifying: status = "queued"; break;
            // In none of these has the service accepted the replay.
            case Stage::Sending:
            case Stage::Waiting:
            case Stage::Lost: status = "not handed in"; break;
        }
        out.push_back({match, tournament, status, s.score, s.why});
    }
    return out;
}

// Puts the matches an earlier run left unsent back in the outbox, due at once. No file means
// nothing to do; an unreadable one is logged and left, and an entry without match, replay or token
// is skipped.
void ServiceDealer::LoadOutbox() {
    std::ifstream in(dataFolder_ / OutboxName);
    if (!in) return;
    const Json kept = Json::parse(in, nullptr, false);
    const Json* list = kept.is_object() && kept.contains("matches") ? &kept.at("matches") : nullptr;
    if (!list || !list->is_array()) {
        engine::Log::Warning(Module, "the outbox " + (dataFolder_ / OutboxName).string() +
                                         " cannot be read; its matches are settled by the service");
        return;
    }
    for (const Json& m : *list) {
        const auto match = TextOf(m, "match");
        const auto replay = TextOf(m, "replay");
        const auto token = TextOf(m, "token");
        if (!match || !replay || !token) continue;
        // Only a replay of this data folder goes to the service.
        const std::filesystem::path named(*replay);
        // Checked part by part: "replays/../../x" is refused, while a name such as "a..b" passes.
        if (named.is_absolute() || std::any_of(named.begin(), named.end(),
                                               [](const auto& part) { return part == ".."; })) {
            engine::Log::Warning(Module, "the outbox names a replay outside the data folder (" +
                                             *replay + "); it is not handed in");
            continue;
        }
        Outgoing outgoing;
        outgoing.match = *match;
        outgoing.tournament = TextOf(m, "tournament").value_or("");
        outgoing.replay = dataFolder_ / *replay;
        // The token kept with the match is the one it was handed in under, which need not be the
        // current player's.
        outgoing.token = *token;
        outgoing.deadline = NumberOf(m, "deadline").value_or(0);
        outgoing.due = Clock::now();
        tournamentOf_[outgoing.match] = outgoing.tournament;
        if (const auto name = TextOf(m, "name")) names_.emplace(outgoing.tournament, *name);
        handedIn_.push_back(outgoing.match);
        standings_[outgoing.match].stage = platform::MatchStanding::Stage::Waiting;
        outbox_.push_back(std::move(outgoing));
    }
    if (!outbox_.empty()) {
        // The notice below already tells of the waiting, so HandedIn must not replace it with its
        // own at the first failure.
        toldWaiting_ = true;
        notice_ = outbox_.size() == 1
                      ? "A match from your last visit is waiting to be handed in; it goes in "
                        "as soon as the tournament service can be reached."
                      : std::to_string(outbox_.size()) +
                            " matches from your last visit are waiting to be handed in; they go "
                            "in as soon as the tournament service can be reached.";
    }
}

// Writes the whole list anew; an empty outbox leaves an empty list in the file. A failed write is
// logged, and the matches can still go out in this run.
void ServiceDealer::SaveOutbox() const {
    Json list = Json::array();
    for (const Outgoing& o : outbox_) {
        std::error_code ec;
        // Kept relative to the data folder, since LoadOutbox joins it to that folder again and
        // refuses absolute paths and those with a ".." part.
        const std::filesystem::path relative = std::filesystem::relative(o.replay, dataFolder_, ec);
        const auto name = names_.find(o.tournament);
        list.push_back({{"match", o.match},
                        {"tournament", o.tournament},
                        {"name", name == names_.end() ? o.tournament : name->second},
                        {"replay", (ec ? o.replay : relative).string()},
                        {"token", o.token},
                        {"deadline", o.deadline}});
    }
    if (!WritePrivately(dataFolder_ / OutboxName, Json{{"matches", list}}.dump() + "\n"))
        engine::Log::Warning(Module, "the outbox cannot be kept in " +
                                         (dataFolder_ / OutboxName).string() +
                                         "; a match not handed in this run is the service's to "
                                         "settle");
}

}  // namespace tessaro::app
