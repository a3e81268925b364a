#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "scores/open_store.h"
#include "scores/postgres_database.h"

namespace testing_support {

// The engines the scores' storage and API tests run on: SQLite in memory, and PostgreSQL on the
// throwaway server that ./test starts (EMOJI_TRIO_TEST_POSTGRES). Without one the PostgreSQL
// cases are skipped, except under CI, where they fail.
inline const std::string kStoreKinds[] = {"sqlite", "postgres"};

// A store of the kind on a database of its own, dropped at the end.
class TestStore {
  public:
    explicit TestStore(const std::string& kind) {
        if (kind == "sqlite") {
            store_ = scores::OpenScoreStore(":memory:");
            return;
        }
        const char* server = std::getenv("EMOJI_TRIO_TEST_POSTGRES");
        if (!server || !*server) {
            return;
        }
        server_ = server;
        std::random_device seed;
        database_ = "scores_test_" + std::to_string(seed()) + std::to_string(seed());
        scores::PostgresDatabase(server_).Execute("CREATE DATABASE " + database_);
        store_ = scores::OpenScoreStore(Location(), 4);
    }
    ~TestStore() {
        store_.reset();
        if (!database_.empty()) {
            scores::PostgresDatabase(server_).Execute("DROP DATABASE " + database_ +
                                                      " WITH (FORCE)");
        }
    }
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    // Null when the kind has no server here.
    std::unique_ptr<scores::ScoreStore> Take() { return std::move(store_); }
    static bool Missing(const std::string& kind) {
        const char* server = std::getenv("EMOJI_TRIO_TEST_POSTGRES");
        return kind == "postgres" && (!server || !*server);
    }

  private:
    // The server's address with this test's database in place of the one it names.
    std::string Location() const {
        const std::string prefix = "postgresql:///";
        const auto query = server_.find('?');
        return prefix + database_ + (query == std::string::npos ? "" : server_.substr(query));
    }

    std::string server_;
    std::string database_;
    std::unique_ptr<scores::ScoreStore> store_;
};

// Skips a PostgreSQL case that has no server, or fails it under CI.
#define SKIP_WITHOUT_STORE(kind)                                                           \
    if (testing_support::TestStore::Missing(kind)) {                                       \
        if (std::getenv("CI")) {                                                           \
            FAIL() << "CI runs the PostgreSQL tests: EMOJI_TRIO_TEST_POSTGRES is not set"; \
        }                                                                                  \
        GTEST_SKIP() << "no PostgreSQL server (./test starts one)";                        \
    }

}  // namespace testing_support
