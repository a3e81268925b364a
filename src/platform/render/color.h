/*
 * Holds a floating-point colour and its arithmetic, all usable at compile time; results are not
 * clamped to the 0 to 1 range.
 */
#pragma once

#include <cstdint>

namespace platform {

// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Maps 0 to 0 and 255 to 1, so 51 becomes 0.2.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // Tints channel by channel: white leaves the other colour unchanged.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha along with the colour channels.
    friend constexpr Color operator*(Color x, float k) {
        return {x.r * k, x.g * k, x.b * k, x.a * k};
    }
    friend constexpr bool operator==(Color, Color) = default;
};

// A `t` outside 0 to 1 extrapolates: from 0 to 1 at 1.5 gives 1.5.
constexpr Color Lerp(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace platform
