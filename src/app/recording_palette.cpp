/*
 * Reduces the colours of counted frames to a small palette by median cut, then fills a table that
 * maps every 5-bit-a-channel bin to a palette entry. Count adds frames to the bins, and Choose
 * reads those totals to build both colours_ and lookup_. Since lookup_ is empty until Choose has
 * run, IndexOf must not be called earlier. Frames counted afterwards change nothing until Choose
 * runs again.
 */
#include "app/recording_palette.h"

#include <algorithm>
#include <limits>

namespace app {
namespace {

// The counted bins of one box of the colour cube.
struct Box {
    std::vector<std::uint16_t> bins;
    std::uint64_t count = 0;
    int widestChannel = 0;
    int widestRange = 0;
};

// Red sits in the top five bits, so channels 0, 1 and 2 shift by 10, 5 and 0. Bin 31745, which is
// 31 << 10 | 1, gives 31, 0 and 1.
int ChannelOf(std::uint16_t bin, int channel) {
    return bin >> (10 - 5 * channel) & 31;
}

void Measure(Box& box, const auto& binCount) {
    int low[3] = {31, 31, 31}, high[3] = {0, 0, 0};
    box.count = 0;
    for (const std::uint16_t bin : box.bins) {
        box.count += binCount(bin);
        for (int channel = 0; channel < 3; ++channel) {
            low[channel] = std::min(low[channel], ChannelOf(bin, channel));
            high[channel] = std::max(high[channel], ChannelOf(bin, channel));
        }
    }
    // Starting below 0 lets a single-bin box, whose ranges are all 0, still record a range of 0.
    box.widestRange = -1;
    for (int channel = 0; channel < 3; ++channel) {
        if (high[channel] - low[channel] > box.widestRange) {
            box.widestRange = high[channel] - low[channel];
            box.widestChannel = channel;
        }
    }
}

}  // namespace

void RecordingPalette::Count(const std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        Bin& bin = bins_[BinOf(rgba)];
        ++bin.count;
        for (int channel = 0; channel < 3; ++channel) {
            // Sums keep the full 8-bit values, so the means are finer than the bins.
            bin.sum[channel] += rgba[channel];
        }
    }
}

void RecordingPalette::Choose() {
    const auto binCount = [this](std::uint16_t bin) { return bins_[bin].count; };
    std::vector<Box> boxes(1);
    for (int bin = 0; bin < kBins; ++bin) {
        if (bins_[bin].count > 0) {
            boxes[0].bins.push_back(static_cast<std::uint16_t>(bin));
        }
    }
    Measure(boxes[0], binCount);
    while (boxes.size() < static_cast<std::size_t>(kColours)) {
        // The box whose colours stray furthest from one mean, roughly: many pixels, wide apart.
        auto worst = boxes.end();
        double worstError = 0;
        for (auto box = boxes.begin(); box != boxes.end(); ++box) {
            const double error =
                static_cast<double>(box->count) * box->widestRange * box->widestRange;
            if (box->bins.size() > 1 && error > worstError) {
                worst = box, worstError = error;
            }
        }
        // Bins are distinct, so a box with two or more has a range and an error above 0. Finding
        // none means each box is down to one bin, or nothing was counted.
        if (worst == boxes.end()) {
            break;
        }
        const int channel = worst->widestChannel;
        std::sort(worst->bins.begin(), worst->bins.end(), [&](std::uint16_t a, std::uint16_t b) {
            return ChannelOf(a, channel) < ChannelOf(b, channel);
        });
        // The pixel median, kept off both ends so that each half holds a bin.
        std::uint64_t below = 0;
        // The condition adds one bin at a time to below. Sorted counts 2, 3, 4, 1 have a half of
        // 5: below reaches 2, then 5, and cut stops at 2, leaving 5 pixels on each side.
        std::size_t cut = 1;
        while (cut < worst->bins.size() - 1 &&
               (below += binCount(worst->bins[cut - 1])) < worst->count / 2) {
            ++cut;
        }
        Box upper;
        upper.bins.assign(worst->bins.begin() + static_cast<std::ptrdiff_t>(cut),
                          worst->bins.end());
        worst->bins.resize(cut);
        Measure(*worst, binCount);
        Measure(upper, binCount);
        // This may reallocate boxes and invalidate worst, so it comes after the last use of worst.
        boxes.push_back(std::move(upper));
    }

    colours_.assign(1, Rgb{0, 0, 0});
    for (const Box& box : boxes) {
        std::uint64_t sum[3] = {0, 0, 0};
        for (const std::uint16_t bin : box.bins) {
            for (int channel = 0; channel < 3; ++channel) {
                sum[channel] += bins_[bin].sum[channel];
            }
        }
        Rgb colour{};
        for (int channel = 0; channel < 3; ++channel) {
            // Adding half the count rounds to nearest: a sum of 15 over 4 pixels gives 17 / 4 = 4.
            // The count is 0 only when no pixel was counted at all, and the single colour is then
            // black.
            colour[channel] = static_cast<std::uint8_t>(
                box.count ? (sum[channel] + box.count / 2) / box.count : 0);
        }
        colours_.push_back(colour);
    }

    // Every bin, counted or not, goes to the colour nearest its own mean (or its centre).
    lookup_.assign(kBins, 1);
    for (int bin = 0; bin < kBins; ++bin) {
        int mean[3];
        for (int channel = 0; channel < 3; ++channel) {
            const Bin& counted = bins_[bin];
            mean[channel] = counted.count
                                ? static_cast<int>(counted.sum[channel] / counted.count)
                                : ChannelOf(static_cast<std::uint16_t>(bin), channel) * 8 + 4;
        }
        int nearest = std::numeric_limits<int>::max();
        for (std::size_t entry = 1; entry < colours_.size(); ++entry) {
            int distance = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const int step = mean[channel] - colours_[entry][channel];
                distance += step * step;
            }
            // Entry 0 is never a candidate, and a tie keeps the lower entry. Entries end at 255,
            // so the index fits a byte.
            if (distance < nearest) {
                nearest = distance;
                lookup_[bin] = static_cast<std::uint8_t>(entry);
            }
        }
    }
}

}  // namespace app
