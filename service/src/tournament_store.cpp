/*
 * Keeps players, tournaments and dealt matches in an SQL database, where the rows of the matches
 * table also serve as the queue of replays to verify. A match starts as 'dealt' and becomes
 * 'queued' when its replay is handed in, or when its deadline passes and a journal was left;
 * workers then lease queued rows and conclude them with a status. Without a journal, an expired
 * match is abandoned. Leaderboards and standings are not stored: they are computed on reading from
 * the 'verified' rows, with shared SQL fragments so that both rank alike. Migrate creates the
 * tables the other methods need, so it has to succeed first.
 */
#include "service/tournament_store.h"

#include <string_view>

namespace tessaro::service {
namespace {

using Value = Database::Value;

// A null column reads as 0, so this suits only columns where null and 0 need not be told apart.
// Text that is not a number makes std::stoll throw.
std::int64_t Number(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

// Keeps null apart from 0: a match without a score yet is not a match that scored 0.
std::optional<std::int64_t> MaybeNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::stoll(*text);
}

// The way back from MaybeNumber: an empty optional is bound as SQL NULL.
Value Maybe(const std::optional<std::int64_t>& n) { return n ? Value(*n) : Value(nullptr); }

// The order here is a contract with MatchFrom, which reads the columns by index 0 to 11. TakeJobs
// appends its own columns from index 12, so a column added here shifts those too.
constexpr const char* MatchColumns =
    "id, player, tournament, seed, rules, deal, issued_at, deadline, status, score, why, "
    "handed_in_at";

// Expects a row that begins with MatchColumns and ignores what follows. The score and the hand-in
// time stay empty while their columns are null, as they are for a newly dealt match; null rules
// become an empty JSON object.
ServiceMatch MatchFrom(const Database::Row& row) {
    ServiceMatch m;
    m.id = row[0].value_or("");
    m.player = row[1].value_or("");
    m.tournament = row[2].value_or("");
    m.seed = Number(row[3]);
    m.rules = row[4].value_or("{}");
    m.deal = row[5].value_or("");
    m.issuedAt = Number(row[6]);
    m.deadline = Number(row[7]);
    m.status = row[8].value_or("");
    m.score = MaybeNumber(row[9]);
    m.why = row[10].value_or("");
    m.handedInAt = MaybeNumber(row[11]);
    return m;
}

// Whether match `a` comes before match `b` on a leaderboard: the higher
// score, then the earlier hand-in, then the lower id. `a` and `b` are
// aliases of the queries below, never outside input.
std::string Before(const std::string& a, const std::string& b) {
    // The order is strict, since ids are unique: of two different scored, handed-in matches
    // exactly one comes first, and none comes before itself. With equal scores of 500, a hand-in
    // at 20 beats one at 30 whatever the ids are. A null score makes the comparison null, which
    // does not count as true.
    return "(" + a + ".score > " + b + ".score OR (" + a + ".score = " + b + ".score AND (" + a +
           ".handed_in_at < " + b + ".handed_in_at OR (" + a + ".handed_in_at = " + b +
           ".handed_in_at AND " + a + ".id < " + b + ".id))))";
}

// Whether verified match `m` is its player's best in its tournament: the one
// the player ranks with.
std::string IsBest(const std::string& m) {
    // Looks for a verified match of the same player and tournament that comes before this one, and
    // holds when there is none. It does not test that the match itself is verified, so each query
    // adds that condition. The alias passed in must not be "better", which the subquery uses
    // itself.
    return "NOT EXISTS (SELECT 1 FROM matches better WHERE better.tournament = " + m +
           ".tournament AND better.player = " + m + ".player AND better.status = 'verified' AND " +
           Before("better", m) + ")";
}

// A player's standing in each tournament t (the player bound twice): the
// matches dealt, the best verified match b, and b's place, one after every
// other player with a verified match before it (any such match puts that
// player's best before it too).
std::string StandingQuery() {
    // The conditions on b stand in the ON clause, not in a WHERE, so a tournament without a
    // verified match of the player still yields a row, with null score and rank. Players are
    // counted, not matches: if one rival has 500 and 400 and another has 350, a best of 300 has
    // two players before it and ranks 3. The first placeholder is in the match count and the
    // second in the join; a condition appended by the caller binds after both.
    return "SELECT t.id,"
           " (SELECT COUNT(*) FROM matches d WHERE d.tournament = t.id AND d.player = ?),"
           " b.score,"
           " CASE WHEN b.id IS NULL THEN NULL ELSE 1 + (SELECT COUNT(DISTINCT o.player)"
           "  FROM matches o WHERE o.tournament = t.id AND o.status = 'verified'"
           "  AND o.player <> b.player AND " +
           Before("o", "b") +
           ") END"
           " FROM tournaments t LEFT JOIN matches b ON b.tournament = t.id AND b.player = ?"
           " AND b.status = 'verified' AND " +
           IsBest("b");
}

// Reads the four columns in the order StandingQuery selects them. Best and rank are both empty
// when the player has no verified match there.
PlayerStanding StandingFrom(const Database::Row& row) {
    PlayerStanding s;
    s.tournament = row[0].value_or("");
    s.matches = Number(row[1]);
    s.best = MaybeNumber(row[2]);
    s.rank = MaybeNumber(row[3]);
    return s;
}

}  // namespace

// Brings the store up to SchemaVersion by running the steps it has not had yet, and records the
// new version in the same transaction. Calling it on a current store changes nothing and returns
// true.
bool TournamentStore::Migrate() {
    Database& db = *db_;
    if (db.Execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)") < 0)
        return false;
    Transaction transaction(db);
    if (!transaction.Open()) return false;
    const auto version = db.Query("SELECT version FROM schema_version");
    if (!version) return false;
    // No version row means a new store, which counts as version 0 and gets the steps from the
    // first on.
    const std::int64_t at = version->empty() ? 0 : Number(version->front()[0]);
    if (at > SchemaVersion) {
        // A newer service's store: nothing of it is changed.
        return false;
    }
    // The type name for binary columns differs between databases, so the connection supplies it.
    const std::string blob = db.BlobType();
    // The entry at index i takes a store from version i to i + 1. Existing stores do not run an
    // old entry again, so a schema change belongs in a new entry at the end, together with a
    // higher SchemaVersion; the loop below needs one entry for each version.
    const std::vector<std::string> steps[] = {
        // 1: players, tournaments, matches (and the queue in them).
        {"CREATE TABLE players ("
         " id TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE,"
         " created_at BIGINT NOT NULL)",
         "CREATE TABLE tournaments ("
         " id TEXT PRIMARY KEY, name TEXT NOT NULL, is_cash INTEGER NOT NULL, rules TEXT NOT NULL,"
         " entry TEXT NOT NULL, opens BIGINT, closes BIGINT, position INTEGER NOT NULL)",
         "CREATE TABLE matches ("
         " id TEXT PRIMARY KEY, player TEXT NOT NULL REFERENCES players (id),"
         " tournament TEXT NOT NULL REFERENCES tournaments (id), seed BIGINT NOT NULL,"
         " rules TEXT NOT NULL, deal TEXT NOT NULL, issued_at BIGINT NOT NULL,"
         " deadline BIGINT NOT NULL, status TEXT NOT NULL, score BIGINT, why TEXT NOT NULL DEFAULT "
         "'',"
         " replay " +
             blob +
             ", replay_digest TEXT, handed_in_at BIGINT,"
             " journal " +
             blob +
             ", journal_at BIGINT,"
             " leased_by TEXT, lease_until BIGINT, concluded_at BIGINT,"
             " from_journal INTEGER NOT NULL DEFAULT 0)",
         "CREATE INDEX matches_queue ON matches (status, handed_in_at)",
         "CREATE INDEX matches_board ON matches (tournament, status, score)",
         "CREATE INDEX matches_deadline ON matches (status, deadline)"},
    };
    for (std::int64_t step = at; step < SchemaVersion; ++step) {
        for (const std::string& sql : steps[step]) {
            if (db.Execute(sql) < 0) return false;
        }
    }
    // Deleting before inserting leaves exactly one version row, whether or not there was one
    // before.
    if (at != SchemaVersion) {
        if (db.Execute("DELETE FROM schema_version") < 0 ||
            db.Execute("INSERT INTO schema_version (version) VALUES (?)",
                       {std::int64_t{SchemaVersion}}) < 0)
            return false;
    }
    return transaction.Commit();
}

// Updates or inserts each tournament by id, in one transaction. Position follows the order of the
// list, starting at 0. Tournaments that are not in the list stay in the table as they were, since
// matches refer to them.
bool TournamentStore::PutTournaments(const std::vector<ServiceTournament>& tournaments) {
    Database& db = *db_;
    Transaction transaction(db);
    if (!transaction.Open()) return false;
    std::int64_t position = 0;
    for (const ServiceTournament& t : tournaments) {
        // The id comes last because it fills the WHERE of the UPDATE; the INSERT names its columns
        // in the same order so that one list serves both.
        const std::vector<Value> values = {t.name,         std::int64_t{t.isCash ? 1 : 0},
                                           t.rules,        t.entry,
                                           Maybe(t.opens), Maybe(t.closes),
                                           position++,     t.id};
        // A count of 0 is taken to mean that no row has this id. This relies on Execute counting
        // rows that match even if their values stay the same; otherwise the INSERT would run into
        // the primary key.
        const std::int64_t changed = db.Execute(
            "UPDATE tournaments SET name = ?, is_cash = ?, rules = ?, entry = ?, opens = ?, "
            "closes = ?, position = ? WHERE id = ?",
            values);
        if (changed < 0) return false;
        if (changed == 0 &&
            db.Execute("INSERT INTO tournaments (name, is_cash, rules, entry, opens,"
                       " closes, position, id) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       values) < 0)
            return false;
    }
    return transaction.Commit();
}

// The counts are worked out from the matches on each call. If one player has three matches, one of
// them verified, and another has one still dealt, the tournament shows 2 players, 4 matches and 1
// ranked.
std::vector<ServiceTournament> TournamentStore::Tournaments() {
    const auto rows = db_->Query(
        "SELECT t.id, t.name, t.is_cash, t.rules, t.entry, t.opens, t.closes,"
        " (SELECT COUNT(DISTINCT m.player) FROM matches m WHERE m.tournament = t.id),"
        " (SELECT COUNT(*) FROM matches m WHERE m.tournament = t.id),"
        " (SELECT COUNT(DISTINCT m.player) FROM matches m WHERE m.tournament = t.id"
        "  AND m.status = 'verified')"
        " FROM tournaments t ORDER BY t.position, t.id");
    std::vector<ServiceTournament> out;
    // A failed query gives the same empty list as a store without tournaments.
    if (!rows) return out;
    for (const auto& row : *rows) {
        ServiceTournament t;
        t.id = row[0].value_or("");
        t.name = row[1].value_or("");
        t.isCash = Number(row[2]) != 0;
        t.rules = row[3].value_or("{}");
        t.entry = row[4].value_or("");
        t.opens = MaybeNumber(row[5]);
        t.closes = MaybeNumber(row[6]);
        t.players = Number(row[7]);
        t.matches = Number(row[8]);
        t.ranked = Number(row[9]);
        out.push_back(std::move(t));
    }
    return out;
}

// Loads the whole list with its counts and searches it, so the cost grows with the number of
// tournaments. An unknown id and a failed query both give an empty result.
std::optional<ServiceTournament> TournamentStore::Tournament(const std::string& id) {
    for (ServiceTournament& t : Tournaments()) {
        if (t.id == id) return std::move(t);
    }
    return std::nullopt;
}

// True only if exactly one row went in. The id and the token hash must each be unique in the
// table; names may repeat.
bool TournamentStore::AddPlayer(const ServicePlayer& player, const std::string& tokenHash,
                                std::int64_t createdAt) {
    return db_->Execute(
               "INSERT INTO players (id, name, token_hash, created_at) VALUES (?, ?, ?, ?)",
               {player.id, player.name, tokenHash, createdAt}) == 1;
}

// Compares with the stored hash as text, so the caller must hash the token just as it did for
// AddPlayer. The unique column allows one match at most.
std::optional<ServicePlayer> TournamentStore::PlayerByToken(const std::string& tokenHash) {
    const auto rows = db_->Query("SELECT id, name FROM players WHERE token_hash = ?", {tokenHash});
    if (!rows || rows->empty()) return std::nullopt;
    return ServicePlayer{rows->front()[0].value_or(""), rows->front()[1].value_or("")};
}

// The status is fixed to 'dealt' whatever the argument holds, and its score, reason and hand-in
// time are not written.
bool TournamentStore::AddMatch(const ServiceMatch& m) {
    return db_->Execute(
               "INSERT INTO matches (id, player, tournament, seed, rules, deal, issued_at, "
               "deadline,"
               " status) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'dealt')",
               {m.id, m.player, m.tournament, m.seed, m.rules, m.deal, m.issuedAt, m.deadline}) ==
           1;
}

std::optional<ServiceMatch> TournamentStore::Match(const std::string& id) {
    const auto rows =
        db_->Query(std::string("SELECT ") + MatchColumns + " FROM matches WHERE id = ?", {id});
    if (!rows || rows->empty()) return std::nullopt;
    return MatchFrom(rows->front());
}

// Sending the same replay again is harmless: the stored digest is compared with the new one,
// giving AlreadyQueued if they agree and OtherBytes if not. The first replay accepted is never
// replaced here.
TournamentStore::HandIn TournamentStore::HandInReplay(const std::string& match,
                                                      const std::string& player,
                                                      const std::string& bytes,
                                                      const std::string& digest, std::int64_t now) {
    Database& db = *db_;
    Transaction transaction(db);
    if (!transaction.Open()) return HandIn::Failed;
    // ForUpdate supplies the database's clause for locking the row, so that two hand-ins at once
    // do not both find the digest null.
    const auto rows = db.Query(
        "SELECT player, replay_digest FROM matches WHERE id = ?" + db.ForUpdate(), {match});
    if (!rows) return HandIn::Failed;
    if (rows->empty()) return HandIn::NoSuchMatch;
    const Database::Row& row = rows->front();
    // Ownership is tested before the digest, so another player gets the same answer whether or not
    // a replay is in.
    if (row[0].value_or("") != player) return HandIn::NotYours;
    if (row[1]) return *row[1] == digest ? HandIn::AlreadyQueued : HandIn::OtherBytes;
    // The null test is repeated in the UPDATE as a second guard: if a digest got in meanwhile, no
    // row changes and the result is Failed, with the earlier replay kept.
    if (db.Execute("UPDATE matches SET replay = ?, replay_digest = ?, handed_in_at = ?,"
                   " status = 'queued' WHERE id = ? AND replay_digest IS NULL",
                   {Blob{bytes}, digest, now, match}) != 1)
        return HandIn::Failed;
    return transaction.Commit() ? HandIn::Queued : HandIn::Failed;
}

// Stores the journal beside the match without changing its status, so Queued here means only that
// it was saved; AbandonExpired puts it in the queue later. A newer journal replaces the older one.
// The deadline itself still counts as in time: with a deadline of 100, a journal at 100 is taken
// and one at 101 is refused, which agrees with the test in AbandonExpired.
TournamentStore::HandIn TournamentStore::HandInJournal(const std::string& match,
                                                       const std::string& player,
                                                       const std::string& bytes, std::int64_t now) {
    Database& db = *db_;
    Transaction transaction(db);
    if (!transaction.Open()) return HandIn::Failed;
    const auto rows = db.Query(
        "SELECT player, status, deadline FROM matches WHERE id = ?" + db.ForUpdate(), {match});
    if (!rows) return HandIn::Failed;
    if (rows->empty()) return HandIn::NoSuchMatch;
    const Database::Row& row = rows->front();
    if (row[0].value_or("") != player) return HandIn::NotYours;
    // Only while the match plays: once its replay is in, or its deadline passed, it is too late.
    if (row[1].value_or("") != "dealt" || now > Number(row[2])) return HandIn::OtherBytes;
    if (db.Execute("UPDATE matches SET journal = ?, journal_at = ? WHERE id = ?",
                   {Blob{bytes}, now, match}) != 1)
        return HandIn::Failed;
    return transaction.Commit() ? HandIn::Queued : HandIn::Failed;
}

// For a match queued from its journal this returns the journal's bytes, which AbandonExpired
// copied into the replay column.
std::optional<std::string> TournamentStore::Replay(const std::string& match) {
    const auto rows =
        db_->Query("SELECT replay FROM matches WHERE id = ? AND replay IS NOT NULL", {match});
    if (!rows || rows->empty()) return std::nullopt;
    return rows->front()[0];
}

// The single-job form of TakeJobs, with no verdicts to record, so the flags it gets back are
// dropped.
std::optional<VerifyJob> TournamentStore::TakeJob(const std::string& worker, std::int64_t now,
                                                  std::int64_t leaseUntil) {
    std::vector<bool> written;
    std::vector<VerifyJob> jobs = TakeJobs(worker, now, leaseUntil, 1, {}, written);
    if (jobs.empty()) return std::nullopt;
    return std::move(jobs.front());
}

// Records a worker's finished verdicts and leases it up to the given number of new jobs in one
// transaction, saving a round trip for each. Verdicts go first, so the jobs they conclude have
// left the queue before new ones are picked.
std::vector<VerifyJob> TournamentStore::TakeJobs(const std::string& worker, std::int64_t now,
                                                 std::int64_t leaseUntil, std::int64_t most,
                                                 const std::vector<JobVerdict>& done,
                                                 std::vector<bool>& written) {
    Database& db = *db_;
    // Sized before anything can fail, so the caller can index it by verdict on each way out.
    written.assign(done.size(), false);
    std::vector<VerifyJob> jobs;
    Transaction transaction(db);
    if (!transaction.Open()) return jobs;
    for (std::size_t i = 0; i < done.size(); ++i) {
        const JobVerdict& v = done[i];
        // Conclude uses the same connection and so runs inside this transaction. A verdict whose
        // lease has gone to another worker gets false, and the rest still go ahead.
        written[i] = Conclude(v.match, worker, v.status, v.score, v.why, now);
    }
    // A leased match stays 'queued'; only its lease marks it as taken. A lease until 100 still
    // holds at 100 and is free at 101, so the job of a worker that stopped comes back by itself.
    // The oldest hand-in goes first, and SkipLocked lets workers pass over rows that others are
    // just taking.
    const auto ids = db.Query(
        "SELECT id FROM matches WHERE status = 'queued' AND (lease_until IS NULL OR lease_until < "
        "?) ORDER BY handed_in_at, id LIMIT ?" +
            db.SkipLocked(),
        {now, most});
    if (!ids) return jobs;
    for (const Database::Row& found : *ids) {
        const std::string id = found[0].value_or("");
        if (db.Execute("UPDATE matches SET leased_by = ?, lease_until = ? WHERE id = ?",
                       {worker, leaseUntil, id}) != 1)
            return {};
        // The tournament's fields come from subqueries because a join would make the unqualified
        // id and rules in MatchColumns ambiguous.
        const auto rows =
            db.Query(std::string("SELECT ") + MatchColumns +
                         ", replay, (SELECT is_cash FROM tournaments t WHERE t.id ="
                         " matches.tournament), (SELECT name FROM tournaments t WHERE"
                         " t.id = matches.tournament), from_journal FROM matches WHERE id = ?",
                     {id});
        if (!rows || rows->empty()) return {};
        const Database::Row& row = rows->front();
        VerifyJob job;
        job.match = MatchFrom(row);
        // Indexes 12 to 15 are the columns added after the twelve of MatchColumns.
        job.replay = row[12].value_or("");
        job.isCash = Number(row[13]) != 0;
        job.tournamentName = row[14].value_or("");
        job.fromJournal = Number(row[15]) != 0;
        jobs.push_back(std::move(job));
    }
    // Without the commit neither verdicts nor leases hold, so the flags are cleared and no job is
    // handed out.
    if (!transaction.Commit()) {
        written.assign(done.size(), false);
        return {};
    }
    return jobs;
}

// The WHERE clause is the lease check: the match must still be queued and leased by this worker.
// The lease's end is not tested, so a slow worker can conclude until another takes the job. A
// repeated verdict returns false, because the first one cleared the lease.
bool TournamentStore::Conclude(const std::string& match, const std::string& worker,
                               const std::string& status, std::optional<std::int64_t> score,
                               const std::string& why, std::int64_t now) {
    return db_->Execute(
               "UPDATE matches SET status = ?, score = ?, why = ?, concluded_at = ?,"
               " leased_by = NULL, lease_until = NULL"
               " WHERE id = ? AND status = 'queued' AND leased_by = ?",
               {status, Maybe(score), why, now, match, worker}) == 1;
}

// Gives a job back before its lease ends, under the same check as Conclude. The hand-in time is
// untouched, so the job returns to its old place in the queue.
bool TournamentStore::Release(const std::string& match, const std::string& worker) {
    return db_->Execute(
               "UPDATE matches SET leased_by = NULL, lease_until = NULL"
               " WHERE id = ? AND status = 'queued' AND leased_by = ?",
               {match, worker}) == 1;
}

// Returns how many matches it moved, or -1 on failure. With five expired matches, two of them with
// a journal, two are queued and three abandoned, giving 5. The digest 'journal' fills the column
// that HandInReplay tests, so a real replay arriving afterwards is answered with OtherBytes.
std::int64_t TournamentStore::AbandonExpired(std::int64_t now) {
    Database& db = *db_;
    Transaction transaction(db);
    if (!transaction.Open()) return -1;
    // A journal handed in while it played is verified as far as it goes.
    const std::int64_t journals = db.Execute(
        "UPDATE matches SET status = 'queued', replay = journal, replay_digest = 'journal',"
        " handed_in_at = journal_at, from_journal = 1"
        " WHERE status = 'dealt' AND deadline < ? AND journal IS NOT NULL",
        {now});
    // Must run second: the matches with a journal are no longer 'dealt' by now, and in the other
    // order they would be abandoned too.
    const std::int64_t none = db.Execute(
        "UPDATE matches SET status = 'abandoned', score = 0, why = 'not handed in by its deadline',"
        " concluded_at = ? WHERE status = 'dealt' AND deadline < ?",
        {now, now});
    if (journals < 0 || none < 0 || !transaction.Commit()) return -1;
    return journals + none;
}

// The ORDER BY spells out the same order as Before and must change with it, or places here would
// differ from the ranks in StandingQuery.
std::vector<LeaderboardEntry> TournamentStore::Leaderboard(const std::string& tournament,
                                                           std::int64_t limit) {
    // Each player's best verified match (the earliest handed in among equal
    // bests), then the bests by score, the earlier hand-in first on a tie.
    const auto rows = db_->Query(
        "SELECT m.player, p.name, m.score, m.id FROM matches m JOIN players p ON p.id = m.player"
        " WHERE m.tournament = ? AND m.status = 'verified' AND " +
            IsBest("m") + " ORDER BY m.score DESC, m.handed_in_at, m.id LIMIT ?",
        {tournament, limit});
    std::vector<LeaderboardEntry> out;
    if (!rows) return out;
    for (const auto& row : *rows) {
        // The place is the number of entries already added plus one, so the first row gets 1. Ties
        // do not share a place, as the hand-in time and then the id settle them.
        out.push_back({static_cast<std::int64_t>(out.size()) + 1, row[0].value_or(""),
                       row[1].value_or(""), Number(row[2]), row[3].value_or("")});
    }
    return out;
}

// Gives one entry for each tournament, including those the player has not entered. Unlike
// Tournaments, a failed query is told apart from an empty list.
std::optional<std::vector<PlayerStanding>> TournamentStore::Standings(const std::string& player) {
    const auto rows = db_->Query(StandingQuery() + " ORDER BY t.position, t.id", {player, player});
    if (!rows) return std::nullopt;
    std::vector<PlayerStanding> out;
    for (const auto& row : *rows) out.push_back(StandingFrom(row));
    return out;
}

// The tournament id is bound third, after the two uses of the player. A player without matches in
// an existing tournament gets a standing with 0 matches and no rank; an empty result means an
// unknown tournament or a failed query.
std::optional<PlayerStanding> TournamentStore::Standing(const std::string& tournament,
                                                        const std::string& player) {
    const auto rows = db_->Query(StandingQuery() + " WHERE t.id = ?", {player, player, tournament});
    if (!rows || rows->empty()) return std::nullopt;
    return StandingFrom(rows->front());
}

}  // namespace tessaro::service
