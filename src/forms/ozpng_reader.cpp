#include "forms/ozpng_reader.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string_view>

#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

using platform::Sprite;
using platform::Texture;

// Our renderer takes uncompressed 32-bit RGBA only, so every container's texture is in it.
constexpr std::string_view kTextureFormat = "RGBA32";
constexpr std::size_t kReadChunk = 32768;

[[noreturn]] void Fail(const std::string& name, const std::string& why) {
    throw platform::ResourceError(name, "sprite container \"" + name + "\" " + why);
}

bool ReadExactly(std::istream& in, std::uint8_t* bytes, std::size_t size) {
    in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

// Everything left in the stream, read in chunks. A stream that can tell how much is left gets
// room for it at once: the image is most of a container, and a buffer grown step by step is
// copied again at every step.
std::vector<std::uint8_t> ReadRest(std::istream& in) {
    std::vector<std::uint8_t> bytes;
    if (const auto here = in.tellg(); here != -1 && in.seekg(0, std::ios::end)) {
        const auto end = in.tellg();
        in.seekg(here);
        if (end > here) {
            bytes.reserve(static_cast<std::size_t>(end - here));
        }
    }
    std::array<char, kReadChunk> chunk;
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + in.gcount());
    }
    return bytes;
}

// Stands in for an image that does not decode: one transparent pixel, so its sprites draw
// nothing instead of the plain rectangle an image without a sprite would show.
std::shared_ptr<Texture> BlankTexture(const std::string& name) {
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(pixel, nullptr, 0);
    return Texture::FromSurface(pixel, name);
}

std::shared_ptr<const Sprite> MakeSprite(const std::shared_ptr<Texture>& texture,
                                         platform::Rect rect, platform::Border border,
                                         std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixelsPerUnit = OZPNGReader::kPixelsPerUnit;
    sprite->border = border;
    sprite->name = std::move(name);
    return sprite;
}

platform::Rect WholeOf(const Texture& texture) {
    return {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
}

// Records count their top edge down from the image's top; sprites count up from its bottom.
// Wide arithmetic: a broken record must not overflow.
platform::Rect RectOf(const OZPNGReader::Selection& s, int imageHeight) {
    const std::int64_t bottom = std::int64_t{imageHeight} - s.y - s.h;
    return {static_cast<float>(s.x), static_cast<float>(bottom), static_cast<float>(s.w),
            static_cast<float>(s.h)};
}

platform::Border BorderOf(const OZPNGReader::Selection& s) {
    return {static_cast<float>(s.bx), static_cast<float>(s.by), static_cast<float>(s.bz),
            static_cast<float>(s.bw)};
}

}  // namespace

std::vector<OZPNGReader::Selection> OZPNGReader::ReadSelections(std::istream& in,
                                                                const std::string& name) {
    std::array<std::uint8_t, ozpng::kCountSize> countBytes;
    if (!ReadExactly(in, countBytes.data(), countBytes.size())) {
        Fail(name, "is too short to hold its count");
    }
    const std::int32_t count = ozpng::ReadInt32(countBytes.data());
    if (count < 0) {
        Fail(name, "has a negative count, " + std::to_string(count));
    }
    // Records are taken one at a time, so a count larger than the bytes can hold ends in an
    // error at the end of the bytes, never in a large allocation up front.
    std::vector<Selection> selections;
    std::array<std::uint8_t, ozpng::kRecordSize> record;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!ReadExactly(in, record.data(), record.size())) {
            Fail(name, "is shorter than its count says: it ends in record " + std::to_string(i) +
                           " of " + std::to_string(count));
        }
        selections.push_back(ozpng::DecodeRecord(record.data()));
    }
    return selections;
}

OZPNGReader::Contents OZPNGReader::ReadOZPNG(std::istream& in, const std::string& name,
                                             const std::filesystem::path& file) {
    Contents contents{ReadSelections(in, name), {}};
    const std::streamoff imageAt = in.tellg();
    const std::vector<std::uint8_t> image = ReadRest(in);

    platform::Log::Info("OZPNGReader: mainTex.format = " + std::string(kTextureFormat));
    std::shared_ptr<Texture> texture =
        file.empty() || imageAt < 0
            ? Texture::FromPng(image, name)
            : Texture::FromPngFile(file, static_cast<std::uint64_t>(imageAt), image, name);
    const bool decoded = texture != nullptr;
    if (!decoded) {
        texture = BlankTexture(name);
    }

    if (contents.selections.empty()) {
        contents.sprites.push_back(MakeSprite(texture, WholeOf(*texture), {}, name));
        return contents;
    }
    contents.sprites.reserve(contents.selections.size());
    for (const Selection& s : contents.selections) {
        std::string spriteName = name + "/" + std::to_string(s.num);
        if (!decoded) {
            contents.sprites.push_back(
                MakeSprite(texture, WholeOf(*texture), {}, std::move(spriteName)));
            continue;
        }
        // Each sprite is a region of its own, so that only the sprites drawn are uploaded; one
        // that reaches past the image's edges is drawn from the whole image, as recorded.
        if (auto region = Texture::RegionOf(texture, {s.x, s.y, s.w, s.h}, spriteName)) {
            contents.sprites.push_back(
                MakeSprite(region, WholeOf(*region), BorderOf(s), std::move(spriteName)));
        } else {
            contents.sprites.push_back(MakeSprite(texture, RectOf(s, texture->height()),
                                                  BorderOf(s), std::move(spriteName)));
        }
    }
    return contents;
}

}  // namespace trio
