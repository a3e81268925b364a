/*
 * Draws all numbers from one shared generator, seeded from the system's random device until Seed
 * is called. Each draw advances it, so adding or reordering draws changes what a seeded run gets
 * afterwards.
 */
#include "platform/scene/random.h"

namespace platform {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // The standard distributions differ between libraries; rejection sampling keeps draws
    // uniform and identical everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // The largest multiple of span within reach; draws from it upwards would favour low
    // remainders.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Value() {
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    // The shift leaves 24 bits, which a float holds exactly; the largest, 16777215, gives exactly
    // 1.
    return static_cast<float>(Generator()() >> 40) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace platform
