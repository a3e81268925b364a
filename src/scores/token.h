#pragma once

#include <string>
#include <string_view>

namespace scores {

// A player's secret: 32 bytes from the system's secure source, as 64 hexadecimal digits. The
// server keeps only its hash, and the token itself is never written to a log.
std::string NewToken();
// The SHA-256 of the token, as 64 hexadecimal digits.
std::string TokenHash(std::string_view token);
// Compares two hashes in a time that does not depend on where they differ.
bool SameHash(std::string_view a, std::string_view b);

}  // namespace scores
