/*
 * Turns PNG data and SDL surfaces into pictures that are decoded late, uploaded once per renderer
 * generation and let go of when unwanted. A PNG passes a header check first and only becomes
 * pixels through surface(), which decodes on the spot or collects what Prefetch started on a
 * worker. Regions and shrunk pictures hold a shared pointer to their source and get their pixels
 * through it. On uploads the result and usually drops the pixels. Workers touch only fields fixed
 * at construction, apart from a sheet's list of cuts, which cutsMutex_ guards; the other state
 * belongs to one thread.
 */
#include "platform/render/texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>

#include "platform/render/renderer.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

// No picture of the game comes near this; a larger one only costs memory, or the decoder.
constexpr std::uint32_t kLargestSide = 8192;
// Checked compares a header with these when the picture is made, so a later SetMaxSize leaves
// pictures already made as they were accepted or refused.
std::uint32_t maxWidth = kLargestSide;
std::uint32_t maxHeight = kLargestSide;

}  // namespace

// The restorable pictures, which a round of wanting looks over. Never destroyed: pictures that
// other statics hold go after it at exit.
std::vector<Texture*>& Texture::RestorablePictures() {
    static auto* pictures = new std::vector<Texture*>;
    return *pictures;
}

void Texture::SetMaxSize(int width, int height) {
    // A renderer that names no limit keeps the game's own.
    auto limit = [](int side) {
        // A side of 4096 stays 4096, 16384 becomes 8192, and 0 or -1 becomes 8192 as well.
        return side > 0 ? std::min(static_cast<std::uint32_t>(side), kLargestSide) : kLargestSide;
    };
    maxWidth = limit(width);
    maxHeight = limit(height);
}

bool Texture::FitsMaxSize(int width, int height) {
    return width >= 0 && height >= 0 && static_cast<std::uint32_t>(width) <= maxWidth &&
           static_cast<std::uint32_t>(height) <= maxHeight;
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes,
                                          const std::string& name) {
    // The picture owns a copy of the bytes, so the caller's span need only last for this call.
    return Checked(bytes, name, {.kept = {bytes.begin(), bytes.end()}, .file = {}});
}

std::shared_ptr<Texture> Texture::FromPngFile(const std::filesystem::path& file,
                                              std::uint64_t offset,
                                              std::span<const std::uint8_t> bytes,
                                              const std::string& name) {
    // Only the header check and the length use `bytes` here; the file itself is not opened until a
    // decoding needs it.
    return Checked(bytes, name, {.kept = {}, .file = file, .offset = offset, .size = bytes.size()});
}

std::shared_ptr<Texture> Texture::Checked(std::span<const std::uint8_t> bytes,
                                          const std::string& name, PngBytes png) {
    // SDL_image takes any format it recognises by its first bytes, whatever the type named; only
    // PNG bytes go on to a decoder. The signature is followed by the header chunk, whose first
    // fields are the width and the height.
    static constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::uint8_t kHeaderChunk[] = {'I', 'H', 'D', 'R'};
    // The signature takes 8 bytes, the chunk's length 4, its type 4, the width 4 and the height 4:
    // 24 in all. The size test comes first, since the reads below go up to byte 23 without a check
    // of their own.
    constexpr std::size_t kHeaderEnd = 24;
    if (bytes.size() < kHeaderEnd ||
        !std::ranges::equal(bytes.first(std::size(kPngSignature)), kPngSignature) ||
        !std::ranges::equal(bytes.subspan(12, 4), kHeaderChunk)) {
        Log::Error("Cannot decode the picture of " + name + ": it is not a PNG");
        return nullptr;
    }
    // Each byte is widened before the shift, so a top byte of 0x80 or more does not reach the sign
    // bit of an int. The bytes 00 00 01 40 give 320.
    auto bigEndian = [&](std::size_t at) {
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
    };
    const std::uint32_t headerWidth = bigEndian(16);
    const std::uint32_t headerHeight = bigEndian(20);
    // A header can name up to 4294967295, which would turn negative as an int. The clamp only
    // matters for refused pictures, as the limits are at most 8192.
    const int width = static_cast<int>(std::min<std::uint32_t>(headerWidth, INT_MAX));
    const int height = static_cast<int>(std::min<std::uint32_t>(headerHeight, INT_MAX));
    if (headerWidth > maxWidth || headerHeight > maxHeight) {
        // Refused before a single row is decoded: the decoder would take gigabytes for it, or
        // fail in the attempt. It stands as a picture whose decoding failed.
        std::promise<Decoded> refused;
        refused.set_value({nullptr, "Cannot decode the picture of " + name + ": it is " +
                                        std::to_string(headerWidth) + "x" +
                                        std::to_string(headerHeight) + " pixels, more than the " +
                                        std::to_string(maxWidth) + "x" + std::to_string(maxHeight) +
                                        " the renderer can draw"});
        // Made without its bytes, the picture is not restorable and stays off the list that rounds
        // go over. The future is already fulfilled, so Ready is true at once and the first
        // surface() logs the refusal and marks the decoding as failed.
        auto texture = std::shared_ptr<Texture>(new Texture({}, name, width, height));
        texture->decoding_ = refused.get_future();
        return texture;
    }
    return std::shared_ptr<Texture>(new Texture(std::move(png), name, width, height));
}

