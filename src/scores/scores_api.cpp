/*
 * Serves the leaderboards over HTTP with JSON answers. Mount installs the handlers on a server: a
 * request first spends from its address's allowance, then a route hands it to one of the methods,
 * which checks its input before it calls the store. Reporting a score also needs a token and
 * spends from that token's own allowance. Errors share one JSON shape, whether a method, the
 * library or an exception causes them.
 */
#include "scores/scores_api.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "scores/scores_protocol.h"
#include "scores/token.h"

namespace scores {
namespace {

using nlohmann::json;

// The group captures one path segment, the board's name, which the methods read as matches[1].
// Routes add their endings to this pattern, so a group in an ending becomes matches[2].
constexpr const char* kBoardPath = R"(/v1/leaderboards/([^/]+))";

void Answer(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Fail(httplib::Response& response, int status, std::string_view error) {
    Answer(response, status, {{"error", error}});
}

// Gives the text for errors that have no more specific one; 500 and other unlisted statuses take
// the default.
std::string_view DefaultError(int status) {
    switch (status) {
        case 400:
            return "malformed request";
        case 401:
            return "missing or wrong token";
        case 404:
            return "not found";
        case 405:
            return "method not allowed";
        case 413:
            return "request body too large";
        case 429:
            return "too many requests";
        default:
            return "the server cannot answer";
    }
}

// The JSON object of a request's body; none when the body is not one.
std::optional<json> BodyObject(const httplib::Request& request) {
    // With exceptions switched off, malformed JSON comes back as a discarded value, so a bad body
    // leads to a 400 rather than to the exception handler's 500.
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        return std::nullopt;
    }
    return body;
}

// The whole text has to be a number: "10x", an empty text and a value beyond 64 bits all give
// none. A leading minus is accepted, so callers check the range themselves.
std::optional<std::int64_t> DecimalOf(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The token of "Authorization: Bearer TOKEN"; empty when there is none.
std::string_view BearerToken(const httplib::Request& request) {
    constexpr std::string_view kScheme = "Bearer ";
    const auto found = request.headers.find("Authorization");
    if (found == request.headers.end()) {
        return {};
    }
    // This is a view into the request's headers, so the token returned is valid only as long as
    // the request.
    std::string_view value = found->second;
    if (value.size() <= kScheme.size() || !value.starts_with(kScheme)) {
        return {};
    }
    return value.substr(kScheme.size());
}

// The id goes out as a string because it can take up to 63 bits, and JSON readers that keep
// numbers as doubles are exact only to 2^53.
json RowJson(const Standing& standing) {
    return {{"rank", standing.rank},
            {"player", std::to_string(standing.player)},
            {"name", standing.name},
            {"score", standing.score}};
}

}  // namespace

// The limiters read from settings_, as the parameter has been moved from by then. Members are
// initialised in the order of their declaration, so settings_ has to be declared ahead of both.
ScoresApi::ScoresApi(ScoreStore& store, ApiSettings settings)
    : store_(store),
      settings_(std::move(settings)),
      addresses_(settings_.perAddress),
      tokens_(settings_.perToken) {
    if (!settings_.log) {
        settings_.log = [](std::string_view line) { std::cerr << line << '\n'; };
    }
}

// The handlers installed here hold `this`, so the object has to outlive the server's use of them.
void ScoresApi::Mount(httplib::Server& server) {
    server.set_payload_max_length(kMaxBodyBytes);
    // Answers are small: sent at once rather than held back for more bytes.
    server.set_tcp_nodelay(true);
    server.set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            // This runs before routing, so unknown paths and health checks spend from the
            // address's allowance too.
            if (!addresses_.Allow(request.remote_addr)) {
                Fail(response, 429, DefaultError(429));
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    // Answers that the library makes itself (an unknown path, a body too large) get the API's
    // JSON error too.
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // The library calls this handler for error statuses set by the methods as well. A body
        // that is already there, such as "wrong token", is kept.
        if (response.body.empty()) {
            Fail(response, response.status, DefaultError(response.status));
        }
    });
    server.set_exception_handler([this](const httplib::Request& request,
                                        httplib::Response& response, std::exception_ptr error) {
        // Rethrowing is the way to reach the message inside an exception_ptr. The details go to
        // the log, and the client gets only the general text.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& exception) {
            settings_.log(request.method + " " + request.path + " failed: " + exception.what());
        } catch (...) {
            settings_.log(request.method + " " + request.path + " failed");
        }
        Fail(response, 500, DefaultError(500));
    });

    using Handler = void (ScoresApi::*)(const httplib::Request&, httplib::Response&);
    struct Route {
        std::string pattern;
        std::string method;
        Handler handler;
    };
    const std::string board = kBoardPath;
    const Route routes[] = {
        {"/v1/health", "GET", nullptr},
        {"/v1/players", "POST", &ScoresApi::AddPlayer},
        {board + "/scores", "POST", &ScoresApi::ReportScore},
        {board + "/top", "GET", &ScoresApi::Top},
        {board + "/players/([^/]+)", "GET", &ScoresApi::PlayerRow},
    };
    for (const Route& route : routes) {
        // Copied out of the table because `routes` is gone when Mount returns, while the lambda
        // lives on in the server.
        const Handler handler = route.handler;
        auto answer = [this, handler](const httplib::Request& request,
                                      httplib::Response& response) {
            if (handler) {
                (this->*handler)(request, response);
            } else {
                Answer(response, 200, {{"status", "ok"}});
            }
        };
        // The library looks up routes by method, so a known path asked with another method would
        // end as 404. Registering this handler for the remaining methods makes it 405.
        auto wrongMethod = [](const httplib::Request&, httplib::Response& response) {
            Fail(response, 405, DefaultError(405));
        };
        const bool get = route.method == "GET";
        // The two lambdas have different types, so one side is wrapped in Handler to give the
        // conditional a common type.
        server.Get(route.pattern, get ? httplib::Server::Handler(answer) : wrongMethod);
        server.Post(route.pattern, get ? httplib::Server::Handler(wrongMethod) : answer);
        server.Put(route.pattern, wrongMethod);
        server.Patch(route.pattern, wrongMethod);
        server.Delete(route.pattern, wrongMethod);
    }
}

