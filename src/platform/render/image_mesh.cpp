#include "platform/render/image_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void AddQuad(Mesh& mesh, const Rect& position, const Rect& uv) {
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({position.min(), uv.min()});
    mesh.vertices.push_back({{position.max().x, position.y}, {uv.max().x, uv.y}});
    mesh.vertices.push_back({position.max(), uv.max()});
    mesh.vertices.push_back({{position.x, position.max().y}, {uv.x, uv.max().y}});
    for (const int corner : {0, 1, 2, 2, 3, 0}) {
        mesh.indices.push_back(first + corner);
    }
}

// The sprite fitted into the rectangle when it keeps its aspect, else the rectangle.
Rect DrawnRect(const Rect& rect, const ImageShape& shape) {
    const Vec2 sprite = shape.spriteSize;
    if (!shape.preserveAspect || sprite.x <= 0 || sprite.y <= 0) {
        return rect;
    }
    const Vec2 size = sprite * std::min(rect.width / sprite.x, rect.height / sprite.y);
    const Vec2 corner = rect.center() - size * 0.5f;
    return {corner.x, corner.y, size.x, size.y};
}

// The four cuts of one axis of a sliced image (its edges and its two borders), as positions and
// as texture coordinates.
struct AxisCuts {
    std::array<float, 4> position;
    std::array<float, 4> uv;
};

AxisCuts CutAxis(float start, float length, float spriteLength, float low, float high,
                 float unitsPerPixel) {
    float lowSize = low * unitsPerPixel;
    float highSize = high * unitsPerPixel;
    const float lowUv = spriteLength > 0 ? low / spriteLength : 0;
    const float highUv = spriteLength > 0 ? high / spriteLength : 0;
    const float end = start + length;
    if (lowSize + highSize > length) {
        // Borders that do not fit shrink in proportion and meet, leaving no middle.
        const float middle = start + length * lowSize / (lowSize + highSize);
        return {{start, middle, middle, end}, {0, lowUv, 1 - highUv, 1}};
    }
    return {{start, start + lowSize, end - highSize, end}, {0, lowUv, 1 - highUv, 1}};
}

// A piece of one axis of a tile: where it sits and what part of the sprite it shows.
struct Span {
    float start;
    float end;
    float uvStart;
    float uvEnd;
};

// A tile count a hair over a whole number comes from rounding, not from a real sliver.
constexpr double kTileSlack = 1e-4;

double TileCount(float length, float tile) {
    return tile > 0 ? std::max(1.0, std::ceil(double(length) / tile - kTileSlack)) : 1.0;
}

// The span from start to end cut into tiles of the given length (a length of 0 stretches); the
// last tile is cut short, its texture coordinates with it.
std::vector<Span> TileSpan(float start, float end, float uvStart, float uvEnd, float tile) {
    if (tile <= 0) {
        return {{start, end, uvStart, uvEnd}};
    }
    const int count = static_cast<int>(TileCount(end - start, tile));
    std::vector<Span> spans;
    spans.reserve(count);
    for (int i = 0; i < count; ++i) {
        const float from = start + i * tile;
        const float to = i + 1 == count ? end : from + tile;
        const float shown = std::min(1.0f, (to - from) / tile);
        spans.push_back({from, to, uvStart, uvStart + (uvEnd - uvStart) * shown});
    }
    return spans;
}

// The tile size grown, keeping its aspect, until the area holds no more than the maximum.
Vec2 CappedTile(Vec2 area, Vec2 tile) {
    for (;;) {
        const double count = TileCount(area.x, tile.x) * TileCount(area.y, tile.y);
        if (count <= kMaxImageTiles) {
            return tile;
        }
        tile = tile * std::max(1.05f, float(std::sqrt(count / kMaxImageTiles)));
    }
}

// The nine cells between the cuts; the middle ones repeat at `tile` (0 on an axis: stretch).
Mesh NineCells(const AxisCuts& x, const AxisCuts& y, Vec2 tile, bool fillCenter) {
    Mesh mesh;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool center = row == 1 && column == 1;
            if ((center && !fillCenter) || x.position[column] >= x.position[column + 1] ||
                y.position[row] >= y.position[row + 1]) {
                continue;
            }
            const auto columns = TileSpan(x.position[column], x.position[column + 1], x.uv[column],
                                          x.uv[column + 1], column == 1 ? tile.x : 0);
            const auto rows = TileSpan(y.position[row], y.position[row + 1], y.uv[row],
                                       y.uv[row + 1], row == 1 ? tile.y : 0);
            for (const Span& r : rows) {
                for (const Span& c : columns) {
                    AddQuad(mesh, {c.start, r.start, c.end - c.start, r.end - r.start},
                            {c.uvStart, r.uvStart, c.uvEnd - c.uvStart, r.uvEnd - r.uvStart});
                }
            }
        }
    }
    return mesh;
}

