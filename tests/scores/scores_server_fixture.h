#pragma once

#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "scores/open_store.h"
#include "scores/scores_api.h"

namespace testing_support {

// The scores API on a loopback port of its own, over a store in memory, for as long as the
// fixture lives.
class ScoresServer {
  public:
    explicit ScoresServer(
        scores::ApiSettings settings = {},
        std::unique_ptr<scores::ScoreStore> store = scores::OpenScoreStore(":memory:"))
        : store_(std::move(store)), api_(*store_, std::move(settings)) {
        api_.Mount(server_);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping a server that has not begun to listen would leave it listening for good.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    ~ScoresServer() {
        server_.stop();
        thread_.join();
    }
    ScoresServer(const ScoresServer&) = delete;
    ScoresServer& operator=(const ScoresServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    scores::ScoreStore& store() { return *store_; }

  private:
    std::unique_ptr<scores::ScoreStore> store_;
    scores::ScoresApi api_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
