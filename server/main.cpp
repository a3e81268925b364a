// emoji-trio-scores: the leaderboards of Emoji Trio over HTTP, for players on many machines.

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "scores/open_store.h"
#include "scores/scores_api.h"

namespace {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8765;
    std::string database = "scores.db";
    int connections = 8;
    int threads = 32;
    std::vector<std::string> boards{std::begin(scores::kDefaultBoards),
                                    std::end(scores::kDefaultBoards)};
};

constexpr const char* kUsage =
    "usage: emoji-trio-scores [options]\n"
    "  --listen HOST:PORT    where to answer (default 127.0.0.1:8765)\n"
    "  --db PATH             the SQLite file of the scores (default scores.db), or a\n"
    "                        PostgreSQL database as postgresql://USER@HOST/NAME\n"
    "  --connections N       database connections at once (default 8)\n"
    "  --threads N           requests answered at once (default 32)\n"
    "  --boards A,B,…        the leaderboards kept (default sudoku,spara,surviv)\n"
    "  --help                show this text\n";

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Cuts the text at its commas and keeps order and duplicates: "sudoku,spara" is cut at 6, then the
// search restarts at 7, finds no comma and takes the rest. The result holds at least one name, as
// an empty text throws.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        // Checked before the last part is returned, so that a trailing comma ("sudoku,") is
        // refused as well as a doubled one.
        if (parts.back().empty()) {
            throw UsageError("--boards expects names separated by commas");
        }
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

void ParseListen(const std::string& text, ServerOptions& options) {
    // The last colon parts host from port, so a host with colons of its own stays whole:
    // "::1:8765" gives "::1" and 8765.
    const std::size_t colon = text.rfind(':');
    int port = 0;
    const char* end = text.data() + text.size();
    if (colon == std::string::npos || colon == 0 ||
        std::from_chars(text.data() + colon + 1, end, port).ptr != end || port < 0 ||
        port > 65535) {
        throw UsageError("--listen expects HOST:PORT, such as 127.0.0.1:8765");
    }
    // Written only once the whole text has passed, so a refused value leaves the options as they
    // were.
    options.host = text.substr(0, colon);
    options.port = port;
}

int Count(const std::string& option, const std::string& text) {
    int count = 0;
    const char* end = text.data() + text.size();
    // The number must reach the end of the text, so "8x" is refused. Empty text, or a number too
    // large for an int, leaves count at 0 and fails the lower bound.
    if (std::from_chars(text.data(), end, count).ptr != end || count < 1 || count > 256) {
        throw UsageError(option + " expects 1 to 256");
    }
    return count;
}

// Reads the options from left to right, so a repeated option keeps its last value. Throws
// UsageError at the first one it cannot take.
ServerOptions ParseOptions(int argc, char** argv, bool& help) {
    ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Takes the next argument and moves i onto it, so that the loop's own step then passes
        // over it. It must be called once for each option that has a value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                throw UsageError(option + " expects a value");
            }
            return argv[++i];
        };
        if (option == "--listen") {
            ParseListen(value(), options);
        } else if (option == "--db") {
            options.database = value();
        } else if (option == "--connections") {
            options.connections = Count(option, value());
        } else if (option == "--threads") {
            options.threads = Count(option, value());
        } else if (option == "--boards") {
            options.boards = Split(value());
        } else if (option == "--help" || option == "-h") {
            // Reading goes on after this, so a wrong option later in the line still ends in the
            // usage error.
            help = true;
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    ServerOptions options;
    try {
        options = ParseOptions(argc, argv, help);
    } catch (const UsageError& error) {
        std::cerr << "emoji-trio-scores: " << error.what() << '\n' << kUsage;
        // 2 stands for a wrong command line; a store or an address that cannot be opened ends with
        // 1.
        return 2;
    }
    if (help) {
        std::cout << kUsage;
        return 0;
    }
    // The signals that stop the server are taken by one thread of its own, not by whichever
    // worker happens to run.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the mask of the thread that starts them, so this comes before anything below
    // can start one. A thread left with these signals unblocked could take one, and the process
    // would end without stopping the server.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<scores::ScoreStore> store;
    try {
        store = scores::OpenScoreStore(options.database, options.connections);
    } catch (const std::exception& error) {
        std::cerr << "emoji-trio-scores: " << error.what() << '\n';
        return 1;
    }
    scores::ApiSettings settings;
    settings.boards = options.boards;
    scores::ScoresApi api(*store, settings);
    httplib::Server server;
    // A kept-alive connection holds its thread: enough threads for the clients at once.
    server.new_task_queue = [threads = options.threads] {
        // The server owns the queue it gets here and deletes it, hence the plain new.
        return new httplib::ThreadPool(threads);
    };
    api.Mount(server);
    // Port 0 asks the system for a free port; the number it gives replaces the 0, so that the line
    // printed below names the real one.
    if (options.port == 0) {
        options.port = server.bind_to_any_port(options.host);
    } else if (!server.bind_to_port(options.host, options.port)) {
        options.port = -1;
    }
    if (options.port < 0) {
        std::cerr << "emoji-trio-scores: cannot listen on " << options.host << ":" << options.port
                  << '\n';
        return 1;
    }
    std::thread stopper([&] {
        int signal = 0;
        // Sleeps until one of the blocked signals arrives, then makes the listening call in main
        // return.
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    stopper.detach();
    // Printed after the bind, when the port is already held, and flushed at once for whoever waits
    // on this line.
    std::cout << "emoji-trio-scores listening on " << options.host << ":" << options.port
              << std::endl;
    // Blocks for the server's whole life; main goes on to its normal return once the server is
    // stopped.
    server.listen_after_bind();
    return 0;
}
