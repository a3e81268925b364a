/*
 * Tests the parts of the scores service that need neither a server nor a store: the check of
 * player names, the making and hashing of tokens, and the rate limiter. Names run through a table
 * in which nullopt means refused. The limiter takes the time as an argument, so the test moves its
 * clock without waiting.
 */
#include "scores/scores_protocol.h"

#include <gtest/gtest.h>

#include "scores/rate_limiter.h"
#include "scores/token.h"

namespace scores {
namespace {

// Spaces at the ends are cut and those inside are kept, so a name of spaces alone ends up empty
// and is refused.
TEST(PlayerName, IsTrimmedValidUtf8OfAtMost32CodePoints) {
    struct Case {
        std::string name;
        std::optional<std::string> kept;
    };
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Анна Петрова ", "Анна Петрова"},
        {"🙂🙂", "🙂🙂"},
        {std::string(32, 'a'), std::string(32, 'a')},
        {std::string(33, 'a'), std::nullopt},
        // 32 Cyrillic letters are 64 bytes and still a name.
        {[] {
             std::string s;
             for (int i = 0; i < 32; ++i)
                 s += "ж";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 32; ++i)
                 s += "ж";
             return s;
         }()},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"tab\there", std::nullopt},
        {"line\nbreak", std::nullopt},
        {"\xc3\x28", std::nullopt},          // a broken sequence
        {"\xc0\xaf", std::nullopt},          // an overlong slash
        {"\xed\xa0\x80", std::nullopt},      // a surrogate
        {"\xf4\x90\x80\x80", std::nullopt},  // past U+10FFFF
        {"cut\xe2\x82", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerNameOf(c.name), c.kept) << c.name;
    }
}

TEST(Token, IsRandomHexadecimalAndItsHashIsSha256) {
    const std::string token = NewToken();
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(NewToken(), token);
    // The known SHA-256 digest of "abc", which also fixes the written form as lowercase
    // hexadecimal.
    EXPECT_EQ(TokenHash("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(SameHash(TokenHash(token), TokenHash(token)));
    EXPECT_FALSE(SameHash(TokenHash(token), TokenHash("other")));
    // Hashes of unequal length differ, even when one is the beginning of the other.
    EXPECT_FALSE(SameHash("ab", "abc"));
}

TEST(RateLimiter, AllowsABurstThenRefillsWithTime) {
    RateLimiter limiter({.perSecond = 2, .burst = 3});
    const auto start = RateLimiter::Clock::time_point{};
    EXPECT_TRUE(limiter.Allow("a", start));
    EXPECT_TRUE(limiter.Allow("a", start));
    EXPECT_TRUE(limiter.Allow("a", start));
    EXPECT_FALSE(limiter.Allow("a", start));
    // Another caller has a bucket of its own.
    EXPECT_TRUE(limiter.Allow("b", start));
    // Half a second at 2 a second gives back exactly one request, so the next one at the same
    // moment is refused.
    EXPECT_TRUE(limiter.Allow("a", start + std::chrono::milliseconds(500)));
    EXPECT_FALSE(limiter.Allow("a", start + std::chrono::milliseconds(500)));
}

}  // namespace
}  // namespace scores