// Works from its arguments alone, which lets a worker call it. Kept bytes go straight to the
// decoder; otherwise the file's part is read into a buffer that lasts for the decoding.
Texture::Decoded Texture::Decode(const PngBytes& png, const std::string& name) {
    if (!png.kept.empty()) {
        return Decode(png.kept, name);
    }
    std::vector<std::uint8_t> bytes(png.size);
    std::ifstream in(png.file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(png.offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A missing file and one that has become too short both end here: asked for 1000 bytes and
    // given 600, the stream is in a failed state with gcount at 600.
    if (!in || static_cast<std::uint64_t>(in.gcount()) != png.size) {
        return {nullptr, "Cannot decode the picture of " + name + ": " + png.file.string() +
                             " can no longer be read"};
    }
    return Decode(bytes, name);
}

Texture::Decoded Texture::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    // The stream reads `bytes` in place without copying, so they must outlive the load. The 1
    // passed below hands the stream over to be closed, whether or not the load succeeds.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!decoded) {
        // SDL keeps its error text per thread, so it is copied into the result here, on the thread
        // that decoded.
        return {nullptr, "Cannot decode the picture of " + name + ": " + IMG_GetError()};
    }
    SDL_Surface* rgba = ToRgba(decoded);
    if (!rgba) {
        return {nullptr, "Cannot convert the picture of " + name + ": " + SDL_GetError()};
    }
    return {rgba, {}};
}

// Takes ownership of `surface`, which must not be null: it is either returned as it is or freed,
// even when the conversion fails and null comes back. The byte order R, G, B, A that results is
// what CutOut, ShrinkTo, AllOpaque and ColumnChanges count on, with alpha at byte 3.
SDL_Surface* Texture::ToRgba(SDL_Surface* surface) {
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

// With no PNG behind it, the picture is not restorable, so rounds of wanting pass it by. It does
// not go through Collect either, so SameColumns answers false for it.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, std::string name,
                                              Pixels pixels) {
    SDL_Surface* rgba = ToRgba(surface);
    if (!rgba) {
        Log::Error("Cannot convert the picture of " + name + ": " + SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(rgba, std::move(name), pixels));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pixel, nullptr, SDL_MapRGBA(pixel->format, 255, 255, 255, 255));
        // Kept, because On has to upload this one picture again for each new renderer, and
        // released pixels could not be decoded again.
        return FromSurface(pixel, "white", Pixels::Kept);
    }();
    return white;
}

std::shared_ptr<Texture> Texture::RegionOf(const std::shared_ptr<Texture>& sheet, Area area,
                                           std::string name) {
    // The sheet is tested before its size is read, and the width is subtracted from the sheet's
    // side because adding it to x could overflow. In a sheet 64 wide, a region 16 wide may start
    // at 48 at the latest.
    const bool inside = sheet && area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 &&
                        area.x <= sheet->width_ - area.width &&
                        area.y <= sheet->height_ - area.height;
    if (!inside) {
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(sheet, area, std::move(name)));
}

std::shared_ptr<Texture> Texture::Shrunk(const std::shared_ptr<Texture>& source, int width,
                                         int height) {
    if (!source || width <= 0 || height <= 0) {
        return nullptr;
    }
    if (width >= source->width_ && height >= source->height_) {
        return source;
    }
    // Each side is limited by itself, so nothing is enlarged: a 100x40 source asked for at 50x60
    // becomes 50x40.
    return std::shared_ptr<Texture>(
        new Texture(source, std::min(width, source->width_), std::min(height, source->height_)));
}

