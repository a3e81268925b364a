/*
 * Reduces a list of rectangles to a few that still cover all of them. Rectangles that touch or
 * nearly touch are united first; while too many remain, the pair whose union adds the least area
 * is merged and the first pass runs again. Each merge shortens the list by one, so the loops end.
 */
#include "platform/render/changed_areas.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

float Area(const Rect& rect) {
    return rect.width * rect.height;
}

// Both axes must pass, and equality counts: with gap 4, spans 0 to 10 and 14 to 20 are near, since
// 14 <= 10 + 4.
bool Near(const Rect& a, const Rect& b, float gap) {
    return a.x <= b.x + b.width + gap && b.x <= a.x + a.width + gap &&
           a.y <= b.y + b.height + gap && b.y <= a.y + a.height + gap;
}

// Joins every pair within `gap` of each other until none is left.
void JoinNear(std::vector<Rect>& areas, float gap) {
    // A grown rectangle may reach one it was already compared with, so passes repeat until one
    // joins nothing.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (Near(areas[i], areas[j], gap)) {
                    areas[i] = Around(areas[i], areas[j]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    // The erase moved the next rectangle into slot j, which must be tested too.
                    --j;
                }
            }
        }
    }
}

}  // namespace

Rect Around(const Rect& a, const Rect& b) {
    const float left = std::min(a.x, b.x);
    const float bottom = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

std::vector<Rect> JoinedAreas(std::vector<Rect> areas, int most, float gap) {
    JoinNear(areas, gap);
    // A limit below 1 counts as 1, so at least two rectangles exist in here and the starting pair
    // 0 and 1 is valid.
    while (areas.size() > static_cast<std::size_t>(std::max(1, most))) {
        std::size_t bestI = 0, bestJ = 1;
        float leastAdded = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const float added =
                    Area(Around(areas[i], areas[j])) - Area(areas[i]) - Area(areas[j]);
                if (added < leastAdded) {
                    leastAdded = added;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        areas[bestI] = Around(areas[bestI], areas[bestJ]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestJ));
        // The joined one may now lie over others.
        JoinNear(areas, gap);
    }
    return areas;
}

}  // namespace platform
