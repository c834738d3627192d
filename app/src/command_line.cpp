/*
 * Turns the program's arguments into options to run with, or into a reason not to run.
 * ParseCommandLine builds a Parser for a single use; its loop takes one argument at a time, and
 * Option stores what it names, drawing a value from the same reader where one is needed. Refusals
 * gather in the reader, while a request for help or the version is kept as an outcome, and checks
 * between options wait until the loop is through. Answer then prints what belongs to an outcome
 * that does not run and gives the exit code.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "balance/bot.h"
#include "engine/core/option_reader.h"
#include "platform/match_rules_json.h"
#include "replay/replay_header.h"

namespace tessaro::app {

// Printed whole by Answer for --help. The list is written by hand, apart from the comparisons in
// Option, so a new option has to be added in both places.
const char* const Usage =
    "usage: tessaro [options]\n"
    "\n"
    "Plays Tessaro in a window, from start-up: the home screen, Play, the local\n"
    "tournament platform's lobby, the match, the summary and the platform's\n"
    "results. Tap or click to throw. With no display it says so, plays one match\n"
    "headless with the perfect bot, prints the summary and saves a screenshot.\n"
    "\n"
    "  --headless          run without a window (a bot plays: perfect unless --bot)\n"
    "  --bot NAME          a built-in player taps instead of you: perfect (throws\n"
    "                      only at the bare target), random, skilled:S (a person\n"
    "                      of skill S from 0 to 1: late and unsure at 0, close to\n"
    "                      perfect at 1), quitter (throws into stuck knives) or\n"
    "                      ender (ends each match at once)\n"
    "  --bot-seed N        seed of the random and skilled players' taps (default: 1)\n"
    "  --matches N         platform matches in a row: Play again after each but the\n"
    "                      last, then Exit (default: 1)\n"
    "  --tournament NAME   the lobby's tournament to play (default: the first)\n"
    "  --rules FILE        a JSON object of match rules, handed to the game for\n"
    "                      every match instead of the tournament's own\n"
    "  --shared-seed N     seed the platform's shared random generator with N for\n"
    "                      every match, so each deals the same levels\n"
    "  --no-platform       Play goes straight to a match with no platform match\n"
    "                      (a development switch)\n"
    "  --log FILE          write the match log there, one JSON object per line\n"
    "  --max-seconds S     stop after S seconds of game time (default: enough for\n"
    "                      every match to end by its rules, an hour each at most)\n"
    "  --data-dir DIR      stored settings, match history and event files\n"
    "                      (default: $XDG_DATA_HOME/tessaro, or ~/.local/share/tessaro)\n"
    "  --record DIR        also write every match's replay into DIR (the data\n"
    "                      folder keeps them all in replays/ anyway)\n"
    "  --server URL        a tournament service (tessaro serve) deals every match\n"
    "                      and verifies its replay, handed in as it ends\n"
    "  --replay FILE       watch a recorded match as it was played: Space pauses,\n"
    "                      1, 2 and 4 set the speed, R restarts, Escape ends; with\n"
    "                      --headless, --screenshot and --at save a frame of it\n"
    "  --window-at X,Y     with --replay: open its window with its top-left corner\n"
    "                      at X,Y on the desktop (whole numbers, may be negative)\n"
    "  --screenshot FILE   save one frame as PNG\n"
    "  --at SECONDS        when to save it, in game seconds (default: when the\n"
    "                      first match's summary shows)\n"
    "  --quiet             print errors only, not warnings (a rule out of range, a\n"
    "                      damaged file set aside, ...)\n"
    "  --version           the build and the simulation it runs (a replay verifies\n"
    "                      only on the same)\n"
    "  --help              this text\n"
    "\n"
    "       tessaro verify [--explain] FILE...\n"
    "\n"
    "Plays each replay again without a window and checks every checkpoint, the\n"
    "final score and its breakdown: one line a file, \"ok <score> <file>\",\n"
    "\"MISMATCH <file>: frame N, <what> differs\" (--explain adds the recorded and\n"
    "replayed values), \"unfinished <score> <file>: ...\" for a journal the game\n"
    "never closed, or \"error <file>: ...\". Exits 0 when all are ok, 2 when a\n"
    "file cannot be checked, else 1 on a mismatch, else 3 when one is unfinished.\n"
    "\n"
    "       tessaro serve [--data DIR] [--database URL] [--listen HOST:PORT] [--workers N]\n"
    "\n"
    "Runs the tournament service: players, signed deals, replays handed in and\n"
    "verified by N worker processes before they rank, and leaderboards, over\n"
    "HTTP (see docs/service.md). Stored in SQLite in DIR (default:\n"
    "tessaro-service), or in PostgreSQL at URL (postgresql://...).\n"
    "\n"
    "       tessaro verify-worker [--data DIR | --database URL]\n"
    "\n"
    "Verifies the service's queued replays, on this machine or another.\n";

namespace {

// Reads one option after another; the first refusal stops it.
class Parser {
public:
    Parser(int argc, char** argv) : read_(argc, argv, 1) {}

    // The loop ends when the reader has no more to give, or when --help or --version changes the
    // outcome, so arguments after either of those are not looked at. A refusal does not change
    // outcome_: the reader holds it, and it is asked for below.
    ParsedCommandLine Parse() {
        while (outcome_ == ParsedCommandLine::Outcome::Run) {
            const std::optional<std::string_view> arg = read_.Next();
            if (!arg) break;
            Option(*arg);
        }
        // Options may come in any order, so whether one has its partner can be told only after the
        // last: "--window-at 5,5 --replay FILE" is as good as the reverse. Help and version skip
        // the check, so "--window-at 5,5 --help" still shows the help.
        if (!read_.Refused() && outcome_ == ParsedCommandLine::Outcome::Run &&
            options_.replayWindowAt && !options_.replay) {
            read_.Refuse("--window-at places a replay's window: it goes with --replay FILE");
        }
        // Only a count above 1 conflicts, since a single match is what happens anyway:
        // "--no-platform --matches 1" passes, "--no-platform --matches 2" is refused.
        if (!read_.Refused() && outcome_ == ParsedCommandLine::Outcome::Run &&
            options_.withoutPlatform &&
            (options_.sharedSeed || options_.tournament || options_.matches > 1)) {
            read_.Refuse(
                "--no-platform plays without the platform: --shared-seed, --tournament and "
                "--matches need it");
        }
        // A refusal outranks the outcome, so "--matches 0 --help" ends as Refused and not as Help.
        // The options go along in both cases, but after a refusal they hold only what was stored
        // up to then.
        if (read_.Refused())
            return {ParsedCommandLine::Outcome::Refused, options_, read_.Refusal()};
        return {outcome_, options_, {}};
    }

private:
    // Takes the option's value as a path without looking at the disk, so a file that does not
    // exist shows only where the path is used. The result is empty when the reader has no value to
    // give.
    std::optional<std::filesystem::path> PathOf(std::string_view option) {
        const std::optional<std::string_view> text = read_.Value(option);
        if (!text) return std::nullopt;
        return std::filesystem::path(*text);
    }

    // "X,Y": two whole numbers, nothing else.
    static std::optional<WindowCorner> CornerOf(std::string_view text) {
        // Splits at the first comma only. "3,4,5" becomes "3" and "4,5", and the second part then
        // fails as a number, so extra commas need no check of their own.
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        const auto whole = [](std::string_view part) -> std::optional<int> {
            int value = 0;
            // from_chars accepts a leading minus but no plus sign and no blanks, and it stops
            // without complaint at the first character that does not fit. Comparing its end with
            // the end of the part is what refuses trailing text: "-20" gives -20, while "12px"
            // stops at the p and is refused. A number too large for an int comes back as an error.
            const auto [end, error] =
                std::from_chars(part.data(), part.data() + part.size(), value);
            if (part.empty() || error != std::errc() || end != part.data() + part.size())
                return std::nullopt;
            return value;
        };
        const std::optional<int> x = whole(text.substr(0, comma));
        const std::optional<int> y = whole(text.substr(comma + 1));
        if (!x || !y) return std::nullopt;
        return WindowCorner{*x, *y};
    }

    // Stores one option. Asking for a value moves the shared reader past it, so the loop's next
    // call to Next starts at the following option and never sees the value as an option itself.
    // Where a value is missing or cannot be read, the branches add no refusal of their own and
    // leave the message to the reader; their own refusals are for values that were read but do not
    // fit.
    void Option(std::string_view arg) {
        if (arg == "--help" || arg == "-h") {
            outcome_ = ParsedCommandLine::Outcome::Help;
        } else if (arg == "--version") {
            outcome_ = ParsedCommandLine::Outcome::Version;
        } else if (arg == "--headless") {
            options_.headless = true;
        } else if (arg == "--quiet") {
            options_.quiet = true;
        } else if (arg == "--bot") {
            const std::optional<std::string_view> name = read_.Value(arg);
            if (!name) return;
            options_.bot = std::string(*name);
            // A bot is made here only to test the name and is dropped at once. The seed of 1 does
            // not matter for that; the one to play with is kept apart in botSeed and may still
            // follow in a later --bot-seed.
            if (!balance::Bot::Make(*options_.bot, 1)) {
                read_.Refuse(
                    "--bot is perfect, random, quitter, ender or skilled:S (S from 0 to 1), not "
                    "\"" +
                    *options_.bot + "\"");
            }
        } else if (arg == "--matches") {
            const std::optional<int> matches = read_.NumberOf<int>(arg);
            if (!matches) return;
            options_.matches = *matches;
            // Zero and negative counts are refused here. The number is already stored by then,
            // which does no harm because a refused command line does not run.
            if (options_.matches < 1) read_.Refuse("--matches wants 1 or more");
        } else if (arg == "--tournament") {
            if (const auto name = read_.Value(arg)) options_.tournament = std::string(*name);
        } else if (arg == "--rules") {
            const std::optional<std::filesystem::path> file = PathOf(arg);
            if (!file) return;
            std::string error;
            // The rules are read during parsing, so a bad file stops the program before it starts
            // and not when a match begins. The reader's own error text becomes the refusal
            // unchanged.
            options_.rules = platform::ReadMatchRulesFile(*file, error);
            if (!options_.rules) read_.Refuse(error);
        } else if (arg == "--no-platform") {
            options_.withoutPlatform = true;
        } else if (arg == "--bot-seed") {
            // Assigned only when a number was read, so the default seed stays in place otherwise.
            if (const auto seed = read_.NumberOf<std::uint64_t>(arg)) options_.botSeed = *seed;
        } else if (arg == "--log") {
            options_.logFile = PathOf(arg);
        } else if (arg == "--data-dir") {
            options_.dataDir = PathOf(arg);
        } else if (arg == "--max-seconds") {
            options_.maxSeconds = read_.NumberOf<double>(arg);
            // Written as "not above zero" so that NaN, for which every ordered comparison is
            // false, is refused together with zero and negative numbers. A test for "zero or less"
            // would let it through.
            if (options_.maxSeconds && !(*options_.maxSeconds > 0.0))
                read_.Refuse("--max-seconds wants a positive number");
        } else if (arg == "--shared-seed") {
            options_.sharedSeed = read_.NumberOf<std::uint64_t>(arg);
        } else if (arg == "--record") {
            options_.recordDir = PathOf(arg);
        } else if (arg == "--server") {
            if (const auto url = read_.Value(arg)) {
                // rfind with position 0 can match only at the very start, which makes this a
                // prefix test that does not search the rest of the text. It minds upper and lower
                // case, and what follows the scheme is not examined here.
                if (url->rfind("http://", 0) != 0 && url->rfind("https://", 0) != 0) {
                    read_.Refuse("--server wants the service's address (http://HOST:PORT), not \"" +
                                 std::string(*url) + "\"");
                } else {
                    options_.server = std::string(*url);
                }
            }
        } else if (arg == "--replay") {
            options_.replay = PathOf(arg);
        } else if (arg == "--window-at") {
            const std::optional<std::string_view> text = read_.Value(arg);
            if (!text) return;
            // The corner is empty when the text does not parse, and the original text is kept so
            // that the refusal can quote it.
            options_.replayWindowAt = CornerOf(*text);
            if (!options_.replayWindowAt) {
                read_.Refuse(
                    "--window-at wants the window's top-left corner as X,Y in whole desktop "
                    "pixels (like 600,40), not \"" +
                    std::string(*text) + "\"");
            }
        } else if (arg == "--screenshot") {
            options_.screenshot = PathOf(arg);
        } else if (arg == "--at") {
            options_.screenshotAt = read_.NumberOf<double>(arg);
            if (options_.screenshotAt && *options_.screenshotAt < 0.0)
                read_.Refuse("--at wants seconds, zero or more");
        } else {
            // Bare words land here too, as this parser knows no positional arguments. Commands
            // such as verify are matched in main, and only as the first argument, so "tessaro
            // --quiet verify" is refused as an unknown option.
            read_.Refuse("unknown option \"" + std::string(arg) + "\"");
        }
    }

    engine::OptionReader read_;
    CommandLine options_;
    // Changed only by --help and --version. Refusals are kept in read_, and Parse joins the two
    // into one result.
    ParsedCommandLine::Outcome outcome_ = ParsedCommandLine::Outcome::Run;
};

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, char** argv) { return Parser(argc, argv).Parse(); }

// Help and version go to standard output with exit code 0, a refusal to standard error with 2, so
// piped output stays free of error text. Run prints nothing; main calls this only for the other
// outcomes.
int Answer(const ParsedCommandLine& parsed) {
    switch (parsed.outcome) {
        case ParsedCommandLine::Outcome::Help: std::fputs(Usage, stdout); return 0;
        case ParsedCommandLine::Outcome::Version:
            std::printf("tessaro %s\nsimulation %s\n", replay::BuildId().c_str(),
                        replay::SimulationId().c_str());
            return 0;
        case ParsedCommandLine::Outcome::Refused:
            std::fprintf(stderr, "tessaro: %s (see --help)\n", parsed.refusal.c_str());
            return 2;
        case ParsedCommandLine::Outcome::Run: break;
    }
    return 0;
}

}  // namespace tessaro::app