// The list shares ownership, so a sheet whose last region went away during the frame lives until
// the clear here.
void Texture::ReleaseSheetPixels() {
    for (const std::shared_ptr<Texture>& sheet : sheetsHoldingPixels_) {
        sheet->ReleasePixels();
    }
    sheetsHoldingPixels_.clear();
}

void Texture::BeginWantedRound() {
    ++round_;
    roundOpen_ = true;
}

void Texture::EndWantedRound() {
    if (!roundOpen_) {
        return;
    }
    roundOpen_ = false;
    // Nothing in this loop may make or destroy a picture, as that changes the list being walked.
    // If round 5 ends while a picture last wanted in 4 is still decoding, the round stays open and
    // the next call tries again, unless the picture has been wanted since.
    for (Texture* texture : RestorablePictures()) {
        if (texture->wantedIn_ != round_ && !texture->ReleaseUnlessDecoding()) {
            roundOpen_ = true;
        }
    }
}

bool Texture::ReleaseUnlessDecoding() {
    // Waiting zero seconds only asks whether the worker is done. Without this test ReleasePixels
    // would block the caller until the decoding ended.
    if (decoding_.valid() &&
        decoding_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return false;
    }
    {
        // A sheet's worker reads its bytes and writes its list of regions.
        const std::lock_guard lock(cutsMutex_);
        if (cutting_) {
            return false;
        }
    }
    ReleasePixels();
    // A renderer takes its textures with it when it is destroyed, so only one of the live
    // generation may be destroyed here.
    if (uploaded_ && uploadedTo_ == Renderer::LiveGeneration()) {
        SDL_DestroyTexture(uploaded_);
    }
    // Both fields must be reset: with uploadedTo_ still at the live generation, On would return
    // this null without trying to upload.
    uploaded_ = nullptr;
    // Uploaded again when next drawn, on whichever renderer draws it.
    uploadedTo_ = 0;
    return true;
}

bool Texture::Resident() const {
    return surface_ || decoding_.valid() ||
           (uploaded_ && uploadedTo_ == Renderer::LiveGeneration());
}

// The area is not checked here; RegionOf has done that against the sheet's size. Rows are copied
// one by one because either pitch may be wider than the pixels: with area.x 10 and area.y 2, row 3
// starts at 5 pitches plus 40 bytes.
SDL_Surface* Texture::CutOut(const SDL_Surface* sheet, Area area) {
    SDL_Surface* cut =
        SDL_CreateRGBSurfaceWithFormat(0, area.width, area.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!cut) {
        return nullptr;
    }
    const auto* from = static_cast<const std::uint8_t*>(sheet->pixels);
    auto* to = static_cast<std::uint8_t*>(cut->pixels);
    for (int row = 0; row < area.height; ++row) {
        std::memcpy(to + row * cut->pitch, from + (area.y + row) * sheet->pitch + area.x * 4,
                    static_cast<std::size_t>(area.width) * 4);
    }
    return cut;
}

SDL_Surface* Texture::ShrinkTo(const SDL_Surface* from, int width, int height) {
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!to) {
        return nullptr;
    }
    // Each source pixel counts towards the one pixel it falls in. Colours are weighed by their
    // alpha, so that the colour of a transparent pixel never darkens an edge.
    auto span = [](int at, int from, int to) {
        // Shrinking 5 columns to 2 gives 0 to 2 and 2 to 5, ends excluded, so neighbouring spans
        // meet without gap or overlap. At least one source pixel is in each span, which keeps
        // `count` from being 0.
        const int begin = at * from / to;
        return std::pair{begin, std::max(begin + 1, (at + 1) * from / to)};
    };
    for (int y = 0; y < height; ++y) {
        const auto [top, bottom] = span(y, from->h, height);
        auto* out = static_cast<std::uint8_t*>(to->pixels) + y * to->pitch;
        for (int x = 0; x < width; ++x) {
            const auto [left, right] = span(x, from->w, width);
            // The first three sums are colour times alpha, the fourth is alpha alone. A red of 200
            // at alpha 255 beside a fully transparent black gives 51000 and 255: red stays 200,
            // while alpha becomes 128.
            std::uint64_t sum[4] = {};
            for (int row = top; row < bottom; ++row) {
                const auto* in =
                    static_cast<const std::uint8_t*>(from->pixels) + row * from->pitch + left * 4;
                for (int column = left; column < right; ++column, in += 4) {
                    for (int channel = 0; channel < 3; ++channel) {
                        sum[channel] += std::uint64_t{in[channel]} * in[3];
                    }
                    sum[3] += in[3];
                }
            }
            // Colour is divided by the summed alpha but alpha by the number of pixels. Adding half
            // the divisor rounds to the nearest value, and a wholly transparent span gets colour 0
            // instead of a division by zero.
            const std::uint64_t count = static_cast<std::uint64_t>(bottom - top) * (right - left);
            for (int channel = 0; channel < 3; ++channel) {
                out[x * 4 + channel] =
                    sum[3] ? static_cast<std::uint8_t>((sum[channel] + sum[3] / 2) / sum[3]) : 0;
            }
            out[x * 4 + 3] = static_cast<std::uint8_t>((sum[3] + count / 2) / count);
        }
    }
    return to;
}

