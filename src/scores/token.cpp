/*
 * Makes random tokens, hashes them and compares the hashes. Tokens and hashes both leave as
 * lowercase hexadecimal text, and a failure of the system or of OpenSSL throws instead of
 * returning a value.
 */
#include "scores/token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <array>
#include <stdexcept>

namespace scores {
namespace {

std::string Hexadecimal(const unsigned char* bytes, std::size_t size) {
    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first: 0xaf gives "af".
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0xf];
    }
    return text;
}

}  // namespace

std::string NewToken() {
    std::array<unsigned char, 32> bytes{};
    // A short read counts as a failure too, so no token holds bytes left at zero.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("the system gives no random bytes for a token");
    }
    return Hexadecimal(bytes.data(), bytes.size());
}

std::string TokenHash(std::string_view token) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("cannot hash a token");
    }
    return Hexadecimal(digest.data(), size);
}

bool SameHash(std::string_view a, std::string_view b) {
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace scores
