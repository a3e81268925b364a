#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The byte layout of a sprite container, shared by the game's reader and the packer that writes
// the containers at build time: a count, that many records of ten 32-bit little-endian integers,
// then one PNG holding every sprite.
namespace trio::ozpng {

// One record: a numbered rectangle of the image, its top-left corner counted from the image's
// top-left, and its nine-slice borders (left, bottom, right, top; 0 for none).
struct Selection {
    std::int32_t num = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    std::int32_t bx = 0;
    std::int32_t by = 0;
    std::int32_t bz = 0;
    std::int32_t bw = 0;

    friend bool operator==(const Selection&, const Selection&) = default;
};

constexpr std::size_t kIntSize = 4;
constexpr std::size_t kCountSize = kIntSize;
constexpr std::size_t kRecordFields = 10;  // the nine of Selection, then one reserved
constexpr std::size_t kRecordSize = kRecordFields * kIntSize;

inline std::int32_t ReadInt32(const std::uint8_t* bytes) {
    const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

inline void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// `record` holds kRecordSize bytes; the reserved field is ignored.
inline Selection DecodeRecord(const std::uint8_t* record) {
    const auto field = [record](std::size_t i) { return ReadInt32(record + i * kIntSize); };
    return {field(0), field(1), field(2), field(3), field(4),
            field(5), field(6), field(7), field(8)};
}

// A whole container: the records in the given order, then the PNG.
inline std::vector<std::uint8_t> EncodeContainer(std::span<const Selection> selections,
                                                 std::span<const std::uint8_t> png) {
    std::vector<std::uint8_t> out;
    out.reserve(kCountSize + selections.size() * kRecordSize + png.size());
    AppendInt32(out, static_cast<std::int32_t>(selections.size()));
    for (const Selection& s : selections) {
        for (const std::int32_t value : {s.num, s.x, s.y, s.w, s.h, s.bx, s.by, s.bz, s.bw, 0}) {
            AppendInt32(out, value);
        }
    }
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

}  // namespace trio::ozpng
