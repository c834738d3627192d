#include "app/service_dealer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/json_bounds.h"
#include "engine/core/log.h"
#include "platform/match_rules_json.h"

namespace tessaro::app {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* Module = "service";
// A replay is whole once its header says how many frames it holds; a match
// not handed in by then is the service's to settle.
constexpr auto LongestWait = std::chrono::minutes(10);

struct Answer {
    long status = 0;  // 0: no answer
    std::string body;
    std::string error;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

Answer Http(const std::string& method, const std::string& url, const std::string& token,
            const std::string& body, const char* type) {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Answer answer;
    CURL* curl = ready ? curl_easy_init() : nullptr;
    if (!curl) {
        answer.error = "libcurl cannot start";
        return answer;
    }
    curl_slist* headers = nullptr;
    if (!token.empty())
        headers = curl_slist_append(headers, ("Authorization: Bearer " + token).c_str());
    headers = curl_slist_append(headers, (std::string("Content-Type: ") + type).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    const CURLcode done = curl_easy_perform(curl);
    if (done == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    } else {
        answer.error = curl_easy_strerror(done);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return answer;
}

// A text field of a JSON object; none when it is missing or not text.
std::optional<std::string> TextOf(const Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

Json Parsed(const Answer& answer) {
    if (!engine::JsonBounds::Past(answer.body).empty()) return nullptr;
    return Json::parse(answer.body, nullptr, false);
}

// Why an answer is not the one wanted, in a line.
std::string Why(const Answer& answer) {
    if (answer.status == 0) return "the service cannot be reached: " + answer.error;
    const Json body = Parsed(answer);
    const std::string said = TextOf(body, "error").value_or("no reason given");
    return "the service answered " + std::to_string(answer.status) + ": " + said;
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The replay once it is whole: its header holds the frame count.
std::optional<std::string> WholeReplay(const std::filesystem::path& file) {
    const std::string bytes = FileBytes(file);
    const std::size_t first = bytes.find('\n');
    if (first == std::string::npos) return std::nullopt;
    const std::size_t second = bytes.find('\n', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::string_view header(bytes.data() + first + 1, second - first - 1);
    if (header.find("\"frames\":") == std::string_view::npos) return std::nullopt;
    return bytes;
}

}  // namespace

ServiceDealer::ServiceDealer(std::string server, const std::filesystem::path& dataFolder,
                             std::string playerName)
    : server_(std::move(server)),
      tokenFile_(dataFolder / "service-token.json"),
      playerName_(std::move(playerName)) {
    while (!server_.empty() && server_.back() == '/') server_.pop_back();
    worker_ = std::thread([this] { Work(); });
}

ServiceDealer::~ServiceDealer() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

bool ServiceDealer::Player(std::string& error) {
    if (!token_.empty()) return true;
    std::ifstream in(tokenFile_);
    const Json kept = in ? Json::parse(in, nullptr, false) : Json(nullptr);
    if (TextOf(kept, "server") == server_ && TextOf(kept, "token")) {
        token_ = *TextOf(kept, "token");
        return true;
    }
    const Answer answer = Http("POST", server_ + "/v1/players", "",
                               Json{{"name", playerName_}}.dump(), "application/json");
    const Json body = Parsed(answer);
    const std::optional<std::string> token = TextOf(body, "token");
    if (answer.status != 201 || !token) {
        error = Why(answer);
        return false;
    }
    token_ = *token;
    // The token is the player's password: kept for its owner's eyes only.
    const Json record = {
        {"server", server_}, {"player", TextOf(body, "player").value_or("")}, {"token", token_}};
    const std::string text = record.dump() + "\n";
    const std::string temporary = tokenFile_.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const bool written =
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        const bool synced = ::fsync(fd) == 0;
        ::close(fd);
        std::error_code ec;
        if (written && synced) std::filesystem::rename(temporary, tokenFile_, ec);
    }
    return true;
}

std::optional<platform::DealtMatch> ServiceDealer::Deal(const platform::TournamentData& tournament,
                                                        std::string& error) {
    if (!Player(error)) return std::nullopt;
    if (tournamentIds_.empty()) {
        const Answer answer = Http("GET", server_ + "/v1/tournaments", "", "", "application/json");
        const Json list = Parsed(answer);
        if (answer.status != 200 || !list.is_array()) {
            error = Why(answer);
            return std::nullopt;
        }
        for (const Json& t : list) {
            const auto name = TextOf(t, "name");
            const auto id = TextOf(t, "id");
            if (name && id) tournamentIds_[*name] = *id;
        }
    }
    const auto id = tournamentIds_.find(tournament.name);
    if (id == tournamentIds_.end()) {
        error = "the service holds no tournament " + tournament.name;
        return std::nullopt;
    }
    Answer answer = Http("POST", server_ + "/v1/tournaments/" + id->second + "/matches", token_, "",
                         "application/json");
    if (answer.status == 401) {
        // A token the service no longer knows (its store was reset): a new player.
        token_.clear();
        std::error_code ec;
        std::filesystem::remove(tokenFile_, ec);
        if (!Player(error)) return std::nullopt;
        answer = Http("POST", server_ + "/v1/tournaments/" + id->second + "/matches", token_, "",
                      "application/json");
    }
    const Json body = Parsed(answer);
    const auto match = TextOf(body, "match");
    const auto deal = TextOf(body, "deal");
    if (answer.status != 201 || !match || !deal || !body.contains("seed") ||
        !body.at("seed").is_number_unsigned() || !body.contains("rules") ||
        !body.at("rules").is_object()) {
        error = Why(answer);
        return std::nullopt;
    }
    const auto rules = platform::MatchRulesFromJson(body.at("rules"));
    if (!rules) {
        error = "the service dealt rules the game cannot read";
        return std::nullopt;
    }
    platform::DealtMatch dealt{*match, body.at("seed").get<std::uint64_t>(), *rules, *deal};
    tournamentOf_[dealt.match] = tournament.name;
    return dealt;
}

void ServiceDealer::Playing(const platform::DealtMatch& match,
                            const std::filesystem::path& journal) {
    playing_ = Job{match, tournamentOf_[match.match], journal, token_, true};
    journalDue_ = std::chrono::steady_clock::now() + JournalEvery;
}

void ServiceDealer::HandIn(const platform::DealtMatch& match, const std::filesystem::path& replay) {
    playing_.reset();
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back({match, tournamentOf_[match.match], replay, token_});
    }
    changed_.notify_all();
}

void ServiceDealer::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        const Job job = jobs_.front();
        busy_ = true;
        lock.unlock();
        std::optional<Verdict> verdict;
        if (job.journal) {
            // As far as it goes; a journal that does not get through is sent whole next time.
            const std::string bytes = FileBytes(job.replay);
            if (!bytes.empty())
                Http("PUT", server_ + "/v1/matches/" + job.match.match + "/journal", job.token,
                     bytes, "application/octet-stream");
        } else {
            verdict = Settle(job);
        }
        lock.lock();
        jobs_.pop_front();
        busy_ = false;
        if (verdict) verdicts_.push_back(std::move(*verdict));
        changed_.notify_all();
    }
}

ServiceDealer::Verdict ServiceDealer::Settle(const Job& job) {
    Verdict verdict{job.match.match, job.tournament, "not handed in", std::nullopt, ""};
    const auto stopped = [this] {
        const std::lock_guard<std::mutex> lock(mutex_);
        return stopping_;
    };
    const auto giveUp = std::chrono::steady_clock::now() + LongestWait;
    std::optional<std::string> bytes;
    while (!(bytes = WholeReplay(job.replay))) {
        if (stopped() || std::chrono::steady_clock::now() > giveUp) {
            verdict.why = "its replay was never whole";
            return verdict;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Answer answer;
    for (int attempt = 0; attempt < 5; ++attempt) {
        answer = Http("PUT", server_ + "/v1/matches/" + job.match.match + "/replay", job.token,
                      *bytes, "application/octet-stream");
        if (answer.status == 202 || (answer.status >= 400 && answer.status < 500)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200 << attempt));
    }
    if (answer.status != 202) {
        verdict.why = Why(answer);
        return verdict;
    }
    while (!stopped() && std::chrono::steady_clock::now() < giveUp) {
        const Answer state =
            Http("GET", server_ + "/v1/matches/" + job.match.match, "", "", "application/json");
        const Json body = Parsed(state);
        const std::string status = TextOf(body, "status").value_or("");
        if (status == "verified" || status == "refused" || status == "abandoned") {
            verdict.status = status;
            if (body.contains("score") && body.at("score").is_number_integer())
                verdict.score = body.at("score").get<std::int64_t>();
            verdict.why = TextOf(body, "why").value_or("");
            return verdict;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    verdict.status = "queued";
    verdict.why = "no verdict yet";
    return verdict;
}

void ServiceDealer::AfterFrame() {
    if (playing_ && std::chrono::steady_clock::now() >= journalDue_) {
        journalDue_ = std::chrono::steady_clock::now() + JournalEvery;
        const std::lock_guard<std::mutex> lock(mutex_);
        // One journal at a time in the queue: a slow service is not sent a backlog.
        const bool queued =
            std::any_of(jobs_.begin(), jobs_.end(), [](const Job& job) { return job.journal; });
        if (!queued) jobs_.push_back(*playing_);
        changed_.notify_all();
    }
    std::vector<Verdict> fresh;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        fresh.assign(verdicts_.begin() + static_cast<std::ptrdiff_t>(told_), verdicts_.end());
        told_ = verdicts_.size();
    }
    for (const Verdict& v : fresh) {
        engine::Log::Info(Module, "the " + v.tournament + " match " + v.match + " is " + v.status +
                                      (v.score ? " with " + std::to_string(*v.score) : "") +
                                      (v.why.empty() ? "" : " (" + v.why + ")"));
    }
}

int ServiceDealer::AwaitVerdicts(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                      [this] { return jobs_.empty() && !busy_; });
    const int left = static_cast<int>(jobs_.size());
    lock.unlock();
    AfterFrame();
    return left;
}

std::vector<ServiceDealer::Verdict> ServiceDealer::Verdicts() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return verdicts_;
}

}  // namespace tessaro::app