// Recurses down to the picture that has the PNG, then cuts or shrinks on the way back. A 64x64
// region of a 1024x1024 sheet, shrunk to 16x16, decodes the whole sheet, cuts 64x64 and averages
// that. Each step frees the larger surface it was given. A source made from a surface has no PNG
// and ends in the error.
Texture::Decoded Texture::DecodeAfresh() const {
    if (!sheet_ && !original_) {
        return png_.empty() ? Decoded{nullptr, "Cannot decode the picture of " + name_}
                            : Decode(png_, name_);
    }
    const Decoded whole = sheet_ ? sheet_->DecodeAfresh() : original_->DecodeAfresh();
    if (!whole.surface) {
        return whole;
    }
    SDL_Surface* pixels =
        sheet_ ? CutOut(whole.surface, area_) : ShrinkTo(whole.surface, width_, height_);
    SDL_FreeSurface(whole.surface);
    if (!pixels) {
        return {nullptr, "Cannot make the picture of " + name_ + ": " + SDL_GetError()};
    }
    return {pixels, {}};
}

bool Texture::AllOpaque(const SDL_Surface* rgba) {
    // Most pictures that are not opaque show it in their first pixels, so this is quick for them.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255) {
                return false;
            }
        }
    }
    // An empty picture hides nothing, so it does not count as opaque.
    return rgba->w > 0 && rgba->h > 0;
}

// First marks each column that differs from its right neighbour in some row, then sums the marks
// from the left. Columns A A B B give the marks 0 1 0 0 and the result 0 0 1 1. Sixteen bits
// suffice, as a PNG side of at most 8192 allows 8191 changes.
std::vector<std::uint16_t> Texture::ColumnChanges(const SDL_Surface* rgba) {
    std::vector<std::uint8_t> differs(static_cast<std::size_t>(std::max(0, rgba->w)), 0);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x + 1 < rgba->w; ++x) {
            differs[x] |= std::memcmp(row + x * 4, row + x * 4 + 4, 4) != 0;
        }
    }
    std::vector<std::uint16_t> changes(differs.size(), 0);
    for (std::size_t x = 1; x < changes.size(); ++x) {
        changes[x] = static_cast<std::uint16_t>(changes[x - 1] + differs[x - 1]);
    }
    return changes;
}

// The counts never fall from left to right, so equal counts at both ends mean no change in
// between. For A A B B, columns 2 to 3 are alike (1 and 1) and 1 to 2 are not (0 and 1). While the
// counts are unknown the list is empty, and the range test answers false.
bool Texture::SameColumns(int first, int last) const {
    const int columns = static_cast<int>(columnChanges_.size());
    if (first < 0 || last >= columns || first > last) {
        return false;
    }
    return columnChanges_[first] == columnChanges_[last];
}

Texture::Texture(SDL_Surface* surface, std::string name, Pixels pixels)
    : surface_(surface),
      opaque_(AllOpaque(surface)),
      pixels_(pixels),
      name_(std::move(name)),
      width_(surface->w),
      height_(surface->h) {}

Texture::Texture(PngBytes png, std::string name, int width, int height)
    : png_(std::move(png)),
      pixels_(Pixels::ReleasedOnUpload),
      name_(std::move(name)),
      width_(width),
      height_(height) {
    // A PNG refused for its size comes with no bytes and stays off the list. The destructor asks
    // the same question, so the answer must not change during the picture's life.
    if (Restorable()) {
        RestorablePictures().push_back(this);
    }
}