void ScoresApi::AddPlayer(const httplib::Request& request, httplib::Response& response) {
    const auto body = BodyObject(request);
    // Without a body the iterator is only a placeholder; the test below checks `body` first and so
    // never compares it.
    const auto name = body ? body->find("name") : json::const_iterator();
    if (!body || name == body->end() || !name->is_string()) {
        return Fail(response, 400, "expected {\"name\": \"…\"}");
    }
    const auto kept = PlayerNameOf(name->get<std::string>());
    if (!kept) {
        return Fail(response, 400,
                    "a name is 1 to 32 characters of UTF-8, without control "
                    "characters");
    }
    // The store receives only the token's hash, so this answer is the one place where the client
    // is given the token itself.
    const std::string token = NewToken();
    const std::int64_t id = store_.AddPlayer(*kept, TokenHash(token));
    Answer(response, 201, {{"id", std::to_string(id)}, {"token", token}});
}

void ScoresApi::ReportScore(const httplib::Request& request, httplib::Response& response) {
    const std::string board = request.matches[1];
    if (!IsBoard(board)) {
        return Fail(response, 404, "no such leaderboard");
    }
    const std::string_view token = BearerToken(request);
    if (token.empty()) {
        return Fail(response, 401, "missing token");
    }
    const std::string hash = TokenHash(token);
    const auto owner = store_.PlayerByTokenHash(hash);
    if (!owner || !SameHash(owner->tokenHash, hash)) {
        return Fail(response, 401, "wrong token");
    }
    // Counted only after the owner is found, so made-up tokens create no buckets here. The hash is
    // the key, so the allowance follows the token from one address to another.
    if (!tokens_.Allow(hash)) {
        return Fail(response, 429, DefaultError(429));
    }
    const auto body = BodyObject(request);
    const auto score = body ? body->find("score") : json::const_iterator();
    // Both signed and unsigned integers pass this test, while 5.0 and "5" do not.
    if (!body || score == body->end() || !score->is_number_integer()) {
        return Fail(response, 400, "expected {\"score\": N}");
    }
    // Unsigned JSON numbers beyond 2^63 do not fit the signed read below.
    if (score->is_number_unsigned() && score->get<std::uint64_t>() > kMaxScore) {
        return Fail(response, 400, "a score is 0 to 2147483647");
    }
    const auto value = score->get<std::int64_t>();
    if (value < 0 || value > kMaxScore) {
        return Fail(response, 400, "a score is 0 to 2147483647");
    }
    // Report returns the best score kept, not necessarily the one just sent: a player with 80 who
    // reports 50 is answered with 80.
    const Standing standing = store_.Report(board, owner->player, value);
    Answer(response, 200, {{"score", standing.score}, {"rank", standing.rank}});
}

void ScoresApi::Top(const httplib::Request& request, httplib::Response& response) {
    const std::string board = request.matches[1];
    if (!IsBoard(board)) {
        return Fail(response, 404, "no such leaderboard");
    }
    // Used when no limit is given. One that is given but is not a number, or is out of range, is
    // refused rather than clamped.
    std::int64_t limit = 10;
    if (request.has_param("limit")) {
        const auto asked = DecimalOf(request.get_param_value("limit"));
        if (!asked || *asked < 1 || *asked > kMaxTopLimit) {
            return Fail(response, 400, "limit is 1 to 100");
        }
        limit = *asked;
    }
    // Made an array explicitly, so that a board without scores answers with [] and not null.
    json rows = json::array();
    for (const Standing& standing : store_.Top(board, limit)) {
        rows.push_back(RowJson(standing));
    }
    Answer(response, 200, {{"rows", rows}});
}

void ScoresApi::PlayerRow(const httplib::Request& request, httplib::Response& response) {
    const std::string board = request.matches[1];
    if (!IsBoard(board)) {
        return Fail(response, 404, "no such leaderboard");
    }
    // An id that is not a decimal number skips the store and gets the same 404 as a player without
    // a score.
    const auto player = DecimalOf(request.matches[2].str());
    const auto standing = player ? store_.Find(board, *player) : std::nullopt;
    if (!standing) {
        return Fail(response, 404, kNoScoreError);
    }
    Answer(response, 200,
           {{"rank", standing->rank}, {"score", standing->score}, {"name", standing->name}});
}

// The match is exact, including case. The methods that take a board ask this first, so a name
// outside the settings never reaches the store.
bool ScoresApi::IsBoard(std::string_view board) const {
    return std::find(settings_.boards.begin(), settings_.boards.end(), board) !=
           settings_.boards.end();
}

}  // namespace scores
