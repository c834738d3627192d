/*
 * Checks how the service hands out a folder of web files at `/` beside its `/v1` API, first
 * through requests to a running service, then on WebSite and the option parser directly, and last
 * with the real program as a child process. SiteFiles is both what MakeSite writes to disk and
 * what the answers are compared with, so a row added there is served and checked without further
 * code. The process test learns its port from the first line the program prints and the site from
 * the second, so it depends on that order.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "service/service_command.h"
#include "service/web_site.h"
#include "service_fixture.h"

// POSIX has programs declare this themselves; it hands the test's own environment on to the
// spawned program.
extern char** environ;

namespace testing_support {
namespace {

using tessaro::service::WebSite;

// The stream is a temporary, so the file is flushed and closed before this returns and can be read
// at once.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// What tools/web/build leaves in build/web/site, in small.
const struct {
    const char* name;
    // A std::string because some rows hold zero bytes. Those rows pass their length (8 and 9),
    // since plain conversion from a literal would stop at the first zero and leave them empty.
    std::string bytes;
    const char* type;
} SiteFiles[] = {
    {"index.html", "<!doctype html><title>Tessaro</title>", "text/html"},
    {"tessaro.js", "var Module = {};", "text/javascript"},
    {"tessaro.wasm", std::string("\0asm\1\0\0\0", 8), "application/wasm"},
    {"tessaro.data", std::string("\0\1\2packed", 9), "application/octet-stream"},
    {"manifest.webmanifest", R"({"name": "Tessaro"})", "application/manifest+json"},
    {"service-worker.js", "self.addEventListener('fetch', () => {});", "text/javascript"},
    {"icon-64.png", "\x89PNG\r\n\x1a\n", "image/png"},
};

void MakeSite(const std::filesystem::path& site) {
    for (const auto& f : SiteFiles) Write(site / f.name, f.bytes);
}

// The service with a site, and beside the site's folder a file no request may reach.
class WebSiteTest : public ServiceFixture {
protected:
    void Configure(tessaro::service::ServiceOptions& options) override {
        // One level down in the temporary folder, so that `/../secret.txt` would name a file that
        // really exists if `..` were followed.
        options.site = folder_.Path() / "site";
        MakeSite(options.site);
        Write(options.site / "sub" / "page.html", "<p>below</p>");
        // A file where an API path would be: the API's paths are never the site's.
        Write(options.site / "v1" / "nothing", "not the API");
        Write(folder_.Path() / "secret.txt", "outside the site");
    }
};

TEST_F(WebSiteTest, TheGameIsServedAtTheRootWithTheTypesBrowsersNeed) {
    struct Served {
        std::string path;
        std::string bytes;
        std::string type;
    };
    // `/` has to give the bytes of index.html, taken here as row 0, so index.html must stay first
    // in SiteFiles.
    std::vector<Served> served = {{"/", SiteFiles[0].bytes, "text/html"},
                                  {"/sub/page.html", "<p>below</p>", "text/html"}};
    for (const auto& f : SiteFiles) served.push_back({std::string("/") + f.name, f.bytes, f.type});
    for (const Served& s : served) {
        const auto result = Client().Get(s.path);
        // The result is false when no answer came, and the lines below dereference it, hence
        // ASSERT.
        ASSERT_TRUE(result) << s.path;
        EXPECT_EQ(result->status, 200) << s.path;
        EXPECT_EQ(result->body, s.bytes) << s.path;
        // Compared whole: a type with a charset added would fail.
        EXPECT_EQ(result->get_header_value("Content-Type"), s.type) << s.path;
        // `no-cache` lets a browser keep a copy but makes it ask again before using it, so a newer
        // build is noticed.
        EXPECT_EQ(result->get_header_value("Cache-Control"), "no-cache") << s.path;
        EXPECT_EQ(result->get_header_value("Tessaro-Service"), "v1")
            << s.path << ": the page finds its service by it";
    }
    // The API beside it is unchanged.
    EXPECT_EQ(Body(Client().Get("/v1/tournaments")).size(), 4u);
}

TEST_F(WebSiteTest, NoPathLeavesTheFolderOrReachesTheApisPlace) {
    // An absolute path, so `"/" + secret` begins with two slashes, and the `%2f` row is the same
    // with the second one encoded. Joining an absolute path onto a std::filesystem::path replaces
    // the left side, which would drop the site's folder.
    const std::string secret = (folder_.Path() / "secret.txt").string();
    const struct {
        std::string path;
        // 404 is for well-formed paths with nothing to serve, including the folder `/sub` and
        // `/v1/nothing`, which does exist on disk. 400 is for paths refused for their form: `..`
        // plain or encoded, a second leading slash, a backslash or a zero byte.
        int status;
    } refused[] = {
        {"/v1/nothing", 404},
        {"/v1", 404},
        {"/missing.js", 404},
        {"/sub", 404},
        {"/../secret.txt", 400},
        {"/%2e%2e/secret.txt", 400},
        {"/%2E%2E%2Fsecret.txt", 400},
        {"/sub/../../secret.txt", 400},
        {"/sub/..%2f..%2fsecret.txt", 400},
        {"/sub/%2e%2e/%2e%2e/secret.txt", 400},
        {"/.%2e/secret.txt", 400},
        {"/" + secret, 400},
        {"/%2f" + secret.substr(1), 400},
        {"/..%5csecret.txt", 400},
        {"/index.html%00.png", 400},
    };
    for (const auto& r : refused) {
        const auto result = Client().Get(r.path);
        ASSERT_TRUE(result) << r.path;
        EXPECT_EQ(result->status, r.status) << r.path << ": " << result->body;
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json") << r.path;
        EXPECT_TRUE(Body(result).contains("error")) << r.path << ": " << result->body;
    }
}

// Without a site, `/` is a path like any unknown one.
using NoSiteTest = ServiceFixture;

TEST_F(NoSiteTest, WithoutASiteNothingIsServedAtTheRoot) {
    for (const char* path : {"/", "/index.html"}) {
        const auto result = Client().Get(path);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 404) << path;
        // The exact text tells the answer for an unknown path from other 404s.
        EXPECT_EQ(Body(result)["error"], "no such path") << path;
    }
}

TEST(WebSiteFolderTest, TheBuildsSiteIsBesideTheProgramAndNeedsAnIndex) {
    const TempFolder folder;
    const std::filesystem::path build = folder.Path() / "build";
    // Worked out from the path alone, as nothing below `build` exists yet: up out of `bin` and
    // `release`, then down into `web/site`.
    const std::filesystem::path site = WebSite::Beside(build / "release" / "bin" / "tessaro");
    EXPECT_EQ(site, build / "web" / "site");
    std::string error;
    EXPECT_FALSE(WebSite::Open(site, error));
    EXPECT_NE(error.find("is not a folder"), std::string::npos) << error;
    // This also creates the folder, so the next Open gets past the folder check and fails on the
    // index instead.
    Write(site / "tessaro.js", "var Module = {};");
    EXPECT_FALSE(WebSite::Open(site, error));
    EXPECT_NE(error.find("no index.html"), std::string::npos) << error;
    Write(site / "index.html", "<!doctype html>");
    const auto opened = WebSite::Open(site, error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->Get("/").body, "<!doctype html>");
}

// The options as `tessaro serve` reads them: a --site that is no web game stops it at once.
TEST(ServeOptionsTest, ASiteThatIsNoWebGameIsRefusedAtStart) {
    const TempFolder folder;
    MakeSite(folder.Path() / "site");
    Write(folder.Path() / "empty" / "tessaro.js", "var Module = {};");
    Write(folder.Path() / "file", "not a folder");
    const struct {
        std::string site;
        // No value means the options were accepted; otherwise it is the exit code.
        std::optional<int> exit;
        const char* said;
    } cases[] = {
        {(folder.Path() / "site").string(), std::nullopt, ""},
        {(folder.Path() / "empty").string(), 2, "holds no index.html"},
        {(folder.Path() / "nowhere").string(), 2, "is not a folder"},
        {(folder.Path() / "file").string(), 2, "is not a folder"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = {"--site", c.site};
        // Points into the strings of `words`, which must stay unchanged while this is in use.
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        tessaro::service::ServiceOptions options;
        ::testing::internal::CaptureStderr();
        const auto exit = tessaro::service::ParseServiceOptions(static_cast<int>(argv.size()),
                                                                argv.data(), options, true);
        // This also ends the capture. GoogleTest allows one stderr capture at a time, so each
        // round must finish its own.
        const std::string stderrText = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit, c.exit) << c.site;
        if (c.exit) {
            EXPECT_NE(stderrText.find("tessaro serve: --site"), std::string::npos) << stderrText;
            EXPECT_NE(stderrText.find(c.said), std::string::npos) << stderrText;
        } else {
            EXPECT_EQ(options.site, c.site);
        }
    }
}

// `tessaro serve` as a process, its output read a line at a time.
class ServeProcess {
public:
    // A failed pipe or spawn is not reported here: Line() then returns an empty string, and the
    // caller's check on it fails.
    ServeProcess(const std::string& program, std::vector<std::string> words) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The first word is only argv[0]; the file run is `program`. The bare name tells a copied
        // program nothing about its own folder.
        words.insert(words.begin(), {"tessaro", "serve"});
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        // posix_spawn returns its error and may leave the pid unspecified, so failure is marked
        // with -1 for the destructor.
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~ServeProcess() {
        // The guard matters: kill with -1 would signal every process this user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        // Closed after the wait, so the child still has a reader for what it prints while
        // stopping.
        if (out_ >= 0) ::close(out_);
    }
    ServeProcess(const ServeProcess&) = delete;
    ServeProcess& operator=(const ServeProcess&) = delete;

    // The next line it printed; empty when it printed none within half a minute.
    std::string Line() {
        // One deadline for the whole call, however many reads a line takes.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (true) {
            // Looks in the buffer first, since one read can bring several lines: from "a\nb\n"
            // this call returns "a" and the next returns "b" without touching the pipe.
            if (const std::size_t end = read_.find('\n'); end != std::string::npos) {
                std::string line = read_.substr(0, end);
                read_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd ready{out_, POLLIN, 0};
            // The time left is checked before poll, which would wait forever on a negative
            // timeout.
            if (out_ < 0 || left.count() <= 0 ||
                ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                return {};
            char buffer[512];
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            // Zero is the end of the output, seen only because the constructor closed the parent's
            // write end. An unfinished last line is not returned.
            if (n <= 0) return {};
            read_.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    // Read from the pipe but not yet returned: part of a line, or several.
    std::string read_;
};

// The start-up says first where it listens, then which web game it serves:
// the one named, the one the build made beside the program, or none.
TEST(ServeProgramTest, TheStartUpSaysWhichWebGameItServes) {
    const TempFolder folder;
    Write(folder.Path() / "catalogue.json",
          R"({"tournaments": [{"name": "Practice", "isCash": false, "rules": {"time": 5}}]})");
    // A copy of the program in a build tree of its own, to find (or not) the site beside it.
    const std::filesystem::path copy = folder.Path() / "build" / "release" / "bin" / "tessaro";
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy_file(TESSARO_PROGRAM, copy);
    const std::filesystem::path named = folder.Path() / "named";
    MakeSite(named);
    // The order counts: the site made beside the copy stays on disk, so the run that expects none
    // must come before it.
    const struct {
        const char* what;
        std::string program;
        std::vector<std::string> words;
        // Made before the start: the site beside the copy.
        bool siteBeside;
        std::string said;
        int root;
    } runs[] = {
        {"nothing beside it", copy.string(), {}, false, "no web game at /", 404},
        {"the build's beside it",
         copy.string(),
         {},
         true,
         "the web game at / from " + (folder.Path() / "build" / "web" / "site").string(),
         200},
        {"--site",
         TESSARO_PROGRAM,
         {"--site", named.string()},
         false,
         "the web game at / from " + named.string(),
         200},
    };
    int n = 0;
    for (const auto& run : runs) {
        if (run.siteBeside) MakeSite(folder.Path() / "build" / "web" / "site");
        // Each run gets a data folder of its own (data-0, data-1, data-2). Port 0 lets the system
        // pick a free port, so runs cannot collide with one in use.
        std::vector<std::string> words = {
            "--data",      (folder.Path() / ("data-" + std::to_string(n++))).string(),
            "--listen",    "127.0.0.1:0",
            "--workers",   "0",
            "--catalogue", (folder.Path() / "catalogue.json").string()};
        words.insert(words.end(), run.words.begin(), run.words.end());
        // Lives for one round; its destructor stops the program even when an ASSERT leaves the
        // test early.
        ServeProcess serve(run.program, words);
        const std::string first = serve.Line();
        constexpr std::string_view Listening = "listening on http://127.0.0.1:";
        const std::size_t at = first.find(Listening);
        ASSERT_NE(at, std::string::npos) << run.what << ": " << first;
        // stoi stops at the first character that is no digit, so text after the port does no harm.
        const int port = std::stoi(first.substr(at + Listening.size()));
        const std::string second = serve.Line();
        EXPECT_NE(second.find(run.said), std::string::npos) << run.what << ": " << second;
        httplib::Client client("127.0.0.1", port);
        const auto root = client.Get("/");
        ASSERT_TRUE(root) << run.what;
        EXPECT_EQ(root->status, run.root) << run.what << ": " << root->body;
    }
}

}  // namespace
}  // namespace testing_support
