#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tessaro::app {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // A player's bearer token; none: the call needs none.
    std::string token;
    std::string body;
    std::string type = "application/json";
};

struct HttpAnswer {
    // 0: no answer came (no connection, a timeout), with why in `error`.
    long status = 0;
    std::string body;
    std::string error;
};

// HTTP that never holds a frame up: a request is sent at once and its answer
// handed to `done` from a later Poll(), on the thread that polls.
class HttpClient {
public:
    using Done = std::function<void(const HttpAnswer&)>;
    virtual ~HttpClient() = default;
    virtual void Send(HttpRequest request, Done done) = 0;
    // Hands over the answers that came in since the last call.
    virtual void Poll() = 0;
    // Waits up to `seconds` for an answer to come in, then polls. Where
    // nothing may wait (a page), it only polls.
    virtual void Wait(double seconds) = 0;
    // Requests sent and not answered yet.
    virtual int InFlight() const = 0;

    // This build's own: libcurl on the desktop, the browser's fetch in a page.
    static std::unique_ptr<HttpClient> Make();
};

}  // namespace tessaro::app
