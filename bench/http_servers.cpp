// The two HTTP libraries the service could be built on, serving the same
// JSON body, so that bench/http-libraries can load both alike with wrk:
//   tessaro_http_servers httplib PORT THREADS
//   tessaro_http_servers beast PORT THREADS
#include <httplib.h>

#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// About the size of the service's tournament list.
const std::string Body = [] {
    // Four copies of one entry, built before main starts; after that the server threads only read
    // the string, so it needs no lock.
    std::string body = "[";
    for (int i = 0; i < 4; ++i) {
        if (i) body += ",";
        body += R"({"id":"practice","name":"Practice","is_cash":false,"rules":{"time":120,)"
                R"("lives":5,"moves":50,"isCash":false},"entry":"Free","opens":null,)"
                R"("closes":null,"players":120,"matches":4518})";
    }
    return body + "]";
}();

// Blocks in listen while the server runs; a port that cannot be bound makes listen return false,
// which becomes exit code 1.
int Httplib(int port, int threads) {
    httplib::Server server;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_tcp_nodelay(true);
    server.Get("/v1/tournaments", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Body, "application/json");
    });
    return server.listen("127.0.0.1", port) ? 0 : 1;
}

// One connection: requests read and answered in turn, kept alive.
class Session : public std::enable_shared_from_this<Session> {
public:
    explicit Session(asio::ip::tcp::socket socket) : stream_(std::move(socket)) {}
    // Call it only on a Session already held by a shared_ptr, since Read uses shared_from_this.
    void Start() {
        stream_.socket().set_option(asio::ip::tcp::no_delay(true));
        Read();
    }

private:
    void Read() {
        // Each read starts from an empty message, but buffer_ is kept because it may already hold
        // the first bytes of the next request.
        request_ = {};
        http::async_read(stream_, buffer_, request_,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             // After an error or a closed connection nothing new is started, so
                             // the last shared_ptr goes and the session and its socket go with it.
                             if (!error) self->Answer();
                         });
    }
    void Answer() {
        // async_write only refers to the message, so its handler captures the shared_ptr to keep
        // the response alive until it is written.
        auto response = std::make_shared<http::response<http::string_body>>(http::status::ok,
                                                                            request_.version());
        response->set(http::field::content_type, "application/json");
        response->keep_alive(request_.keep_alive());
        response->body() = request_.target() == "/v1/tournaments" ? Body : "{}";
        // Sets Content-Length from the body, so it has to come after the body is filled in.
        response->prepare_payload();
        http::async_write(
            stream_, *response,
            [self = shared_from_this(), response](beast::error_code error, std::size_t) {
                if (!error && response->keep_alive()) self->Read();
            });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
};

// Queues itself again after each connection, so io.run always has work pending; the acceptor must
// outlive the loop.
void Accept(asio::ip::tcp::acceptor& acceptor) {
    acceptor.async_accept([&acceptor](beast::error_code error, asio::ip::tcp::socket socket) {
        if (!error) std::make_shared<Session>(std::move(socket))->Start();
        Accept(acceptor);
    });
}

int Beast(int port, int threads) {
    asio::io_context io(threads);
    asio::ip::tcp::acceptor acceptor(
        io, {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    Accept(acceptor);
    std::vector<std::thread> runners;
    // The calling thread runs the loop too: with THREADS 4, three runners are started here.
    for (int i = 1; i < threads; ++i) runners.emplace_back([&io] { io.run(); });
    io.run();
    for (std::thread& t : runners) t.join();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: tessaro_http_servers httplib|beast PORT THREADS\n");
        return 2;
    }
    const std::string library = argv[1];
    const int port = std::atoi(argv[2]);
    const int threads = std::atoi(argv[3]);
    if (library == "httplib") return Httplib(port, threads);
    if (library == "beast") return Beast(port, threads);
    return 2;
}
