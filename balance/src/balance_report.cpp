/*
 * Turns the balances worked out for each tournament into one HTML page with its pictures embedded,
 * and into a plain table for the console. For each tournament the page's tables are written first;
 * then small functions build gnuplot scripts, Draw runs them, and the resulting SVG goes into the
 * page as base64. An empty script means there is nothing to plot and an empty optional means the
 * picture failed; neither stops the report. Bots are addressed by their place in balance.bots,
 * most skilled first, so colours, tics and the win matrix depend on that order. Text is kept raw
 * until it is written, then escaped for HTML or quoted for gnuplot.
 */
#include "balance/balance_report.h"

#include "balance/recommendation.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "engine/core/number_format.h"

// POSIX leaves this declaration to the program. Draw passes it on so that gnuplot inherits this
// process's environment.
extern char** environ;

namespace tessaro::balance {
namespace {

// Okabe and Ito's colours, told apart by every kind of colour vision.
constexpr const char* BotColours[] = {"#0072B2", "#009E73", "#E69F00", "#CC79A7",
                                      "#D55E00", "#56B4E9", "#F0E442", "#000000"};

// Wraps round when there are more bots than colours: with eight colours, place 8 gets the colour
// of place 0.
const char* BotColour(std::size_t place) { return BotColours[place % std::size(BotColours)]; }

// How a match can end and the colour of its share in the bars. The reason must equal the key in
// BotBalance::endings letter for letter, and the order of the table below is the order of the
// stacked bars and of EndingsText.
struct Ending {
    const char* reason;
    const char* colour;
};
constexpr Ending Endings[] = {{"Out of Time", "#0072B2"},
                              {"Out of Knives", "#E69F00"},
                              {"Out of Lives", "#D55E00"},
                              {"End game", "#999999"},
                              {BalanceResult::NeverEnded, "#000000"},
                              {BalanceResult::Crashed, "#CC79A7"}};

// Works in one pass, so the ampersand of an entity just written is not escaped again. Single
// quotes pass unchanged, so an attribute holding the result must stand in double quotes.
std::string Html(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// A text inside gnuplot's single quotes.
std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    // Inside single quotes gnuplot reads two quotes as one, so it's becomes 'it''s'. Backslashes
    // need no care there.
    for (const char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

// Each three bytes become four digits of six bits, and a short last group is filled up with equals
// signs. The two bytes "Ma" give the group 0x4D6100, whose digits 19, 22 and 4 make "TWE=".
std::string Base64(std::string_view bytes) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // The cast to an unsigned byte comes before the shift: where char is signed, a byte above
        // 127 would otherwise extend its sign over the other bits of the group.
        std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
        if (left > 1) group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        if (left > 2) group |= static_cast<std::uint8_t>(bytes[i + 2]);
        text += Digits[(group >> 18) & 63];
        text += Digits[(group >> 12) & 63];
        text += left > 1 ? Digits[(group >> 6) & 63] : '=';
        text += left > 2 ? Digits[group & 63] : '=';
    }
    return text;
}

// Makes a name fit for a file name and a page anchor: letters are lowered, and a run of other
// characters becomes one dash, with none at either end. "Quick Match #2" gives "quick-match-2",
// and a name with no ASCII letter or digit gives "rules".
std::string Slug(std::string_view name) {
    std::string slug;
    for (const char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (keep)
            slug += c;
        else if (c >= 'A' && c <= 'Z')
            slug += static_cast<char>(c - 'A' + 'a');
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug.empty() ? "rules" : slug;
}

// Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::string Whole(double value) {
    return engine::FormatN0(static_cast<std::int64_t>(std::llround(value)));
}

// snprintf stops at the buffer's size, so the text has at most 31 characters.
std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Every picture has the same size, face and frame.
std::string PictureHead(int width, int height) {
    // With noenhanced, gnuplot prints underscores and carets in bot names as they are instead of
    // reading them as markup. Border 3 draws just the bottom and left sides.
    return "set terminal svg size " + std::to_string(width) + "," + std::to_string(height) +
           " font 'Sans,12' background '#ffffff'\n"
           "set termoption noenhanced\n"
           "set border 3 lc '#555555'\nset tics nomirror\nset grid ytics lc '#dddddd'\n";
}

// Puts the names at successive whole numbers: "a" and "b" from 1 give set xtics ('a' 1, 'b' 2).
// The callers plot bot i at i + 1, so they pass 1.
std::string XTics(const std::vector<std::string>& names, int first) {
    std::string tics = "set xtics (";
    for (std::size_t i = 0; i < names.size(); ++i) {
        tics +=
            (i ? ", " : "") + Quoted(names[i]) + " " + std::to_string(first + static_cast<int>(i));
    }
    return tics + ")\n";
}

// Gives each bot that has scores a data block of its own, drawn twice: as a box and as a cloud of
// dots. The blocks must come before the plot command that names them, so the plots are gathered
// apart and added last. With no scores at all the script is empty and nothing is drawn.
std::string ScoresPicture(const TournamentBalance& balance) {
    std::string script = PictureHead(720, 380);
    std::vector<std::string> names;
    for (const BotBalance& bot : balance.bots) names.push_back(bot.bot);
    script += XTics(names, 1);
    // The bot count is joined to the text ".6", so three bots give the range 0.4 to 3.6, a margin
    // of 0.6 on both sides.
    script += "set xrange [0.4:" + std::to_string(names.size()) +
              ".6]\nset ylabel 'final score'\n"
              "set style boxplot nooutliers\nset boxwidth 0.5\nset style fill solid 0.2 border\n";
    std::string plots;
    for (std::size_t i = 0; i < balance.bots.size(); ++i) {
        const BotBalance& bot = balance.bots[i];
        // The bot keeps its name and place on the axis, as both come from its index and not from
        // the number of plots so far.
        if (bot.scores.empty()) continue;
        const std::string block = "$bot" + std::to_string(i);
        script += block + " << EOD\n";
        for (const std::int64_t score : bot.scores) script += std::to_string(score) + "\n";
        script += "EOD\n";
        const std::string x = std::to_string(i + 1);
        const std::string colour = Quoted(BotColour(i));
        if (!plots.empty()) plots += ", ";
        plots += block;
        plots += " using (" + x + "):1 with boxplot lc rgb ";
        plots += colour;
        plots += " notitle, ";
        plots += block;
        // Spreads the dots by at most 0.18 to either side of the bot's place, inside the box of
        // width 0.5, so that equal scores do not hide each other. The shift affects only the
        // drawing, not the values.
        plots += " using (" + x + " + 0.36 * (rand(0) - 0.5)):1 with points pt 7 ps 0.3 lc rgb ";
        plots += colour;
        plots += " notitle";
    }
    return plots.empty() ? std::string() : script + "plot " + plots + "\n";
}

// Draws one line through the bots' means with error bars; each data row holds the place, the mean
// and the two ends of the interval. Bots without scores are left out of the data, which also keeps
// the division below from having a zero divisor.
std::string SkillPicture(const TournamentBalance& balance) {
    std::string script = PictureHead(720, 340);
    std::vector<std::string> names;
    std::string data = "$means << EOD\n";
    for (std::size_t i = 0; i < balance.bots.size(); ++i) {
        const BotBalance& bot = balance.bots[i];
        names.push_back(bot.bot);
        if (bot.scores.empty()) continue;
        // A 95% interval of the mean.
        const double half =
            1.96 * bot.deviation / std::sqrt(static_cast<double>(bot.scores.size()));
        data += std::to_string(i + 1) + " " + Fixed(bot.mean, 1) + " " + Fixed(bot.mean - half, 1) +
                " " + Fixed(bot.mean + half, 1) + "\n";
    }
    script += data + "EOD\n" + XTics(names, 1);
    script +=
        "set xrange [0.6:" + std::to_string(names.size()) +
        ".4]\nset yrange [0:*]\n"
        "set xlabel 'more skill  <-  chain of bots  ->  less skill'\n"
        "set ylabel 'mean final score'\n"
        "plot $means using 1:2:3:4 with yerrorlines lw 2 pt 7 ps 1.2 lc rgb '#0072B2' notitle\n";
    return script;
}

// Works in two passes: the first finds which endings occurred for at least one bot, the second
// writes a row per bot with a column for each of them. Endings that nobody met thus take no place
// in the key.
std::string EndingsPicture(const TournamentBalance& balance) {
    std::string script = PictureHead(720, 340);
    std::vector<const Ending*> shown;
    for (const Ending& ending : Endings) {
        for (const BotBalance& bot : balance.bots) {
            if (bot.endings.contains(ending.reason)) {
                shown.push_back(&ending);
                break;
            }
        }
    }
    if (shown.empty()) return {};
    std::string data = "$endings << EOD\n";
    for (const BotBalance& bot : balance.bots) {
        // Counts reasons missing from Endings too, so the shares are of all the bot's matches, and
        // a bar stays below 100 when such a reason occurs.
        int total = 0;
        for (const auto& [reason, count] : bot.endings) total += count;
        data += "\"" + bot.bot + "\"";
        for (const Ending* ending : shown) {
            const auto found = bot.endings.find(ending->reason);
            const int count = found == bot.endings.end() ? 0 : found->second;
            // Multiplying by 100.0 first keeps the division out of whole numbers: 3 of 8 gives
            // 37.50. A bot without matches gets 0 instead of a division by zero.
            data += " " + Fixed(total ? 100.0 * count / total : 0.0, 2);
        }
        data += "\n";
    }
    script += data + "EOD\n";
    script +=
        "set style data histograms\nset style histogram rowstacked\nset style fill solid 0.85 "
        "border -1\n"
        "set boxwidth 0.6\nset yrange [0:100]\nset ylabel 'matches (%)'\n"
        "set key outside right top vertical\n";
    std::string plots;
    // Column 1 holds the bot's name, so ending i is in column i + 2. The first item names the data
    // and takes the tic labels from column 1; the later ones use '' to read the same data again.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        plots += (i ? ", '' using " : "$endings using ") + std::to_string(i + 2) +
                 (i ? "" : ":xtic(1)") + " title " + Quoted(shown[i]->reason) + " lc rgb " +
                 Quoted(shown[i]->colour);
    }
    return script + "plot " + plots + "\n";
}

std::string VariancePicture(const TournamentBalance& balance) {
    if (balance.seeds.empty()) return {};
    std::string script = PictureHead(480, 300);
    // Each row holds a place, a label, a share in percent and a colour as a number, which "lc rgb
    // variable" reads from the fourth column. A share of 0.25 is written as 25.00.
    script += "$shares << EOD\n0 \"the bot\" " + Fixed(balance.botShare * 100.0, 2) +
              " 0x0072B2\n" + "1 \"the seed\" " + Fixed(balance.seedShare * 100.0, 2) +
              " 0xE69F00\n" + "2 \"the rest\" " + Fixed(balance.restShare * 100.0, 2) +
              " 0x999999\nEOD\n";
    // The range goes up to 110 because each label stands 5 above its bar: a share of 100 has its
    // label at 105.
    script +=
        "set style fill solid 0.85 border -1\nset boxwidth 0.6\nset yrange [0:110]\nset xrange "
        "[-0.6:2.6]\n"
        "set ylabel 'share of the score variance (%)'\n"
        "plot $shares using 1:3:4:xtic(2) with boxes lc rgb variable notitle, "
        "'' using 1:($3 + 5):(sprintf('%.0f%%', $3)) with labels notitle\n";
    return script;
}

// Draws the win matrix as coloured cells, the stronger bot on the row and the weaker on the
// column. It needs at least two bots and one row of wins for each bot; otherwise it returns an
// empty script.
std::string WinsPicture(const TournamentBalance& balance) {
    const std::size_t n = balance.bots.size();
    if (n < 2 || balance.wins.size() != n) return {};
    std::string script = PictureHead(640, 120 + 56 * static_cast<int>(n - 1));
    std::string cells = "$cells << EOD\n";
    // Walks the pairs above the diagonal, where i is the more skilled. Three bots give the cells
    // (0,1), (0,2) and (1,2), so the last bot has no row and the first no column. Writing i + 1 <
    // n avoids subtracting from an unsigned count.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            // The mark depends on the upsets and not on one minus the wins. A pair exactly at the
            // limit is not marked.
            const bool over = balance.upsets[i][j] > TournamentBalance::UpsetLimit;
            cells += std::to_string(j) + " " + std::to_string(i) + " " +
                     Fixed(balance.wins[i][j], 4) + " \"" + Percent(balance.wins[i][j]) +
                     (over ? " !" : "") + "\"\n";
        }
    }
    script += cells + "EOD\n";
    std::string xtics = "set x2tics (";
    std::string ytics = "set ytics (";
    for (std::size_t j = 1; j < n; ++j)
        xtics += (j > 1 ? ", " : "") + Quoted(balance.bots[j].bot) + " " + std::to_string(j);
    for (std::size_t i = 0; i + 1 < n; ++i)
        ytics += (i ? ", " : "") + Quoted(balance.bots[i].bot) + " " + std::to_string(i);
    script += xtics + ")\n" + ytics + ")\n";
    // The y range runs from high to low, which puts row 0, the most skilled, at the top. Boxes
    // reach 0.48 from their centre, leaving a thin gap between neighbours, and the colour range is
    // fixed at 0 to 1 so that white means an even pair in every tournament.
    script +=
        "set x2range [0.5:" + std::to_string(n) + ".5]\nset yrange [" + std::to_string(n - 1) +
        ".5:-0.5]\nunset grid\nset border 0\nset tics scale 0\nunset xtics\nset x2label 'beats'\n"
        "set ylabel 'the more skilled'\nset cbrange [0:1]\nunset colorbox\n"
        "set palette defined (0 '#D55E00', 0.5 '#FFFFFF', 1 '#0072B2')\n"
        "plot $cells using 1:2:(0.48):(0.48):3 axes x2y1 with boxxyerror fc palette fs solid 1 "
        "noborder notitle, "
        "'' using 1:2:4 axes x2y1 with labels font 'Sans,13' notitle\n";
    return script;
}