Texture::Texture(std::shared_ptr<Texture> sheet, Area area, std::string name)
    : sheet_(std::move(sheet)),
      area_(area),
      pixels_(Pixels::ReleasedOnUpload),
      name_(std::move(name)),
      width_(area.width),
      height_(area.height) {
    RestorablePictures().push_back(this);
}

Texture::Texture(std::shared_ptr<Texture> original, int width, int height)
    : original_(std::move(original)),
      pixels_(Pixels::ReleasedOnUpload),
      name_(original_->name_ + " at " + std::to_string(width) + "x" + std::to_string(height)),
      width_(width),
      height_(height) {
    RestorablePictures().push_back(this);
}

// Workers started by Prefetch read this object's fields, so ReleasePixels has to wait for them
// before any member goes. A sheet's cutter_ is waited for when its future is destroyed, which by
// declaration order happens before the mutex, the list and the PNG go.
Texture::~Texture() {
    if (Restorable()) {
        std::erase(RestorablePictures(), this);
    }
    // A texture of a renderer that is gone went with it.
    if (uploaded_ && uploadedTo_ == Renderer::LiveGeneration()) {
        SDL_DestroyTexture(uploaded_);
    }
    ReleasePixels();
}

void Texture::Prefetch() {
    Want();
    const bool uploaded = uploaded_ && uploadedTo_ == Renderer::LiveGeneration();
    if (uploaded || surface_ || decoding_.valid() || decodeFailed_) {
        return;
    }
    if (original_) {
        // The worker reads only what never changes: the source's PNG and place.
        decoding_ = std::async(std::launch::async, [this] {
            Decoded decoded = DecodeAfresh();
            SDL_TLSCleanup();
            return decoded;
        });
        return;
    }
    if (sheet_) {
        // A sheet decoding (or refused) on its own serves its regions when they are drawn.
        if (!sheet_->decoding_.valid() && !sheet_->decodeFailed_) {
            // The future belongs to the region, while the decoding runs on the sheet's worker
            // along with other regions' cuts.
            decoding_ = sheet_->CutOnWorker(area_);
        }
        return;
    }
    if (png_.empty()) {
        return;
    }
    // The worker reads the bytes' place, which stays untouched until the decoding is collected.
    decoding_ = std::async(std::launch::async, [png = &png_, name = name_] {
        Decoded decoded = Decode(*png, name);
        // SDL lets go of a thread's error text by itself only on threads it started.
        SDL_TLSCleanup();
        return decoded;
    });
}

