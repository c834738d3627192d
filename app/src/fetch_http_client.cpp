// In a page, HTTP is the browser's fetch: the answer comes back to the
// program between frames, and is handed over at the next poll.
#include <emscripten.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "app/http_client.h"

namespace tessaro::app {
namespace {

// clang-format off
EM_JS(void, FetchSend, (int id, const char* method, const char* url, const char* token,
                        const char* body, int size, const char* type), {
    const headers = { "Content-Type": UTF8ToString(type) };
    const bearer = UTF8ToString(token);
    if (bearer) headers["Authorization"] = "Bearer " + bearer;
    const verb = UTF8ToString(method);
    const init = { method: verb, headers: headers, cache: "no-store" };
    if (verb !== "GET") init.body = HEAPU8.slice(body, body + size);
    const finish = (status, bytes, error) => {
        const data = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, data);
        const whySize = lengthBytesUTF8(error) + 1;
        const why = _malloc(whySize);
        stringToUTF8(error, why, whySize);
        Module.ccall("tessaro_http_done", null, ["number", "number", "number", "number", "number"],
                     [id, status, data, bytes.length, why]);
        _free(data);
        _free(why);
    };
    fetch(UTF8ToString(url), init)
        .then((answer) => answer.arrayBuffer().then((buffer) =>
            finish(answer.status, new Uint8Array(buffer), "")))
        .catch((error) => finish(0, new Uint8Array(0), String(error)));
});
// clang-format on

class FetchHttpClient;
// Where the browser's answers go: the exported C function at the end has no object of its own and
// finds the client through this pointer. While it is null, answers are dropped.
FetchHttpClient* live = nullptr;

// Send numbers each request and hands the number to the page's fetch, which brings it back with
// the answer. Answered uses it to find the callback and queues the two together, and Poll makes
// the call. Callbacks therefore run when the program polls, not in the middle of the browser's own
// call.
class FetchHttpClient final : public HttpClient {
public:
    FetchHttpClient() { live = this; }
    ~FetchHttpClient() override {
        // Destroying an older client must not cut off a newer one that has since taken the
        // pointer.
        if (live == this) live = nullptr;
    }
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Send(HttpRequest request, Done done) override {
        const int id = ++lastId_;
        FetchSend(id, request.method.c_str(), request.url.c_str(), request.token.c_str(),
                  request.body.data(), static_cast<int>(request.body.size()), request.type.c_str());
        // Filing the callback after the call is early enough, because fetch answers through a
        // promise and so not before this code has returned. The request's strings may end with
        // this function: FetchSend turns them into JavaScript values, and slices a copy of the
        // body, before it returns.
        waiting_.emplace(id, std::move(done));
    }

    void Answered(int id, HttpAnswer answer) {
        const auto it = waiting_.find(id);
        // An id that is not waiting is ignored, so each callback is queued at most once.
        if (it == waiting_.end()) return;
        answered_.emplace_back(std::move(it->second), std::move(answer));
        waiting_.erase(it);
    }

    void Poll() override {
        // The queue is emptied before the calls, so a callback that sends or polls again does not
        // meet the same answers.
        std::deque<std::pair<Done, HttpAnswer>> answered = std::exchange(answered_, {});
        for (auto& [done, answer] : answered) {
            if (done) done(answer);
        }
    }

    // A page's thread must not block: its answers come between frames.
    void Wait(double) override { Poll(); }

    int InFlight() const override { return static_cast<int>(waiting_.size() + answered_.size()); }

private:
    int lastId_ = 0;
    std::map<int, Done> waiting_;
    std::deque<std::pair<Done, HttpAnswer>> answered_;
};

}  // namespace

std::unique_ptr<HttpClient> HttpClient::Make() { return std::make_unique<FetchHttpClient>(); }

}  // namespace tessaro::app

// Called by name from JavaScript, hence the C linkage and the KEEPALIVE, which stops the linker
// from dropping a function no C++ code calls. The caller frees both buffers on return, so their
// contents are copied here. A failed fetch arrives as status 0 with an error text.
extern "C" EMSCRIPTEN_KEEPALIVE void tessaro_http_done(int id, int status, const char* data,
                                                       int size, const char* error) {
    if (!tessaro::app::live) return;
    tessaro::app::HttpAnswer answer;
    answer.status = status;
    answer.body.assign(data, static_cast<std::size_t>(size));
    answer.error = error ? error : "";
    tessaro::app::live->Answered(id, std::move(answer));
}
