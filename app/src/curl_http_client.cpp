/*
 * Carries HTTP requests over libcurl without holding up the caller. Send gives each request a
 * Transfer that owns the memory curl works on and files it under its easy handle; Poll moves the
 * data on, shifts ended transfers to a finished list and then calls their callbacks. A request
 * that cannot start goes straight to that list, so its callback also comes from a later Poll and
 * not from inside Send.
 */
#include <curl/curl.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/http_client.h"

namespace tessaro::app {
namespace {

// libcurl's multi interface: every transfer moves on inside Poll(), on the
// game's own thread, so that nothing is shared with another.
class CurlHttpClient final : public HttpClient {
public:
    CurlHttpClient() {
        // libcurl's global set-up belongs to the process, so the static runs it for the first
        // client only and keeps the result for later ones. If it fails, multi_ stays null and Send
        // answers each request with an error.
        static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (ready) multi_ = curl_multi_init();
    }
    // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
    // last, as libcurl requires. The Transfers outlive this body because they are members.
    // Callbacks still waiting are dropped without a call.
    ~CurlHttpClient() override {
        for (auto& [easy, transfer] : transfers_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        if (multi_) curl_multi_cleanup(multi_);
    }
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(HttpRequest request, Done done) override {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->done = std::move(done);
        CURL* easy = multi_ ? curl_easy_init() : nullptr;
        if (!easy) {
            transfer->answer.error = "libcurl cannot start";
            finished_.push_back(std::move(transfer));
            return;
        }
        const HttpRequest& r = transfer->request;
        if (!r.token.empty())
            transfer->headers =
                curl_slist_append(transfer->headers, ("Authorization: Bearer " + r.token).c_str());
        transfer->headers =
            curl_slist_append(transfer->headers, ("Content-Type: " + r.type).c_str());
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 5L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, 30L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->answer.body);
        if (r.method != "GET") {
            // curl keeps this pointer and does not copy the body, which is why the request lives
            // in the heap-held Transfer: its address stays the same when the unique_ptr moves into
            // the map. The size is given because a body may contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(r.body.size()));
        }
        curl_multi_add_handle(multi_, easy);
        transfers_.emplace(easy, std::move(transfer));
        // Under way before the next frame.
        int running = 0;
        curl_multi_perform(multi_, &running);
    }

    void Poll() override {
        if (multi_ && !transfers_.empty()) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* easy = message->easy_handle;
                const auto it = transfers_.find(easy);
                if (it == transfers_.end()) continue;
                std::unique_ptr<Transfer> transfer = std::move(it->second);
                transfers_.erase(it);
                // The message does not survive the removal of its handle, so the result is read
                // first. An HTTP error is still CURLE_OK: a 404 sets status to 404 and no error
                // text, which is set only when the transfer itself failed.
                if (message->data.result == CURLE_OK) {
                    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer->answer.status);
                } else {
                    transfer->answer.error = curl_easy_strerror(message->data.result);
                }
                curl_multi_remove_handle(multi_, easy);
                curl_easy_cleanup(easy);
                finished_.push_back(std::move(transfer));
            }
        }
        // A `done` may send again: what it sends waits for the next poll.
        std::vector<std::unique_ptr<Transfer>> finished = std::exchange(finished_, {});
        // Walks a list taken out of the member, because a callback's Send may append to finished_
        // during the loop.
        for (const auto& transfer : finished) {
            if (transfer->done) transfer->done(transfer->answer);
        }
    }

    void Wait(double seconds) override {
        // Sleeps only while something is under way and no answer is ready, and wakes early on
        // network activity. 0.25 seconds become 250 milliseconds.
        if (multi_ && !transfers_.empty() && finished_.empty()) {
            curl_multi_poll(multi_, nullptr, 0, static_cast<int>(seconds * 1000.0), nullptr);
        }
        Poll();
    }

    // Includes ended transfers whose callbacks are still due. Poll empties the list before calling
    // them, so a running callback no longer counts itself.
    int InFlight() const override { return static_cast<int>(transfers_.size() + finished_.size()); }

private:
    struct Transfer {
        HttpRequest request;
        Done done;
        HttpAnswer answer;
        curl_slist* headers = nullptr;
        Transfer() = default;
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;
        ~Transfer() { curl_slist_free_all(headers); }
    };

    // Called for each piece of the body as it arrives. Returning anything but the full byte count
    // would make curl abort the transfer.
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    }

    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> finished_;
};

}  // namespace

std::unique_ptr<HttpClient> HttpClient::Make() { return std::make_unique<CurlHttpClient>(); }

}  // namespace tessaro::app
