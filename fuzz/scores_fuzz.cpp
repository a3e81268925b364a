// Feeds arbitrary bytes to the scores server as what a client sends on one connection: the
// request lines and paths (the board, the player's id, the limit), the headers (the bearer token,
// the body's length or chunks) and the bodies (a new player's name, a reported score), through
// the server's own reading of a connection and the API's routes. An answer of 500 means that a
// handler threw on what a client sent, and stops the fuzzer as a crash would.
#include <httplib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "scores/score_store.h"
#include "scores/scores_api.h"
#include "scores/sqlite_database.h"
#include "scores/token.h"

namespace {

// The token of a player the store holds from the start, so that a report can pass the token
// check; the seeds in fuzz/corpus/scores use it.
constexpr std::string_view kKnownToken =
    "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
// Requests read from one connection's bytes at most, as a kept-alive client would send them.
constexpr int kRequestsAtMost = 8;

// One connection: the request bytes in, the answers out.
class ConnectionBytes final : public httplib::Stream {
  public:
    explicit ConnectionBytes(std::string_view sent) : sent_(sent) {}

    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* into, std::size_t size) override {
        const std::size_t count = std::min(size, sent_.size());
        std::memcpy(into, sent_.data(), count);
        sent_.remove_prefix(count);
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* bytes, std::size_t size) override {
        answers_.append(bytes, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "192.0.2.7";
        port = 40000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8765;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    bool exhausted() const { return sent_.empty(); }
    const std::string& answers() const { return answers_; }

  private:
    std::string_view sent_;
    std::string answers_;
};

// The server's reading and routing of a connection, reached without a socket.
class ConnectionServer final : public httplib::Server {
  public:
    void Serve(ConnectionBytes& connection) {
        bool closed = false;
        for (int i = 0; i < kRequestsAtMost && !closed && !connection.exhausted(); ++i) {
            const bool last = i + 1 == kRequestsAtMost;
            if (!process_request(connection, last, closed, [](httplib::Request&) {})) {
                break;
            }
        }
    }
};

struct ScoresServer {
    ScoresServer() {
        std::vector<std::unique_ptr<scores::SqlDatabase>> connections;
        connections.push_back(std::make_unique<scores::SqliteDatabase>(":memory:"));
        store = std::make_unique<scores::ScoreStore>(std::move(connections));
        store->AddPlayer("Known", scores::TokenHash(kKnownToken));
        scores::ApiSettings settings;
        // Rate limits would answer most runs 429 and hide the routes behind them.
        settings.perAddress = {1e12, 1e12};
        settings.perToken = {1e12, 1e12};
        settings.log = [](std::string_view line) {
            std::fprintf(stderr, "scores-fuzz: a handler failed: %.*s\n",
                         static_cast<int>(line.size()), line.data());
            std::abort();
        };
        api = std::make_unique<scores::ScoresApi>(*store, settings);
        api->Mount(server);
    }

    std::unique_ptr<scores::ScoreStore> store;
    std::unique_ptr<scores::ScoresApi> api;
    ConnectionServer server;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ScoresServer scoresServer;
    ConnectionBytes connection(std::string_view(reinterpret_cast<const char*>(data), size));
    scoresServer.server.Serve(connection);
    return 0;
}
