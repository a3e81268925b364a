#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A picture, uploaded to the renderer the first time it is drawn. Its pixels stay in memory only
// until then: the upload holds them from there on. A picture decoded from a PNG (or cut from one)
// can be had again, so it holds neither pixels nor upload once a round of wanting passes without
// anybody wanting it (see BeginWantedRound); pictures made from surfaces hold theirs for good.
// Pictures are made, wanted and let go of on the game's thread.
class Texture : public std::enable_shared_from_this<Texture> {
  public:
    // Whether a picture made from a surface keeps its pixels after the upload, for a later
    // renderer (a texture that belongs to every run, such as White) or lets go of them.
    enum class Pixels { ReleasedOnUpload, Kept };

    // A PNG, sized at once from its header and decoded when first needed, or ahead of that on a
    // worker thread by Prefetch. Its bytes are kept, so that its pixels can be released after
    // the upload and decoded again for another renderer. Null, with an error line naming
    // `name`, when the bytes are not a PNG. A PNG that does not decode says so in the log when it
    // is first used, and draws nothing; so does one larger than the maximum size, refused from
    // its header before any decoding.
    static std::shared_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes,
                                            const std::string& name);
    // The same for a PNG that lies in `file` from `offset` on, as `bytes`: the bytes are not kept
    // but read from the file again at each decoding. A file that can no longer be read then is
    // said in the log as a PNG that does not decode.
    static std::shared_ptr<Texture> FromPngFile(const std::filesystem::path& file,
                                                std::uint64_t offset,
                                                std::span<const std::uint8_t> bytes,
                                                const std::string& name);
    // Takes ownership of `surface`, converted to 32-bit RGBA.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name,
                                                Pixels pixels = Pixels::ReleasedOnUpload);
    // The largest picture FromPng takes, as the renderer tells it; at most (and by default, or
    // for 0) 8192 on a side.
    static void SetMaxSize(int width, int height);
    // Whether FromPng takes a picture of this size.
    static bool FitsMaxSize(int width, int height);
    // One opaque white pixel: plain rectangles are drawn with it.
    static const std::shared_ptr<Texture>& White();

    // Pixels of a picture: from its left edge and from its top row down.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // The part `area` of a PNG picture (a sheet of many sprites), cut out of the sheet's pixels
    // when first needed, so that only the parts of a sheet that are drawn are ever uploaded.
    // Regions prefetched together share one decoding of their sheet on a worker. Null when the
    // area does not lie wholly inside the sheet.
    static std::shared_ptr<Texture> RegionOf(const std::shared_ptr<Texture>& sheet, Area area,
                                             std::string name);
    // `source` (a PNG picture or a region of one) shrunk to `width` × `height`, each pixel the
    // average of those it covers, for a picture drawn far smaller than it was made: only the
    // small pixels are ever held or uploaded, decoded from the source's PNG (on a worker when
    // prefetched) without the source's own pixels being kept. The source itself when it is no
    // larger than that; null without a source or for an empty size.
    static std::shared_ptr<Texture> Shrunk(const std::shared_ptr<Texture>& source, int width,
                                           int height);
    // Called once a frame is painted: sheets decoded on the spot for their regions let go of
    // their pixels.
    static void ReleaseSheetPixels();

    // Starts a round of wanting: the pictures drawn or asked for (Prefetch) from here until the
    // round ends are wanted; those that were not let go of their pixels and uploads when it ends,
    // to be decoded again when they are next drawn or asked for.
    static void BeginWantedRound();
    // Ends the round begun, if one is open, once a frame has been drawn in it. A picture still
    // decoding on a worker is let go of at a later call, which keeps the round open till then.
    static void EndWantedRound();
    // Whether the picture holds pixels or an upload (on any renderer), or has them on their way.
    bool Resident() const;

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }

    // Marks the picture wanted in this round of wanting; drawing it does.
    void Want() { wantedIn_ = round_; }
    // Starts decoding a PNG (or cutting a region) on a worker thread, unless its pixels are
    // there or on their way; the picture is wanted.
    void Prefetch();
    // Whether drawing it now would not wait: its pixels are in memory or on `renderer`'s side, or
    // it has none to wait for.
    bool Ready() const;
    // Whether every one of its pixels is known to be fully opaque (known once its pixels have
    // been in memory), so that a picture of it hides whatever lies under it.
    bool opaque() const { return opaque_; }
    // Whether its columns `first` to `last` (from the left, both included) are known to be alike
    // pixel for pixel (known for a PNG picture once its pixels have been in memory): stretched
    // across, such a picture shows the same in every column however far it is stretched.
    bool SameColumns(int first, int last) const;
    // The pixels, decoded (or waited for) when they are not in memory; null when they cannot be
    // had: a PNG that did not decode, or a surface's pixels released after their upload.
    const SDL_Surface* surface();

    // The texture on `renderer`, uploaded on first use; null when the upload or the decoding
    // fails.
    SDL_Texture* On(SDL_Renderer* renderer);

  private:
    // Where a PNG's bytes are: in memory, or in a part of a file.
    struct PngBytes {
        std::vector<std::uint8_t> kept;
        std::filesystem::path file;
        std::uint64_t offset = 0;
        std::uint64_t size = 0;

        bool empty() const { return kept.empty() && size == 0; }
    };

    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
    };

    // A region waiting for its pixels, on the list of the worker that cuts its sheet.
    struct Cut {
        Area area;
        std::promise<Decoded> pixels;
    };

    Texture(SDL_Surface* surface, std::string name, Pixels pixels);
    Texture(PngBytes png, std::string name, int width, int height);
    // FromPng and FromPngFile: the header checked, the picture made with `png` for its bytes.
    static std::shared_ptr<Texture> Checked(std::span<const std::uint8_t> bytes,
                                            const std::string& name, PngBytes png);
    Texture(std::shared_ptr<Texture> sheet, Area area, std::string name);
    Texture(std::shared_ptr<Texture> original, int width, int height);
    static Decoded Decode(std::span<const std::uint8_t> bytes, const std::string& name);
    static Decoded Decode(const PngBytes& png, const std::string& name);
    static SDL_Surface* ToRgba(SDL_Surface* surface);
    static SDL_Surface* CutOut(const SDL_Surface* sheet, Area area);
    static SDL_Surface* ShrinkTo(const SDL_Surface* from, int width, int height);
    // The pixels decoded afresh from the PNG, touching nothing of the picture's own state, so a
    // worker may call it: cut out for a region, shrunk for a shrunk picture.
    Decoded DecodeAfresh() const;
    static bool AllOpaque(const SDL_Surface* rgba);
    // For each column, how many columns left of it differ from their right neighbour.
    static std::vector<std::uint16_t> ColumnChanges(const SDL_Surface* rgba);
    // A sheet's part of the regions' decoding: the area joins the list of the sheet's worker,
    // which is started when none runs.
    std::future<Decoded> CutOnWorker(Area area);
    void CutAll();
    // A region's pixels, cut from its sheet on the spot.
    Decoded CutFromSheet();
    void Collect(Decoded decoded);
    void ReleasePixels();
    // A picture that can be decoded again from its PNG.
    bool Restorable() const { return !png_.empty() || sheet_ || original_; }
    // Lets go of its pixels and its upload unless they are still on their way; false then.
    bool ReleaseUnlessDecoding();

    PngBytes png_;                       // empty for a picture made from a surface, and a region
    std::shared_ptr<Texture> sheet_;     // a region's sheet
    std::shared_ptr<Texture> original_;  // a shrunk picture's source
    Area area_;
    std::future<Decoded> decoding_;
    std::mutex cutsMutex_;  // the regions' worker and the game's thread share the list
    std::vector<Cut> cuts_;
    bool cutting_ = false;
    std::future<void> cutter_;
    SDL_Surface* surface_ = nullptr;
    bool decodeFailed_ = false;  // said once; the PNG is not tried again
    bool opaque_ = false;
    std::vector<std::uint16_t> columnChanges_;  // empty until known
    Pixels pixels_;
    std::string name_;
    int width_;
    int height_;
    SDL_Texture* uploaded_ = nullptr;
    std::uint64_t uploadedTo_ = 0;  // the renderer generation it belongs to
    std::uint64_t wantedIn_ = round_;

    static inline std::vector<std::shared_ptr<Texture>> sheetsHoldingPixels_;
    static std::vector<Texture*>& RestorablePictures();
    static inline std::uint64_t round_ = 0;
    static inline bool roundOpen_ = false;
};

}  // namespace platform
