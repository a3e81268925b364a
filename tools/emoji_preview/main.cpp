// Draws the fifteen animated emoji with the game's own code and renderer into one sheet for
// review: a row per emoji, its animation at moments a fifth of a second apart, then the emoji at
// 60 pixels, then with its collider traced over it:
// emoji-preview <resources folder> <sheet.png>.
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/smile.h"
#include "forms/xml_renderer.h"
#include "platform/animation/armature_component.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/render/draw_order.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

namespace {

using platform::Color;
using platform::Vec2;
using platform::Vertex;

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Moments 0 to 9 show the animation from 0 to 1.8 seconds.
constexpr int kMoments = 10;
constexpr float kMomentStep = 0.2f;  // seconds
constexpr int kCell = 120;
constexpr int kLabelWidth = 190;
// The two columns after the moments hold the small emoji (column 10) and the one with its collider
// traced (column 11), which makes the sheet 190 + 12 * 120 = 1630 pixels wide.
constexpr int kColumns = kMoments + 2;
constexpr int kWidth = kLabelWidth + kColumns * kCell;
constexpr int kHeight = trio::kEmojiCount * kCell;
// 161 pixels wide at 1; a cell holds about 105.
constexpr float kCellMult = 0.65f;
// Scales the 161 pixels down to 60, a factor of about 0.37.
constexpr float kSmallMult = 60.0f / 161.0f;
const Color kBackground = Color::FromBytes(238, 240, 244);

// The centre of a cell, in screen pixels, y up.
Vec2 CellCentre(int row, int column) {
    // Row 0 is the top row, hence the subtraction from the height. With fifteen rows the sheet is
    // 1800 high, and row 0, column 0 has its centre at (250, 1740).
    return {kLabelWidth + (column + 0.5f) * kCell, kHeight - (row + 0.5f) * kCell};
}

// An emoji of `kind` played `seconds` in, under an object at the centre of its cell.
platform::ArmatureComponent& PlaceEmoji(platform::Scene& scene, trio::Emoji kind, float mult,
                                        int row, int column, float seconds) {
    // Each call adds a new object to the scene, so the twelve emoji of a row are independent and
    // can stand at different moments of the same animation.
    platform::GameObject& cell = scene.CreateObject("cell");
    cell.transform().SetLocalPosition(CellCentre(row, column));
    platform::ArmatureComponent& armature = trio::Helper::GetAnimatedEmoji(kind, mult);
    armature.gameObject().SetParent(&cell, false);
    // The Smile is used without a null check, so every animated emoji must carry one. Its
    // correction runs after the emoji has been put under its cell.
    armature.gameObject().GetBehaviour<trio::Smile>()->CorrectPosition();
    armature.animation().Advance(seconds);
    return armature;
}

// A thin ring over the collider of `armature`, where physics sees it.
void TraceCollider(platform::Renderer& renderer, const platform::ArmatureComponent& armature) {
    const auto* collider = armature.gameObject().GetBehaviour<platform::CircleCollider2D>();
    const platform::Transform& transform = armature.transform();
    const Vec2 centre = transform.TransformPoint(collider->offset());
    // Only the x scale is used, which fits a circle as long as the emoji is scaled evenly in both
    // directions.
    const float radius = collider->radius() * transform.lossyScale().x;
    constexpr int kSteps = 64;
    const Color red = Color::FromBytes(230, 30, 60);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Each step adds an inner vertex at an even index and an outer one at the next odd index, one
    // pixel either side of the radius, so the ring is two pixels thick.
    for (int step = 0; step < kSteps; ++step) {
        const float angle = 2 * std::numbers::pi_v<float> * step / kSteps;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        vertices.push_back({centre + direction * (radius - 1), {0, 0}, red});
        vertices.push_back({centre + direction * (radius + 1), {0, 0}, red});
        const int inner = 2 * step;
        // The modulo closes the ring: step 63 has its inner vertex at 126 and joins on to vertex
        // 0. Without it the last indices would point past the 128 vertices.
        const int next = 2 * ((step + 1) % kSteps);
        // Two triangles fill the piece of ring between this step and the next, sharing the
        // diagonal from the inner vertex to the next outer one.
        for (const int corner : {inner, inner + 1, next + 1, inner, next + 1, next}) {
            indices.push_back(corner);
        }
    }
    renderer.Draw(*platform::Texture::White(), vertices, indices);
}

// The label's texture, which must outlive the frame: the renderer draws in batches.
std::shared_ptr<platform::Texture> DrawLabel(platform::Renderer& renderer, platform::Font& font,
                                             const std::string& text, int row) {
    TTF_Font* handle = font.Handle(22);
    SDL_Surface* surface =
        handle ? TTF_RenderUTF8_Blended(handle, text.c_str(), {40, 44, 52, 255}) : nullptr;
    // A label that cannot be rendered is left out and the sheet is still drawn, so callers must
    // accept a null texture.
    if (!surface) {
        return nullptr;
    }
    const auto texture = platform::Texture::FromSurface(surface, text);
    const float width = static_cast<float>(texture->width());
    const float height = static_cast<float>(texture->height());
    const float left = 12;
    // Centres the text on its row; column 0 serves only to get the row's y.
    const float bottom = CellCentre(row, 0).y - height / 2;
    const Color white = Color::White();
    // The surface's rows run from the top down while y runs up, so the bottom corners take v = 1.
    // The vertices are white because the text colour is already in the surface.
    const Vertex corners[] = {{{left, bottom}, {0, 1}, white},
                              {{left + width, bottom}, {1, 1}, white},
                              {{left + width, bottom + height}, {1, 0}, white},
                              {{left, bottom + height}, {0, 0}, white}};
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    renderer.Draw(*texture, corners, kQuad);
    return texture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: emoji-preview <resources folder> <sheet.png>\n";
        return 2;
    }
    try {
        // The resource root, screen size, reference height and sorting layers are all set before
        // the first emoji is made.
        platform::Resources::SetRoot(argv[1]);
        platform::Screen::Set(kWidth, kHeight, 441, "en");
        // Sizes as on a screen laid out for its own height.
        trio::XmlRenderer::SetRequiredReferenceHeight(static_cast<float>(kHeight));
        platform::SortingLayers::Configure({"Default", "Smiles"});
        platform::Renderer renderer({.headless = true, .width = kWidth, .height = kHeight});
        platform::Scene scene;
        auto font = platform::Font::FromFile(kFontFile);

        // Points at emoji placed in `scene`, which therefore has to stay alive until the rings are
        // drawn.
        std::vector<platform::ArmatureComponent*> traced;
        for (int row = 0; row < trio::kEmojiCount; ++row) {
            // Relies on the enum's values running from 0 to kEmojiCount - 1 without gaps.
            const auto kind = static_cast<trio::Emoji>(row);
            for (int moment = 0; moment < kMoments; ++moment) {
                PlaceEmoji(scene, kind, kCellMult, row, moment, moment * kMomentStep);
            }
            PlaceEmoji(scene, kind, kSmallMult, row, kMoments, 0);
            traced.push_back(&PlaceEmoji(scene, kind, kCellMult, row, kMoments + 1, 0));
        }

        renderer.BeginFrame(kBackground);
        platform::DrawScene(scene, renderer);
        // The rings are drawn after the scene, so that they lie over the emoji and not under them.
        for (const platform::ArmatureComponent* armature : traced) {
            TraceCollider(renderer, *armature);
        }
        // Keeps the label textures alive past EndFrame; dropping one inside the loop could free it
        // while its batch is still waiting.
        std::vector<std::shared_ptr<platform::Texture>> labels;
        for (int row = 0; row < trio::kEmojiCount; ++row) {
            const auto kind = static_cast<trio::Emoji>(row);
            labels.push_back(
                DrawLabel(renderer, *font,
                          std::to_string(row) + " " + std::string(trio::EmojiName(kind)), row));
        }
        renderer.EndFrame();
        // A failed screenshot ends with code 1, as an exception does, but prints nothing here;
        // wrong usage gives 2.
        if (!renderer.Screenshot(argv[2])) {
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "emoji-preview: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
