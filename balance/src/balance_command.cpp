/*
 * Turns a command line into a run of matches and the run's files. Options are parsed first, then
 * made into entrants (a name, rules and perhaps prizes), then into one job for each entrant, bot
 * and seed. The jobs are played in this process or by workers, and results find their entrant
 * again by its name alone. The raw results are written before the statistics, the page and the
 * summary are made from them, so a later failure still leaves the matches on disk. Started as a
 * worker, the same command leaves this path early and only serves jobs.
 */
#include "balance/balance_command.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "balance/balance_report.h"
#include "balance/balance_stats.h"
#include "balance/balance_summary.h"
#include "balance/balance_workers.h"
#include "balance/bot.h"
#include "balance/payout_simulation.h"
#include "core/game_param.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/log.h"
#include "engine/core/option_reader.h"
#include "engine/core/runtime.h"
#include "platform/match_rules_json.h"
#include "platform/tournaments_data.h"
#include "replay/game_data_folder.h"

namespace tessaro::balance {

// The defaults and limits in this text are typed by hand. A change to BalanceOptions::DefaultBots,
// DefaultMatches or the limits in TournamentBalance has to be made here as well.
const char* const BalanceUsage =
    "usage: tessaro balance [--tournament NAME]... [--rules FILE]... [--bots LIST]\n"
    "                       [--matches N] [--jobs K] --out DIR\n"
    "\n"
    "Tests that the rules reward skill: every bot plays the same N shared seeds\n"
    "(1 to N) of every tournament of the lobby, or of those named, or of each\n"
    "rules file, and the matches are read as evidence. Writes DIR/results.jsonl\n"
    "(one match a line), DIR/report.html (open it in a browser) and DIR/summary.json\n"
    "(its numbers as data), and prints a\n"
    "table a tournament with its flags.\n"
    "\n"
    "  --tournament NAME   a tournament of the lobby (again for more)\n"
    "  --rules FILE        a JSON object of match rules, played as a tournament\n"
    "                      named after the file (again for more)\n"
    "  --bots LIST         the players, by commas (default: perfect,skilled:0.8,\n"
    "                      skilled:0.5,random,quitter)\n"
    "  --matches N         seeds each bot plays (default: 100)\n"
    "  --jobs K            processes playing at once (default: one a core)\n"
    "  --out DIR           where the results and the report go\n"
    "  --compare           two tournaments or rules files side by side: which\n"
    "                      rewards skill more, and by how much\n"
    "  --field MIX         who enters a tournament that pays prizes, BOT=WEIGHT by\n"
    "                      commas (default: every skilled:S of the run alike); its\n"
    "                      fields are simulated and paid by its prize table\n"
    "\n"
    "Flags: more skill not scoring more on average, down the chain perfect (or\n"
    "skilled:1), skilled:S down to 0, random, quitter; a less skilled bot beating\n"
    "a more skilled one on more than a third of the seeds; quitter or ender not\n"
    "scoring below every other bot, or ender (who ends each match at once)\n"
    "beating skilled:0.2 on more than a tenth of the seeds; a score the rules\n"
    "allow past a 32-bit number; a match\n"
    "that never ends, or the most skilled bot's median match under a fifth of\n"
    "the time.\n"
    "Exits 0 with no flag, 1 with a flag, 2 on bad usage.\n";

namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" ends before the x and gives nothing. "+5", "0", "-3", the empty text and a number too
// large for an int give nothing too.
std::optional<int> PositiveNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// Keeps empty pieces rather than dropping them, so "a,,b" gives "a", "" and "b".
// ParseBalanceOptions then refuses the empty name instead of passing over a stray comma.
std::vector<std::string> SplitBots(std::string_view list) {
    std::vector<std::string> bots;
    std::size_t start = 0;
    // The test is <= so that a comma at the end still yields its empty piece: for "a," start goes
    // 0, 2, 3, and the round at 2 adds "". With no comma left, find gives npos and min brings it
    // back to the end of the list.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        bots.emplace_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return bots;
}

// A tournament to balance: its name and its rules.
struct Entrant {
    std::string name;
    platform::MatchRules rules;
    // None for an entrant read from a rules file, so no payouts are simulated for it.
    std::optional<platform::PrizeTable> prizes;
};

// The lobby's tournaments, read as the game reads them.
std::shared_ptr<const platform::TournamentsData> LobbyTournaments(
    const replay::GameDataFolders& data) {
    // The engine is brought up headless and in memory just to read the catalogue, and goes down
    // when this function returns. The caller holds the catalogue by its shared pointer, apart from
    // the runtime's life.
    engine::RuntimeOptions options;
    options.inMemory = true;
    options.resourcesFolder = data.resources;
    options.packagedFolder = data.packaged;
    options.randomSeed = 1;
    engine::Runtime runtime(std::make_unique<engine::HeadlessBackend>(), options);
    return platform::TournamentsData::GetFile();
}

// A bar on the terminal, redrawn at most ten times a second.
class ProgressBar {
public:
    // Draws only when stderr is a terminal, so a log or a pipe does not fill with carriage
    // returns.
    explicit ProgressBar(std::size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) {}
    void Show(std::size_t done) {
        if (!shown_) return;
        const auto now = std::chrono::steady_clock::now();
        // The last call, with done at total_, gets past the time limit. Otherwise a run whose
        // final results come within 100 ms of each other could end on an unfinished bar with no
        // newline.
        if (done < total_ && now - last_ < std::chrono::milliseconds(100)) return;
        last_ = now;
        constexpr int Width = 30;
        // Multiplies before dividing, as these are whole numbers: 45 of 200 gives 30 * 45 / 200 =
        // 6 marks, where 45 / 200 first would give 0. With no matches at all the bar is full and
        // nothing is divided by zero.
        const int filled = total_ ? static_cast<int>(Width * done / total_) : Width;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        std::fprintf(stderr, "\r[%s%s] %zu / %zu matches, %.0f s", std::string(filled, '#').c_str(),
                     std::string(Width - filled, '.').c_str(), done, total_, seconds);
        // The redraws stay on one terminal line by "\r"; this newline lets what is printed next
        // start on a line of its own.
        if (done >= total_) std::fputc('\n', stderr);
        std::fflush(stderr);
    }

private:
    std::size_t total_;
    bool shown_;
    // The clock starts when the bar is built, so build it right before the matches start.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_{};
};

// Writes beside the target and renames at the end, so a write that fails halfway leaves an earlier
// results.jsonl whole. The partial file is not removed on failure.
bool WriteResults(const std::filesystem::path& file, const std::vector<BalanceResult>& results) {
    const std::filesystem::path partial = file.string() + ".partial";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(partial, std::ios::trunc);
        for (const BalanceResult& result : results) out << result.Json().dump() << '\n';
        // Flushed before the check because a full disk may only show once the buffered lines are
        // really written.
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

}  // namespace

// On nothing, `error` holds either a refusal or the bare word "help", which RunBalance tells apart
// to print the usage and exit 0. --tournament and --rules add up when repeated; for the other
// options that take a value the last one given wins.
std::optional<BalanceOptions> ParseBalanceOptions(int argc, char** argv, std::string& error) {
    BalanceOptions options;
    // hardware_concurrency may return 0 when the count is not known, hence the floor of 1.
    options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    options.bots = SplitBots(BalanceOptions::DefaultBots);
    bool outGiven = false;
    engine::OptionReader read(argc, argv, 0, "balance: ");
    while (const std::optional<std::string_view> next = read.Next()) {
        const std::string_view arg = *next;
        if (arg == "--worker") {
            options.worker = true;
            continue;
        }
        if (arg == "--compare") {
            options.compare = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            error = "help";
            return std::nullopt;
        }
        const bool takesValue = arg == "--tournament" || arg == "--rules" || arg == "--bots" ||
                                arg == "--matches" || arg == "--jobs" || arg == "--out" ||
                                arg == "--field";
        // Checked before the value is read, so that an unknown option is named as unknown and does
        // not swallow the argument after it.
        if (!takesValue) {
            read.Refuse("unknown option \"" + std::string(arg) + "\"");
            break;
        }
        const std::optional<std::string_view> value = read.Value(arg);
        if (!value) break;
        if (arg == "--tournament") {
            options.tournaments.emplace_back(*value);
        } else if (arg == "--rules") {
            options.rulesFiles.emplace_back(*value);
        } else if (arg == "--bots") {
            options.bots = SplitBots(*value);
            // Each bot is built only to test its name and dropped at once, so the seed given here
            // has no effect on the matches.
            for (const std::string& bot : options.bots) {
                if (!Bot::Make(bot, 1)) {
                    read.Refuse(
                        "--bots lists perfect, random, quitter, ender or skilled:S (S from 0 to "
                        "1), "
                        "not \"" +
                        bot + "\"");
                    break;
                }
            }
        } else if (arg == "--field") {
            std::string why;
            options.field = FieldMix::Parse(std::string(*value), why);
            if (!options.field) {
                read.Refuse(why);
                break;
            }
        } else if (arg == "--matches" || arg == "--jobs") {
            const std::optional<int> number = PositiveNumber(*value);
            if (!number) {
                read.Refuse(std::string(arg) + " wants a whole number, 1 or more, not \"" +
                            std::string(*value) + "\"");
                break;
            }
            (arg == "--matches" ? options.matches : options.jobs) = *number;
        } else {
            options.out = std::filesystem::path(*value);
            outGiven = true;
        }
    }
    // A worker is excused from --out because it answers on its standard output and writes no
    // files.
    if (!read.Refused() && !options.worker && !outGiven)
        read.Refuse("--out DIR is needed: where the results and the report go");
    if (read.Refused()) {
        error = read.Refusal();
        return std::nullopt;
    }
    return options;
}

namespace {

// What to balance: the tournaments named, the rules files, or else the whole
// lobby; nothing, said on stderr, when one of them cannot be had.
std::optional<std::vector<Entrant>> Entrants(const BalanceOptions& options,
                                             const replay::GameDataFolders& data) {
    std::string error;
    std::vector<Entrant> entrants;
    // The lobby is read when a tournament is named or when nothing is. With --rules alone both
    // tests are false, so the catalogue is not needed and a broken one does not stop the run.
    if (!options.tournaments.empty() || options.rulesFiles.empty()) {
        const auto lobby = LobbyTournaments(data);
        if (!lobby) {
            std::fprintf(stderr,
                         "tessaro: balance: the tournaments catalogue cannot be read (see the "
                         "errors above)\n");
            return std::nullopt;
        }
        for (const std::string& name : options.tournaments) {
            const platform::TournamentData* found = lobby->Find(name);
            if (!found) {
                std::string names;
                for (const auto& tournament : lobby->data)
                    names += (names.empty() ? "" : ", ") + tournament.name;
                std::fprintf(
                    stderr,
                    "tessaro: balance: there is no tournament named \"%s\" (the lobby has %s)\n",
                    name.c_str(), names.c_str());
                return std::nullopt;
            }
            // A tournament named twice enters once. Results are gathered by tournament name, so a
            // second entry would count every match of it double.
            if (std::none_of(entrants.begin(), entrants.end(),
                             [&](const Entrant& e) { return e.name == name; }))
                entrants.push_back({found->name, found->rules, found->prizes});
        }
        // Reached with no names only when there are no rules files either, so the whole lobby is a
        // fallback and is not mixed with them.
        if (options.tournaments.empty()) {
            for (const auto& tournament : lobby->data)
                entrants.push_back({tournament.name, tournament.rules, tournament.prizes});
        }
    }
    for (const std::filesystem::path& file : options.rulesFiles) {
        std::optional<platform::MatchRules> rules = platform::ReadMatchRulesFile(file, error);
        if (!rules) {
            std::fprintf(stderr, "tessaro: balance: %s\n", error.c_str());
            return std::nullopt;
        }
        // Named after the file, or after its path when that name is taken.
        std::string name = file.filename().string();
        // Results are told apart by this name, so x/rules.json and y/rules.json enter as
        // "rules.json" and "y/rules.json".
        if (std::any_of(entrants.begin(), entrants.end(),
                        [&](const Entrant& e) { return e.name == name; }))
            name = file.string();
        entrants.push_back({name, std::move(*rules), std::nullopt});
    }
    // The rules as the game will take them: what falls back is told once, here.
    for (const Entrant& entrant : entrants) {
        // A new capture for each entrant keeps its warnings apart from the others', so each can be
        // printed under the right name. The console itself shows only errors by now, as RunBalance
        // has set its level.
        const engine::LogCapture log;
        GameParam::InitWith(entrant.rules);
        // Puts the game's parameters back so that one entrant's rules do not carry over into the
        // next one's check.
        GameParam::RestoreInitialState();
        for (const engine::LogLine& line : log.Find(engine::LogLevel::Warning, "")) {
            std::fprintf(stderr, "tessaro: balance: %s: %s\n", entrant.name.c_str(),
                         line.message.c_str());
        }
    }
    return entrants;
}

}  // namespace

// Exit 2 covers more than bad usage: missing game data, an unknown tournament, an unreadable rules
// file and an output that cannot be written end the same way.
int RunBalance(int argc, char** argv) {
    std::string error;
    const std::optional<BalanceOptions> parsed = ParseBalanceOptions(argc, argv, error);
    if (!parsed) {
        if (error == "help") {
            std::fputs(BalanceUsage, stdout);
            return 0;
        }
        std::fprintf(stderr, "tessaro: %s (see tessaro balance --help)\n", error.c_str());
        return 2;
    }
    const BalanceOptions& options = *parsed;
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const std::optional<std::filesystem::path> gameData = replay::FindGameData();
    if (!gameData) return 2;
    const replay::GameDataFolders data{*gameData / "resources", *gameData / "packaged"};
    // Must come before anything is printed to stdout, which carries the worker's results. The
    // entrants are not needed here, since each job brings its own rules.
    if (options.worker) return BalanceWorkers::Serve(stdin, stdout, data);

    const std::optional<std::vector<Entrant>> chosen = Entrants(options, data);
    if (!chosen) return 2;
    const std::vector<Entrant>& entrants = *chosen;
    // Checked before the folder is made and the matches are played, and relied on further down,
    // where balances[0] and balances[1] are read without another check.
    if (options.compare && entrants.size() != 2) {
        std::fprintf(stderr,
                     "tessaro: balance: --compare wants two tournaments or rules files, not %zu "
                     "(see tessaro balance --help)\n",
                     entrants.size());
        return 2;
    }
    std::error_code folderError;
    std::filesystem::create_directories(options.out, folderError);
    if (folderError) {
        std::fprintf(stderr, "tessaro: balance: cannot use the folder %s: %s\n",
                     options.out.string().c_str(), folderError.message().c_str());
        return 2;
    }

    // Ordered by entrant, then bot down the chain, then seed. Both ways of playing return results
    // in this order, so results.jsonl keeps it too. Two tournaments, five bots and 100 matches
    // make 1000 jobs.
    std::vector<BalanceJob> jobs;
    const std::vector<std::string> chain = TournamentBalance::Chain(options.bots);
    for (const Entrant& entrant : entrants) {
        for (const std::string& bot : chain) {
            // Each bot gets the same seeds, which is what allows scores to be compared in pairs on
            // the same deal.
            for (int seed = 1; seed <= options.matches; ++seed) {
                jobs.push_back(
                    {entrant.name, entrant.rules, bot, static_cast<std::uint64_t>(seed)});
            }
        }
    }
    ProgressBar bar(jobs.size());
    const auto started = std::chrono::steady_clock::now();
    const auto progress = [&bar](std::size_t done) { bar.Show(done); };
    int failedWorkers = 0;
    // One job at a time needs no child process, and failedWorkers then stays 0. Otherwise the
    // workers are started from /proc/self/exe, the Linux link to the running program, so they run
    // the same build as this process.
    const std::vector<BalanceResult> results =
        options.jobs == 1
            ? BalanceWorkers::RunHere(jobs, data, progress)
            : BalanceWorkers::Run(jobs, options.jobs, "/proc/self/exe", progress, failedWorkers);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::filesystem::path resultsFile = options.out / "results.jsonl";
    if (!WriteResults(resultsFile, results)) {
        std::fprintf(stderr, "tessaro: balance: cannot write %s\n", resultsFile.string().c_str());
        return 2;
    }
    std::vector<TournamentBalance> balances;
    balances.reserve(entrants.size());
    const FieldMix mix = options.field.value_or(FieldMix::People(chain));
    for (const Entrant& entrant : entrants) {
        // Takes the results of all the entrants and picks out its own by name.
        balances.push_back(TournamentBalance::Of(entrant.name, entrant.rules, results));
        TournamentBalance& balance = balances.back();
        balance.prizes = entrant.prizes;
        // Comes after TournamentBalance::Of because the simulated fields draw from the matches it
        // has read. The mix is the one from --field, or else the skilled:S bots of this run alike.
        if (balance.prizes) balance.payouts = SimulatePayouts(balance, *balance.prizes, mix);
    }

    BalanceRun run;
    run.matches = options.matches;
    run.bots = chain;
    // No more processes are reported than there were jobs: --jobs 16 with 10 matches in all gives
    // 10. The inner max keeps the count at 1 or more even with no jobs.
    run.jobs = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(options.jobs),
                                                      std::max<std::size_t>(jobs.size(), 1)));
    run.seconds = seconds;
    // Stays empty when the two were not played by the same bots, in which case no verdict is
    // printed at the end.
    if (options.compare) run.comparison = CompareRules(balances[0], balances[1]);
    const std::filesystem::path reportFile = options.out / "report.html";
    std::string notice;
    if (!WriteBalanceReport(reportFile, run, balances, error, notice)) {
        std::fprintf(stderr, "tessaro: balance: cannot write %s: %s\n", reportFile.string().c_str(),
                     error.c_str());
        return 2;
    }
    const std::filesystem::path summaryFile = options.out / "summary.json";
    if (!WriteBalanceSummary(summaryFile, run, balances, error)) {
        std::fprintf(stderr, "tessaro: balance: %s\n", error.c_str());
        return 2;
    }
    // One flag in any tournament is enough to flag the run, while the tables of the others are
    // still printed.
    bool flagged = false;
    for (const TournamentBalance& balance : balances) {
        PrintBalanceTable(stdout, balance);
        flagged = flagged || !balance.flags.empty();
    }
    std::printf(
        "%zu matches in %.1f s over %zu processes\n  results: %s\n  report: %s\n  summary: %s\n",
        results.size(), seconds,
        std::min<std::size_t>(static_cast<std::size_t>(options.jobs),
                              std::max<std::size_t>(jobs.size(), 1)),
        resultsFile.string().c_str(), reportFile.string().c_str(), summaryFile.string().c_str());
    if (!notice.empty()) std::printf("  %s\n", notice.c_str());
    if (run.comparison) std::printf("compared: %s\n", run.comparison->verdict.c_str());
    if (failedWorkers > 0)
        std::printf("  %d worker processes ended badly (see above)\n", failedWorkers);
    // A worker that ended badly makes the exit 1 even with no flag, so a script does not take such
    // a run for a pass.
    return flagged || failedWorkers > 0 ? 1 : 0;
}

}  // namespace tessaro::balance
