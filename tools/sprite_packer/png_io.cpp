/*
 * Reads image files into 32-bit RGBA surfaces and turns surfaces into PNG bytes held in memory.
 * Encoding goes through a custom SDL stream whose callbacks share one byte vector, reached through
 * the stream's user pointer, so no temporary file is needed. Failures become std::runtime_error
 * carrying the library's message.
 */
#include "sprite_packer/png_io.h"

#include <SDL2/SDL_image.h>

#include <stdexcept>
#include <string>

namespace sprite_packer {
namespace {

std::vector<std::uint8_t>& Sink(SDL_RWops* stream) {
    // The cast from void* holds only because EncodePng stores a pointer to this exact vector type,
    // and the vector must outlive the stream.
    return *static_cast<std::vector<std::uint8_t>*>(stream->hidden.unknown.data1);
}

// An SDL stream that appends whatever is written to a byte vector.
std::size_t Append(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Sink(stream).insert(Sink(stream).end(), bytes, bytes + size * count);
    return count;
}

Sint64 SizeOf(SDL_RWops* stream) {
    return static_cast<Sint64>(Sink(stream).size());
}

// Only "where am I" is answered: the encoder writes straight through.
Sint64 Tell(SDL_RWops* stream, Sint64 offset, int whence) {
    // Writes only append, so the current position and the end coincide: after 8 bytes, offset 0
    // from either gives 8. Other requests get -1, SDL's seek error.
    return offset == 0 && whence != RW_SEEK_SET ? SizeOf(stream) : -1;
}

std::size_t NoRead(SDL_RWops*, void*, std::size_t, std::size_t) {
    return 0;
}

int NoClose(SDL_RWops*) {
    return 0;
}

}  // namespace

Surface NewRgbaSurface(int width, int height) {
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        throw std::runtime_error("cannot make a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " picture: " + SDL_GetError());
    }
    SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

Surface LoadRgbaPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
    }
    Surface rgba(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    // The conversion makes a new surface, so the loaded one is released here, ahead of the check,
    // on success and failure alike.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        throw std::runtime_error("cannot convert " + file.string() + ": " + SDL_GetError());
    }
    return rgba;
}

std::vector<std::uint8_t> EncodePng(SDL_Surface* surface) {
    std::vector<std::uint8_t> bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        throw std::runtime_error(std::string("cannot encode a PNG: ") + SDL_GetError());
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = SizeOf;
    stream->seek = Tell;
    stream->read = NoRead;
    stream->write = Append;
    stream->close = NoClose;
    stream->hidden.unknown.data1 = &bytes;
    // The 0 keeps SDL_image from closing the stream; it is freed below before the result is
    // checked, so a failure releases it too.
    const int result = IMG_SavePNG_RW(surface, stream, 0);
    SDL_FreeRW(stream);
    if (result != 0) {
        throw std::runtime_error(std::string("cannot encode a PNG: ") + IMG_GetError());
    }
    return bytes;
}

}  // namespace sprite_packer
