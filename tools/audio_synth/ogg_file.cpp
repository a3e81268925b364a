/*
 * Encodes a stereo clip as an Ogg Vorbis stream in memory. EncodeOgg drives one Encoder through a
 * fixed order: the headers, the audio in chunks, a write of zero frames that ends the stream, then
 * a flush. Inside, libvorbis turns samples into packets and libogg gathers packets into pages,
 * which are appended to the caller's bytes as they fill.
 */
#include "audio_synth/ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace audio_synth {
namespace {

// About 160 kbit/s: transparent for soft synth music.
constexpr float kQuality = 0.5f;
constexpr std::size_t kChunkFrames = 4096;

// The page only points into the stream's own memory, which later calls on the stream may reuse, so
// its bytes are copied out at once.
void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The encoder's state, torn down in reverse order however the encoding ends.
class Encoder {
  public:
    explicit Encoder(std::uint32_t serial) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 2, kSampleRate, kQuality) != 0) {
            // A constructor that throws gets no destructor call, so what has been set up so far is
            // cleared here.
            vorbis_info_clear(&info_);
            throw std::runtime_error("the Vorbis encoder does not take 44.1 kHz stereo");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, static_cast<int>(serial));
    }
    // The block refers to the analysis state and that to the info, so the info goes last.
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // A copy would free the same library memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void WriteHeaders(std::vector<std::uint8_t>& out) {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        // Vorbis fixes the order of these three packets: identification, comments, codebooks.
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio starts on a page of its own, as the format asks.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            Append(out, page);
        }
    }

    // Frames to encode; none ends the stream.
    void Write(const Stereo& audio, std::size_t from, std::size_t frames,
               std::vector<std::uint8_t>& out) {
        if (frames > 0) {
            // The library lends one array per channel: 0 is left, 1 is right.
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
            std::copy_n(audio.left.begin() + static_cast<long>(from), frames, buffer[0]);
            std::copy_n(audio.right.begin() + static_cast<long>(from), frames, buffer[1]);
        }
        // A count of zero tells the library that the input is over, so it must come once, after
        // the last audio.
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        // The encoder looks ahead, so one write may complete no block or several.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                // Gives out a page only once enough has gathered; the rest waits for a later write
                // or for Finish.
                while (ogg_stream_pageout(&stream_, &page) != 0) {
                    Append(out, page);
                }
            }
        }
    }

    void Finish(std::vector<std::uint8_t>& out) {
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) {
            Append(out, page);
        }
    }

  private:
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const Stereo& audio, std::uint32_t serial) {
    std::vector<std::uint8_t> out;
    Encoder encoder(serial);
    encoder.WriteHeaders(out);
    for (std::size_t from = 0; from < audio.frames(); from += kChunkFrames) {
        // The last chunk takes what is left: 10000 frames go in as 4096, 4096 and 1808.
        encoder.Write(audio, from, std::min(kChunkFrames, audio.frames() - from), out);
    }
    // An empty clip skips the loop but still gets its headers and its end.
    encoder.Write(audio, audio.frames(), 0, out);
    encoder.Finish(out);
    return out;
}

}  // namespace audio_synth