Mesh SlicedOrTiled(const Rect& rect, const ImageShape& shape) {
    const Border& b = shape.borders;
    const float scale = shape.unitsPerPixel;
    const AxisCuts x = CutAxis(rect.x, rect.width, shape.spriteSize.x, b.left, b.right, scale);
    const AxisCuts y = CutAxis(rect.y, rect.height, shape.spriteSize.y, b.bottom, b.top, scale);
    Vec2 tile;
    if (shape.type == ImageType::Tiled) {
        const Vec2 inside = {shape.spriteSize.x - b.left - b.right,
                             shape.spriteSize.y - b.bottom - b.top};
        const Vec2 area = {x.position[2] - x.position[1], y.position[2] - y.position[1]};
        tile =
            CappedTile(area, {std::max(0.0f, inside.x * scale), std::max(0.0f, inside.y * scale)});
    }
    return NineCells(x, y, tile, shape.fillCenter);
}

Mesh LinearFill(const Rect& drawn, const ImageShape& shape, float amount) {
    Rect position = drawn;
    Rect uv{0, 0, 1, 1};
    if (shape.fillMethod == FillMethod::Horizontal) {
        position.width *= amount;
        uv.width = amount;
        if (shape.fillOrigin == FillOrigin::Right) {
            position.x = drawn.max().x - position.width;
            uv.x = 1 - amount;
        }
    } else {
        position.height *= amount;
        uv.height = amount;
        if (shape.fillOrigin == FillOrigin::Top) {
            position.y = drawn.max().y - position.height;
            uv.y = 1 - amount;
        }
    }
    Mesh mesh;
    AddQuad(mesh, position, uv);
    return mesh;
}

float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return kPi / 2;
        case FillOrigin::Left:
            return kPi;
        case FillOrigin::Bottom:
            break;
    }
    return -kPi / 2;
}

// Where the ray from the centre at `angle` leaves the square [-1, 1]².
Vec2 OnSquare(float angle) {
    const Vec2 direction = {std::cos(angle), std::sin(angle)};
    return direction * (1 / std::max(std::abs(direction.x), std::abs(direction.y)));
}

// A fan from the centre over the sector that the fill has swept. Angles are measured on the
// rectangle squashed to a square, so each corner is reached at a whole quarter of the fill.
Mesh RadialFill(const Rect& drawn, const ImageShape& shape, float amount) {
    const float start = StartAngle(shape.fillOrigin);
    const float turn = shape.fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;
    std::vector<float> offsets = {0};
    for (int corner = 0; corner < 4; ++corner) {
        const float angle = kPi / 4 + corner * kPi / 2;
        const float offset = std::fmod(turn * (angle - start) + 4 * kPi, 2 * kPi);
        if (offset < sweep) {
            offsets.push_back(offset);
        }
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    Mesh mesh;
    mesh.vertices.push_back({drawn.center(), {0.5f, 0.5f}});
    for (const float offset : offsets) {
        const Vec2 uv = (OnSquare(start + turn * offset) + Vec2{1, 1}) * 0.5f;
        mesh.vertices.push_back({drawn.min() + Scale(uv, drawn.size()), uv});
    }
    for (int i = 1; i + 1 < std::ssize(mesh.vertices); ++i) {
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    }
    return mesh;
}

Mesh Filled(const Rect& drawn, const ImageShape& shape) {
    const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) {
        return {};
    }
    return shape.fillMethod == FillMethod::Radial360 ? RadialFill(drawn, shape, amount)
                                                     : LinearFill(drawn, shape, amount);
}

}  // namespace

Mesh BuildImageMesh(const Rect& rect, const ImageShape& shape) {
    if (rect.width <= 0 || rect.height <= 0) {
        return {};
    }
    switch (shape.type) {
        case ImageType::Sliced:
        case ImageType::Tiled:
            return SlicedOrTiled(rect, shape);
        case ImageType::Filled:
            return Filled(DrawnRect(rect, shape), shape);
        case ImageType::Simple:
            break;
    }
    Mesh mesh;
    AddQuad(mesh, DrawnRect(rect, shape), {0, 0, 1, 1});
    return mesh;
}

}  // namespace platform
