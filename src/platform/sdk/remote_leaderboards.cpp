/*
 * Talks to a scores server over HTTP with JSON bodies and turns failed requests and malformed
 * answers into LeaderboardError. SignIn comes first: it obtains the account stored under the
 * server's address, and Account, which the board calls go through, throws without one. Reading a
 * score or a page uses the account's id, while reporting sends its token. The calls share one
 * client and one profile, and Report may replace the account when the server rejects its token.
 */
#include "platform/sdk/remote_leaderboards.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "scores/scores_protocol.h"

namespace platform {
namespace {

using nlohmann::json;

// The body of an answer with the expected status, as JSON; LeaderboardError otherwise.
json Expect(const httplib::Result& result, int status, const std::string& what) {
    // No answer came at all, as on a refused connection or a timeout, so there is no status or
    // body to read.
    if (!result) {
        throw LeaderboardError(what + ": " + httplib::to_string(result.error()));
    }
    // Parsed before the status is judged, because a refusal may explain itself in the body. Text
    // that is not JSON does not throw here.
    json body = json::parse(result->body, nullptr, false);
    if (result->status != status) {
        // A 500 with an HTML body reads as "status 500"; one with a string under "error" reads as
        // that string.
        const std::string error =
            body.is_object() && body.contains("error") && body["error"].is_string()
                ? body["error"].get<std::string>()
                : "status " + std::to_string(result->status);
        throw LeaderboardError(what + ": " + error);
    }
    if (!body.is_object()) {
        throw LeaderboardError(what + ": the answer is not a JSON object");
    }
    return body;
}

LeaderboardEntry EntryOf(const json& row, bool isPlayer) {
    // A missing field or a wrong type throws a json exception, which becomes the one error type
    // that backend callers expect.
    try {
        return {row.at("rank").get<std::int64_t>(), row.at("name").get<std::string>(),
                row.at("score").get<std::int64_t>(), isPlayer};
    } catch (const json::exception&) {
        throw LeaderboardError("a leaderboard row is not one the server writes");
    }
}

}  // namespace

RemoteLeaderboards::RemoteLeaderboards(std::string server,
                                       std::optional<std::filesystem::path> profileFolder,
                                       PlayerProfile profile)
    : server_(std::move(server)),
      profileFolder_(std::move(profileFolder)),
      profile_(std::move(profile)),
      client_(std::make_unique<httplib::Client>(server_)) {
    client_->set_connection_timeout(kConnectSeconds);
    client_->set_read_timeout(kReadSeconds);
    client_->set_write_timeout(kReadSeconds);
    client_->set_tcp_nodelay(true);
}

RemoteLeaderboards::~RemoteLeaderboards() = default;

void RemoteLeaderboards::SignIn() {
    // Asked even when an account is already stored, so that signing in fails if the server cannot
    // be reached.
    Expect(client_->Get("/v1/health"), 200, "the scores server " + server_);
    if (profile_.accounts.contains(server_)) {
        return;
    }
    const std::string name = scores::PlayerNameOf(profile_.name).value_or("Player");
    const json body =
        Expect(client_->Post("/v1/players", json{{"name", name}}.dump(), "application/json"), 201,
               "joining " + server_);
    if (!body.contains("id") || !body["id"].is_string() || !body.contains("token") ||
        !body["token"].is_string()) {
        throw LeaderboardError("joining " + server_ + ": the answer has no id and token");
    }
    profile_.accounts[server_] = {body["id"], body["token"]};
    if (profileFolder_) {
        // The result is not needed: Save logs its own failure, and the account still serves from
        // memory for this run.
        profile_.Save(*profileFolder_);
    }
}

const PlayerProfile::Account& RemoteLeaderboards::Account() const {
    const auto found = profile_.accounts.find(server_);
    if (found == profile_.accounts.end()) {
        throw LeaderboardError("not signed in to " + server_);
    }
    return found->second;
}

std::optional<LeaderboardEntry> RemoteLeaderboards::PlayerRow(const std::string& board) {
    const httplib::Result result =
        client_->Get("/v1/leaderboards/" + board + "/players/" + Account().id);
    if (result && result->status == 404) {
        // The board is known and the player has no score there; an unknown board is an error.
        const json body = json::parse(result->body, nullptr, false);
        if (body.is_object() && body.value("error", "") == scores::kNoScoreError) {
            return std::nullopt;
        }
    }
    // A 404 with another reason arrives here too and throws, since its status is not 200.
    return EntryOf(Expect(result, 200, "the player's row on " + board), true);
}

std::optional<std::int64_t> RemoteLeaderboards::PlayerScore(const std::string& board) {
    const auto row = PlayerRow(board);
    return row ? std::optional(row->value) : std::nullopt;
}

void RemoteLeaderboards::Report(const std::string& board, std::int64_t value) {
    // The token is looked up on each call, so the second send carries the new account's token.
    auto send = [&] {
        const httplib::Headers headers{{"Authorization", "Bearer " + Account().token}};
        return client_->Post("/v1/leaderboards/" + board + "/scores", headers,
                             json{{"score", value}}.dump(), "application/json");
    };
    httplib::Result result = send();
    // A server that no longer knows the token (its database made anew) gets a new account.
    if (result && result->status == 401) {
        // SignIn returns early while an account is stored, so the old one has to go first.
        profile_.accounts.erase(server_);
        SignIn();
        result = send();
    }
    // There is one retry only; a second 401 ends here as an error.
    Expect(result, 200, "reporting to " + board);
}

LeaderboardPage RemoteLeaderboards::Page(const std::string& board, int rows) {
    // Throws before any request when not signed in. The reference stays valid because nothing
    // below changes the accounts.
    const std::string& id = Account().id;
    const json top =
        Expect(client_->Get("/v1/leaderboards/" + board + "/top?limit=" + std::to_string(rows)),
               200, "the top of " + board);
    LeaderboardPage page{board, {}, std::nullopt};
    if (!top.contains("rows") || !top["rows"].is_array()) {
        throw LeaderboardError("the top of " + board + " has no rows");
    }
    bool playerShown = false;
    for (const json& row : top["rows"]) {
        // Calling value on a non-object would throw a json exception; such a row goes on to
        // EntryOf, which reports it as LeaderboardError.
        const bool isPlayer = row.is_object() && row.value("player", "") == id;
        playerShown = playerShown || isPlayer;
        page.top.push_back(EntryOf(row, isPlayer));
    }
    // With 10 rows asked for, a player ranked 37th costs a second request and lands in
    // page.player; one ranked 4th is already marked in top. A player without a score leaves it
    // empty.
    if (!playerShown) {
        page.player = PlayerRow(board);
    }
    return page;
}

}  // namespace platform