// Runs gnuplot on the script; the picture's SVG, or nothing when gnuplot cannot draw it.
std::optional<std::string> Draw(const std::string& script, const std::filesystem::path& svg) {
    const std::filesystem::path scriptFile = svg.string() + ".gp";
    {
        // The inner scope closes the file, so the script is on hand in full before gnuplot opens
        // it.
        std::ofstream out(scriptFile, std::ios::trunc);
        out << script;
        if (!out) return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The script sets no output file, so gnuplot writes the picture to its standard output, which
    // is opened here as the SVG. Its messages are dropped.
    posix_spawn_file_actions_addopen(&actions, 1, svg.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv takes pointers to writable characters, so both texts are held in strings that live
    // until after the spawn.
    std::string name = "gnuplot";
    std::string path = scriptFile.string();
    char* argv[] = {name.data(), path.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned == 0) {
        // A signal can break off the wait. Trying again reaps the child and fills in its status
        // before that is read below.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    std::error_code ignored;
    std::filesystem::remove(scriptFile, ignored);
    // The spawn's result is tested first because status is still 0 when nothing ran, which would
    // read as success. On failure the SVG goes too, so no half-written picture is left in the
    // folder.
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::filesystem::remove(svg, ignored);
        return std::nullopt;
    }
    std::ifstream in(svg, std::ios::binary);
    std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An exit code of 0 does not prove that a picture was drawn, so the output must contain an SVG
    // element.
    if (picture.find("<svg") == std::string::npos) return std::nullopt;
    return picture;
}

constexpr const char* Style = R"(
body { font: 15px/1.45 system-ui, sans-serif; color: #222; max-width: 960px; margin: 2em auto; padding: 0 1em; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { border-top: 2px solid #ddd; padding-top: 0.8em; margin-top: 2em; }
table { border-collapse: collapse; margin: 0.8em 0; }
th, td { padding: 0.25em 0.7em; border-bottom: 1px solid #e3e3e3; text-align: right; }
th:first-child, td:first-child, th:last-child, td:last-child { text-align: left; }
th { background: #f4f4f4; }
.flags { background: #fff1ec; border-left: 4px solid #D55E00; padding: 0.5em 1em; }
.flags li { margin: 0.2em 0; }
.ok { background: #ecf6f1; border-left: 4px solid #009E73; padding: 0.5em 1em; }
figure { margin: 1.2em 0; }
figure img { max-width: 100%; height: auto; border: 1px solid #eee; }
figcaption { color: #555; font-size: 0.92em; max-width: 720px; }
code { background: #f4f4f4; padding: 0 0.25em; }
)";

// The alternative text is escaped here but the caption is written as it stands, because captions
// carry markup; a caller putting outside text into one must escape it first. Without a picture the
// caption is left out as well.
void WriteFigure(std::ostream& page, const std::optional<std::string>& svg, const std::string& alt,
                 const std::string& caption) {
    if (!svg) return;
    page << "<figure><img alt=\"" << Html(alt) << "\" src=\"data:image/svg+xml;base64,"
         << Base64(*svg) << "\"><figcaption>" << caption << "</figcaption></figure>\n";
}

// Lists the endings that occurred in the order of the Endings table, such as "Out of Time 40, Out
// of Lives 10". The text is not escaped, since the console prints it too; the page passes it
// through Html.
std::string EndingsText(const BotBalance& bot) {
    std::string text;
    for (const Ending& ending : Endings) {
        const auto found = bot.endings.find(ending.reason);
        if (found == bot.endings.end()) continue;
        text += (text.empty() ? "" : ", ") + std::string(ending.reason) + " " +
                std::to_string(found->second);
    }
    return text;
}

// "62% (52–71%)".
std::string ShareText(const Estimate& e) {
    return Percent(e.value) + " (" + Fixed(e.low * 100.0, 0) + "\u2013" + Percent(e.high) + ")";
}

// Each pair on the same deal and on different deals, with 95 % intervals.
void WritePairs(std::ostream& page, const TournamentBalance& balance) {
    if (balance.pairs.empty()) return;
    page << "<table><tr><th>more skilled</th><th>less skilled</th><th>wins, same deal</th>"
            "<th>wins, different deals</th><th>score difference, same deal</th></tr>\n";
    // better and worse are indices into balance.bots, so the bots must not be reordered after the
    // pairs are worked out.
    for (const PairBalance& p : balance.pairs) {
        page << "<tr><td>" << Html(balance.bots[p.better].bot) << "</td><td>"
             << Html(balance.bots[p.worse].bot) << "</td><td>" << ShareText(p.sameDeal)
             << "</td><td>" << ShareText(p.otherDeals) << "</td><td>" << Whole(p.difference.value)
             << " (" << Whole(p.difference.low) << " to " << Whole(p.difference.high)
             << ")</td></tr>\n";
    }
    page << "</table>\n<p>Each pair of bots of different skill: the share of "
            "seeds on which the more skilled scores more on the same deal, and the share of "
            "pairs of different seeds on which its match beats the other's (the lobby deals "
            "each match its own), each with its 95% interval (Wilson's); and the mean of the "
            "two scores' difference on the same deal, with its 95% t interval.</p>\n";
}

// "+45%", "-12%".
std::string ReturnText(double share) {
    // The sign is written by hand, a true minus for losses, so fabs keeps printf from adding a
    // hyphen of its own. Zero is shown as "+0%".
    return (share >= 0.0 ? "+" : "\u2212") + Fixed(std::fabs(share) * 100.0, 0) + "%";
}

// Fields drawn from the mix and paid by the prize table.
void WritePayouts(std::ostream& page, const TournamentBalance& balance) {
    // Without a prize table the whole part is left out. With prizes but no payouts the field is
    // still described, followed by a note in place of the table.
    if (!balance.prizes) return;
    std::string places;
    for (std::size_t i = 0; i < balance.prizes->paid.size(); ++i)
        places += (i ? ", " : "") + Fixed(balance.prizes->paid[i], 2) + "\u00d7";
    page << "<h3>Payouts</h3>\n<p>Fields of " << balance.prizes->field
         << " players, the places from the first paid " << Html(places)
         << " the entry. Each entrant plays a deal of its own (one of its bot's matches, drawn "
            "at random); fields are drawn from the mix below, 20,000 of them.</p>\n";
    if (balance.payouts.empty()) {
        page << "<p>No bot of the field played here (<code>--field</code> names them).</p>\n";
        return;
    }
    page << "<table><tr><th>bot</th><th>share of the field</th><th>paid</th>"
            "<th>expected return on the entry</th></tr>\n";
    for (const BotPayout& p : balance.payouts) {
        page << "<tr><td>" << Html(p.bot) << "</td><td>" << Percent(p.share) << "</td><td>"
             << ShareText(p.paid) << "</td><td>" << ReturnText(p.expectedReturn) << "</td></tr>\n";
    }
    page << "</table>\n<p>The intervals are the simulation's; the seeds played bound how far "
            "the figures can be trusted more than they do.</p>\n";
}

// Writes one tournament's part of the page, from flags and rules to tables and figures. drew and
// triedToDraw are shared by all sections and are only ever set to true here, so the caller must
// start them at false.
void WriteSection(std::ostream& page, const TournamentBalance& balance,
                  const std::filesystem::path& pictures, bool& drew, bool& triedToDraw) {
    // Serves both as the heading's anchor, which the summary table links to by calling Slug on the
    // same name, and as the start of the picture files' names.
    const std::string slug = Slug(balance.tournament);
    page << "<h2 id=\"" << slug << "\">" << Html(balance.tournament) << "</h2>\n";
    if (balance.flags.empty()) {
        page << "<p class=\"ok\">No flag: the mean score falls down the chain, no weaker bot wins "
                "more than "
             << Percent(TournamentBalance::UpsetLimit)
             << " of the seeds against a stronger one, quitting does not pay, "
             << "scores stay within 32 bits and matches last.</p>\n";
    } else {
        page << "<ul class=\"flags\">\n";
        for (const BalanceFlag& flag : balance.flags) {
            page << "<li><b>" << Html(flag.name) << "</b>: " << Html(flag.detail) << "</li>\n";
        }
        page << "</ul>\n";
    }
    page << "<p>Rules: ";
    if (balance.rules.empty()) page << "the defaults";
    for (std::size_t i = 0; i < balance.rules.size(); ++i) {
        page << (i ? ", " : "") << "<code>" << Html(balance.rules[i].first) << "</code> "
             << Html(balance.rules[i].second.Text());
    }
    page << ". " << balance.seeds.size()
         << " seeds played to an end by every bot. Scores the rules allow: "
         << Whole(balance.lowestScore) << " to " << Whole(balance.highestScore) << ".</p>\n";
    page << "<table><tr><th>bot</th><th>mean</th><th>median</th><th>deviation</th><th>lowest</"
            "th><th>highest</th>"
            "<th>median match</th><th>how matches ended</th></tr>\n";
    for (const BotBalance& bot : balance.bots) {
        page << "<tr><td>" << Html(bot.bot) << "</td><td>" << Whole(bot.mean) << "</td><td>"
             << Whole(bot.median) << "</td><td>" << Whole(bot.deviation) << "</td><td>"
             << engine::FormatN0(bot.lowest) << "</td><td>" << engine::FormatN0(bot.highest)
             << "</td><td>" << Fixed(bot.medianSeconds, 1) << " s</td><td>"
             << Html(EndingsText(bot)) << "</td></tr>\n";
    }
    page << "</table>\n";
    WritePairs(page, balance);
    WritePayouts(page, balance);

    const auto draw = [&](const std::string& kind,
                          const std::string& script) -> std::optional<std::string> {
        // Returns before triedToDraw is set, so a tournament with nothing to plot is not taken for
        // a gnuplot that cannot run.
        if (script.empty()) return std::nullopt;
        triedToDraw = true;
        std::optional<std::string> svg = Draw(script, pictures / (slug + "-" + kind + ".svg"));
        // Keeps an earlier success: one picture drawn in any section is enough to show that
        // gnuplot works.
        drew = drew || svg.has_value();
        return svg;
    };
    WriteFigure(page, draw("scores", ScoresPicture(balance)), "Score distribution per bot",
                "<b>Scores.</b> Every match's final score, a dot a seed, with its box from the "
                "first to the third "
                "quartile and the median across it; the whiskers reach the farthest score within "
                "1.5 box lengths.");
    WriteFigure(page, draw("skill", SkillPicture(balance)), "Mean score against skill",
                "<b>Mean score against skill.</b> The mean final score of each bot, most skilled "
                "first, with a 95% "
                "interval of the mean. The line must fall from left to right.");
    WriteFigure(page, draw("endings", EndingsPicture(balance)), "How matches end",
                "<b>How matches end.</b> The share of each bot's matches that ran out of time, of "
                "knives or of lives.");
    WriteFigure(page, draw("variance", VariancePicture(balance)),
                "Variance due to the bot and to the seed",
                "<b>What decides a score.</b> The score's variance split between the bot (skill), "
                "the seed (the "
                "levels dealt) and the rest (the two together, and each bot's own draws). A skill "
                "game wants the "
                "bot's share large.");
    // The caption takes its limit from the same constant that WinsPicture marks cells by, so the
    // two stay in step when it changes.
    WriteFigure(page, draw("wins", WinsPicture(balance)), "How often the more skilled bot wins",
                "<b>The more skilled wins.</b> For each pair, the share of seeds on which the "
                "row's bot scored more "
                "than the column's on the same deal. A cell marked ! is a pair whose weaker bot "
                "won more than " +
                    Percent(TournamentBalance::UpsetLimit) + " of the seeds.");
}

}  // namespace

// Returns false with error set when the folder or the page cannot be written. Missing pictures are
// no failure: they set notice, which is otherwise left as the caller passed it. The page is built
// in memory and reaches the disk at the end.
bool WriteBalanceReport(const std::filesystem::path& file, const BalanceRun& run,
                        const std::vector<TournamentBalance>& balances, std::string& error,
                        std::string& notice) {
    // The folder stands beside the report; for a bare file name that is the current directory. One
    // that already exists is not an error.
    const std::filesystem::path pictures = file.parent_path() / "pictures";
    std::error_code folderError;
    std::filesystem::create_directories(pictures, folderError);
    if (folderError) {
        error = folderError.message();
        return false;
    }
    std::ostringstream page;
    // Adds up the endings instead of multiplying bots by seeds, so a match counts however it
    // ended, even on a seed that some other bot did not finish.
    std::size_t total = 0;
    for (const TournamentBalance& balance : balances) {
        for (const BotBalance& bot : balance.bots) {
            for (const auto& [reason, count] : bot.endings)
                total += static_cast<std::size_t>(count);
        }
    }
    page << "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<title>Tessaro balance report</title>\n<style>"
         << Style << "</style>\n</head>\n<body>\n<h1>Tessaro balance report</h1>\n";
    std::string bots;
    for (std::size_t i = 0; i < run.bots.size(); ++i) bots += (i ? ", " : "") + run.bots[i];
    page << "<p>" << total << " matches: each bot (" << Html(bots)
         << ") played the shared seeds 1 to " << run.matches << " of every tournament, over "
         << run.jobs << " processes in " << Fixed(run.seconds, 1) << " s.</p>\n";
    if (run.comparison) {
        const RulesComparison& c = *run.comparison;
        page << "<p class=\"ok\"><b>Compared:</b> " << Html(c.verdict) << ".</p>\n"
             << "<table><tr><th></th><th>" << Html(c.first) << "</th><th>" << Html(c.second)
             << "</th></tr>\n<tr><td>the better neighbour wins, different deals</td><td>"
             << Percent(c.firstReward.neighbourWins) << "</td><td>"
             << Percent(c.secondReward.neighbourWins)
             << "</td></tr>\n<tr><td>the score's variance due to the player</td><td>"
             << Percent(c.firstReward.botShare) << "</td><td>" << Percent(c.secondReward.botShare)
             << "</td></tr>\n</table>\n";
    }
    page
        << "<table><tr><th>tournament</th><th>recommendation</th><th>why</th><th>flags</th></tr>\n";
    for (const TournamentBalance& balance : balances) {
        std::string names;
        for (const BalanceFlag& flag : balance.flags) {
            // A name already listed is skipped, so a flag raised several times shows once in the
            // summary; the details follow in the tournament's own section.
            if (names.find(flag.name) == std::string::npos)
                names += (names.empty() ? "" : ", ") + flag.name;
        }
        const Recommendation advice = Recommendation::For(balance);
        std::string why;
        for (const std::string& reason : advice.reasons) why += (why.empty() ? "" : "; ") + reason;
        page << "<tr><td><a href=\"#" << Slug(balance.tournament) << "\">"
             << Html(balance.tournament) << "</a></td><td><b>" << Html(advice.Words())
             << "</b></td><td>" << Html(why) << "</td><td>"
             << (names.empty() ? "none" : Html(names)) << "</td></tr>\n";
    }
    page << "</table>\n<p>Safe for cash: no flag, the better of every two neighbouring bots "
            "wins most different deals even at the low end of its interval, and, where the "
            "tournament pays prizes, each more skilled player of the field expects more back. "
            "Points only: no flag, but chance may decide. Not yet: a flag stands.</p>\n";
    bool drew = false;
    bool triedToDraw = false;
    // Sections go to a stream of their own because only after the last one is it known whether any
    // picture was drawn, and the notice about that belongs above them.
    std::ostringstream sections;
    for (const TournamentBalance& balance : balances)
        WriteSection(sections, balance, pictures, drew, triedToDraw);
    // Both conditions are needed: a single success silences the notice, and so does a run in which
    // there was nothing to draw.
    if (triedToDraw && !drew) {
        notice = "no pictures: gnuplot (Debian: gnuplot-nox) could not be run";
        page << "<p class=\"flags\">This page has no pictures: gnuplot (Debian's gnuplot-nox) "
                "could not be run "
                "when it was written.</p>\n";
    }
    page << sections.str();
    // The raw text is broken off where a limit is printed, so those figures follow the constants.
    // The others, such as the third of the deals or the half minute, are plain words and must be
    // edited by hand when the rule they describe changes.
    page << R"(<h2 id="how">How to read this page</h2>
<p>Every bot plays the same deals: the platform's shared random generator is seeded with 1, 2, ... N, as
<code>tessaro --shared-seed N</code> would deal them, and the bots that draw (random, skilled) draw from the same
seed. The bots form a chain from most to least skilled: <code>perfect</code> (throws only at the bare target)
and <code>skilled:1</code> together, <code>skilled:S</code> down to S = 0 (a person who sees a gap and throws a reaction time late, give or take
a timing error, both growing as S falls), <code>random</code> (taps at random) and <code>quitter</code> (throws into
stuck knives to lose its lives). Rules that reward skill make the score fall down that chain.</p>
<p>A tournament is flagged when:</p>
<ul>
<li><b>skill not rewarded</b>: a bot's mean score is not above the next bot's down the chain;</li>
<li><b>upsets</b>: a less skilled bot scores more than a more skilled one on more than )"
         << Percent(TournamentBalance::UpsetLimit)
         << R"( of the seeds, more than a third of the deals going
to the weaker player;</li>
<li><b>quitting pays</b>: the quitter's or the ender's mean is not below every other bot's, so losing on purpose
or ending at once beats playing; or the ender (who ends every match at once) beats a beginner
(<code>)" << TournamentBalance::Beginner
         << R"(</code>) on more than )" << Percent(TournamentBalance::EndingLimit)
         << R"( of the seeds;</li>
<li><b>score overflow</b>: the rules allow a score past a signed 32-bit number (at most one throw every 0.05 s,
the time the next knife takes to come up, each a hit with a bonus and double damage that also breaks a target, and
every second and life left paid);</li>
<li><b>never ends</b>: a match still playing half a minute after its time;</li>
<li><b>too short</b>: the most skilled bot's median match lasts under a fifth of the time: played well, a match
should use its clock;</li>
<li><b>crashed</b>: a match ended the process that played it.</li>
</ul>
<p>The command exits with 1 when any tournament has a flag, so that a rules change that breaks one fails its check.</p>
</body>
</html>
)";
    // The page is written beside its target and then renamed over it. Being in the same folder,
    // both are normally on one file system, so a reader finds the old page or the new one and not
    // a half-written one.
    const std::filesystem::path partial = file.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::trunc | std::ios::binary);
        out << page.str();
        // Pushes buffered text out now, so that a full disk shows in the stream's state before the
        // check below and the old report is not replaced.
        out.flush();
        if (!out) {
            error = "the disk refused it";
            return false;
        }
    }
    // The error code is used again; a successful rename clears it.
    std::filesystem::rename(partial, file, folderError);
    if (folderError) {
        error = folderError.message();
        return false;
    }
    return true;
}

// Prints the short form of a section for the console, from the same balance and with the same
// helpers as the page, so the figures agree. Texts are printed raw, without HTML escapes.
void PrintBalanceTable(std::FILE* out, const TournamentBalance& balance) {
    std::fprintf(out, "%s: %zu seeds, %d s\n", balance.tournament.c_str(), balance.seeds.size(),
                 balance.duration);
    std::fprintf(out, "  %-13s %10s %10s %10s %9s  %s\n", "bot", "mean", "median", "deviation",
                 "median s", "how matches ended");
    for (const BotBalance& bot : balance.bots) {
        std::fprintf(out, "  %-13s %10s %10s %10s %9.1f  %s\n", bot.bot.c_str(),
                     Whole(bot.mean).c_str(), Whole(bot.median).c_str(),
                     Whole(bot.deviation).c_str(), bot.medianSeconds, EndingsText(bot).c_str());
    }
    std::string wins;
    // Prints neighbours in the chain only, not each pair: three bots give the first over the
    // second and the second over the third. An empty matrix gives no line, since 0 + 1 < 0 is
    // false.
    for (std::size_t i = 0; i + 1 < balance.wins.size(); ++i) {
        wins += (i ? ", " : "") + balance.bots[i].bot + " over " + balance.bots[i + 1].bot + " " +
                Percent(balance.wins[i][i + 1]);
    }
    if (!wins.empty()) std::fprintf(out, "  the more skilled wins: %s\n", wins.c_str());
    // Worked out afresh from the balance, by the same call as in the page's summary table.
    const Recommendation advice = Recommendation::For(balance);
    std::fprintf(out, "  recommendation: %s\n", advice.Words().c_str());
    if (balance.prizes && !balance.payouts.empty()) {
        std::string paid;
        for (const BotPayout& p : balance.payouts)
            paid += (paid.empty() ? "" : ", ") + p.bot + " paid " + Percent(p.paid.value) +
                    ", return " + ReturnText(p.expectedReturn);
        std::fprintf(out, "  payouts (fields of %d): %s\n", balance.prizes->field, paid.c_str());
    }
    // With no seed finished by every bot there is no variance to split, the same condition under
    // which VariancePicture draws nothing.
    if (!balance.seeds.empty()) {
        std::fprintf(out, "  score variance: the bot %s, the seed %s, the rest %s\n",
                     Percent(balance.botShare).c_str(), Percent(balance.seedShare).c_str(),
                     Percent(balance.restShare).c_str());
    }
    if (balance.flags.empty()) std::fprintf(out, "  flags: none\n");
    // Each flag gets its own line with its detail, repeated names included, unlike the page's
    // summary table.
    for (const BalanceFlag& flag : balance.flags)
        std::fprintf(out, "  FLAG %s: %s\n", flag.name.c_str(), flag.detail.c_str());
}

}  // namespace tessaro::balance