// Polls without blocking. With nothing in hand and no worker running, a PNG or a shrunk picture
// still has its decoding ahead and is not ready; a surface picture whose pixels were released has
// nothing to wait for and is.
bool Texture::Ready() const {
    if (decoding_.valid()) {
        return decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    const bool uploaded = uploaded_ && uploadedTo_ == Renderer::LiveGeneration();
    if (uploaded || surface_ || decodeFailed_) {
        return true;
    }
    // A region not cut on a worker is cut on the spot once its sheet's pixels are there.
    return sheet_ ? sheet_->Ready() : png_.empty() && !original_;
}

// Called on the sheet. Adding the cut and looking at cutting_ under one lock means that either the
// running worker still finds the cut or a new worker is started for it.
std::future<Texture::Decoded> Texture::CutOnWorker(Area area) {
    std::promise<Decoded> pixels;
    std::future<Decoded> future = pixels.get_future();
    const std::lock_guard lock(cutsMutex_);
    cuts_.push_back({area, std::move(pixels)});
    if (!cutting_) {
        cutting_ = true;
        // Assigning over the future of an earlier worker waits for that worker to end, with the
        // lock held. This does not deadlock because a worker that has set cutting_ to false does
        // not lock again; CutAll must keep to that.
        cutter_ = std::async(std::launch::async, [this] { CutAll(); });
    }
    return future;
}

// Decodes png_ directly, so the sheet must be a PNG picture itself, not a region or a shrunk one.
// The list is swapped out under the lock and cut without it, so new areas can join meanwhile.
// Finding the list empty and clearing cutting_ must stay under the same lock, or a cut added
// between them would be left waiting.
void Texture::CutAll() {
    // One decoding serves every region asked for while it runs; the sheet's pixels go with it.
    const Decoded sheet = Decode(png_, name_);
    for (;;) {
        std::vector<Cut> cuts;
        {
            const std::lock_guard lock(cutsMutex_);
            if (cuts_.empty()) {
                cutting_ = false;
                break;
            }
            cuts.swap(cuts_);
        }
        for (Cut& cut : cuts) {
            // When the sheet did not decode, each region still gets an answer, with the sheet's
            // error, so that nobody waits on its future forever.
            Decoded region{nullptr, sheet.error};
            if (sheet.surface && !(region.surface = CutOut(sheet.surface, cut.area))) {
                region.error = "Cannot cut a picture out of " + name_ + ": " + SDL_GetError();
            }
            cut.pixels.set_value(std::move(region));
        }
    }
    SDL_FreeSurface(sheet.surface);
    SDL_TLSCleanup();
}

Texture::Decoded Texture::CutFromSheet() {
    // This may decode the sheet here or wait for its worker, and a failure is logged by the
    // sheet's own Collect.
    const SDL_Surface* sheet = sheet_->surface();
    if (!sheet) {
        return {nullptr, "Cannot decode the picture of " + sheet_->name_};
    }
    // Kept until the frame is painted, for the other regions drawn in it.
    if (std::ranges::find(sheetsHoldingPixels_, sheet_) == sheetsHoldingPixels_.end()) {
        sheetsHoldingPixels_.push_back(sheet_);
    }
    SDL_Surface* pixels = CutOut(sheet, area_);
    return {pixels,
            pixels ? std::string() : "Cannot cut the picture of " + name_ + ": " + SDL_GetError()};
}

// A decoding already under way is waited for instead of starting a second one. A surface picture
// whose pixels were released matches no branch and returns null with decodeFailed_ still false,
// which is how On tells that case from a failed decoding.
const SDL_Surface* Texture::surface() {
    if (!surface_ && !decoding_.valid() && !decodeFailed_) {
        if (sheet_) {
            Collect(CutFromSheet());
        } else if (original_) {
            Collect(DecodeAfresh());
        } else if (!png_.empty()) {
            Collect(Decode(png_, name_));
        }
    }
    if (decoding_.valid()) {
        Collect(decoding_.get());
    }
    return surface_;
}

// Takes ownership of the surface. What is learnt of opacity and columns stays after the pixels are
// released, so opaque() and SameColumns go on answering once the picture is uploaded.
void Texture::Collect(Decoded decoded) {
    surface_ = decoded.surface;
    decodeFailed_ = !surface_;
    if (!decodeFailed_) {
        opaque_ = AllOpaque(surface_);
        columnChanges_ = ColumnChanges(surface_);
        return;
    }
    // A sheet that does not decode is said once, not once for each of its regions.
    if (sheet_) {
        // If three prefetched regions share a sheet that does not decode, the first one collected
        // logs the error and marks the sheet, and the other two return here in silence.
        if (sheet_->decodeFailed_) {
            return;
        }
        sheet_->decodeFailed_ = true;
    }
    Log::Error(decoded.error);
}

// Blocks while a worker is still decoding, since its surface has to be collected to be freed. An
// error collected this way is dropped without setting decodeFailed_, so the picture may be decoded
// again. Freeing a null surface does nothing.
void Texture::ReleasePixels() {
    if (decoding_.valid()) {
        SDL_FreeSurface(decoding_.get().surface);
    }
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

// The upload is recorded under the live generation, not under `renderer`, so the renderer passed
// must be the live one.
SDL_Texture* Texture::On(SDL_Renderer* renderer) {
    // A failed upload is not tried again on the same renderer, so it is logged once.
    if (uploadedTo_ == Renderer::LiveGeneration()) {
        return uploaded_;
    }
    // Set before the attempt, so that a failure is remembered too. The old texture is only
    // forgotten, as it went with its renderer.
    uploadedTo_ = Renderer::LiveGeneration();
    uploaded_ = nullptr;
    if (!surface()) {
        if (!decodeFailed_) {
            Log::Error("Cannot upload the picture of " + name_ +
                       ": its pixels were let go after an earlier renderer had them");
        }
        return nullptr;
    }
    uploaded_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!uploaded_) {
        Log::Error("Cannot upload the picture of " + name_ + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded_, SDL_ScaleModeLinear);
    // The texture has its own copy of the pixels by now, so the surface is no longer needed for
    // drawing.
    if (pixels_ == Pixels::ReleasedOnUpload) {
        ReleasePixels();
    }
    return uploaded_;
}

}  // namespace platform
