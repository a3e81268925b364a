/*
 * Turns each frame's key presses into moves of a single focus over the buttons of the front
 * screen, with the ring drawn around it. Frame settles whether the ring shows and which keys are
 * left over, and Step finds the front screen and passes the keys either to the game's record or to
 * MoveOverButtons. The list of buttons is collected afresh from the object tree on every move, so
 * nothing has to be told when buttons appear, vanish or shift. What lasts between frames is the
 * last front screen and the last focused button, each compared with the current ones before
 * anything acts on it.
 */
#include "screens/screen_focus.h"

#include <algorithm>
#include <utility>

#include "forms/form.h"
#include "forms/front_screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_root.h"
#include "screens/game_description.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/lobby.h"
#include "screens/pause_menu.h"
#include "screens/select_game.h"
#include "widgets/focus_ring.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

using Key = platform::Input::Key;

// Each screen's main action; the others start on their first button.
constexpr std::pair<std::string_view, std::string_view> kMainActions[] = {
    {Lobby::className, "btnPlay"},
    {SelectGame::className, "btnSudoku"},
    {GameDescription::className, "btnStartGame"},
    {LevelComplete::className, "btnNext"},
    {LevelFailed::className, "btnSaveMe"},
    {PauseMenu::className, "btnResume"},
};

// The splash covers every screen until loading is done.
constexpr const char* kSplash = "/Splash";

// A button with its centre and height in world space, measured once so that both sorts and the row
// test in FocusOrder work on the same numbers.
struct Placed {
    platform::Button* button;
    platform::Vec2 centre;
    float height;
};

// Walks the tree depth first and appends in child order, which the stable sorts keep for buttons
// at equal positions. An inactive object cuts off its whole subtree. A button that is not
// interactable or has no rect is left out, but its children are still searched.
void CollectButtons(const platform::GameObject& object, std::vector<Placed>& found) {
    if (!object.activeSelf()) {
        return;
    }
    auto* button = object.GetBehaviour<platform::Button>();
    if (const platform::RectTransform* rect = object.rectTransform();
        button && button->interactable() && rect) {
        // Corners 0 and 2 are opposite, so their mean is the centre, and the side from 0 to 1
        // gives the height. Corners (100, 200) and (300, 260) give the centre (200, 230) and the
        // height 60.
        const auto corners = rect->WorldCorners();
        found.push_back({button, (corners[0] + corners[2]) * 0.5f, corners[1].y - corners[0].y});
        // A switch within a settings row answers as the row does: the row is the one stop.
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        // A screen within the screen has its own focus.
        if (!object.Child(i).GetBehaviour<Form>()) {
            CollectButtons(object.Child(i), found);
        }
    }
}

bool IsNavigation(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right ||
           key == Key::Next || key == Key::Previous;
}

}  // namespace

// The focus lives on the ring's own object: that is how Of finds it, and why the reference to the
// ring can be kept.
void ScreenFocus::Build(platform::Scene& scene) {
    FocusRing& ring = FocusRing::Build(scene);
    ring.gameObject().AddBehaviour<ScreenFocus>(ring);
}

std::vector<platform::Button*> ScreenFocus::FocusOrder(const Form& screen) {
    std::vector<Placed> placed;
    CollectButtons(screen.gameObject(), placed);
    // From the top (y grows upwards); a button whose centre lies within half the lower one's
    // height of a row's first joins that row.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.centre.y > b.centre.y; });
    std::vector<platform::Button*> order;
    for (std::size_t start = 0; start < placed.size();) {
        std::size_t end = start + 1;
        // The row is measured from its first button, not from the neighbour, so a gentle staircase
        // does not run together into one row. With heights of 60 and centres at 500, 480 and 465,
        // the second joins (20 is under 30) but the third starts a new row (35 is not), though it
        // lies only 15 below the second.
        while (end < placed.size() &&
               placed[start].centre.y - placed[end].centre.y <
                   0.5f * std::min(placed[start].height, placed[end].height)) {
            ++end;
        }
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(start),
                         placed.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (std::size_t i = start; i < end; ++i) {
            order.push_back(placed[i].button);
        }
        start = end;
    }
    return order;
}

// Matches the name of the screen's object, not its C++ type, so a form must be built under its
// className to be found in the table.
std::string_view ScreenFocus::MainAction(const Form& screen) {
    for (const auto& [className, button] : kMainActions) {
        if (screen.gameObject().name() == className) {
            return button;
        }
    }
    return {};
}

// Looks at the first shown screen alone: when that is no Form, or InFront turns it down, the
// answer is null and not the screen behind it.
Form* ScreenFocus::Front() const {
    const platform::Scene& scene = gameObject().scene();
    if (const platform::GameObject* splash = scene.Find(kSplash); splash && splash->activeSelf()) {
        return nullptr;
    }
    const auto shown = platform::ShownScreens(scene);
    Form* form = shown.empty() ? nullptr : shown.front()->GetBehaviour<Form>();
    return form && InFront(*form) ? form : nullptr;
}

ScreenFocus* ScreenFocus::Of(const platform::Scene& scene) {
    const FocusRing* ring = FocusRing::Of(scene);
    return ring ? ring->gameObject().GetBehaviour<ScreenFocus>() : nullptr;
}

void ScreenFocus::Frame() {
    // The pointer is handled before the keys. A frame with both hides the ring and then treats the
    // key as a first one, so the ring ends up on show without having moved.
    for (const auto& event : platform::Input::pointerEvents()) {
        if (event.kind == platform::Input::PointerEvent::Kind::Down) {
            ring_.SetShown(false);
        }
    }
    std::vector<Key> keys = platform::Input::keys();
    if (!keys.empty() && !ring_.shown()) {
        // The first key shows where the focus is; it moves it only once the ring is on show.
        if (const auto first = std::find_if(keys.begin(), keys.end(), IsNavigation);
            first != keys.end()) {
            // One navigation key is swallowed, the rest go on: Down, Down, Press in one frame
            // moves once and presses. A lone Press is not swallowed and acts at once, even though
            // the ring was hidden.
            keys.erase(first);
        }
        ring_.SetShown(true);
    } else if (keys.empty() && !ring_.shown()) {
        return;
    }
    // While the ring is on show this runs without keys too, so that the ring follows a change of
    // screen or the loss of the focused button.
    Step(std::move(keys));
}

void ScreenFocus::Step(std::vector<Key> keys) {
    Form* front = Front();
    const bool arrived = front != front_;
    // Stored before the early return, so a spell with no screen in front counts as leaving: the
    // same screen coming back is a new arrival.
    front_ = front;
    if (!front) {
        return;
    }
    // A game's record is called on arrival even with no keys, which lets it place the ring on its
    // board. A game without a key handler gets an empty ring instead of one left around the
    // previous screen's button.
    if (const GameRecord* game = GameRegistry::Of(front)) {
        if (!game->keys) {
            ring_.Surround(nullptr);
        } else if (arrived || !keys.empty()) {
            game->keys(keys, ring_);
        }
        return;
    }
    // Without this, a screen shown again would find its old button still in the list and resume
    // there instead of at its main action.
    if (arrived) {
        focused_ = nullptr;
    }
    MoveOverButtons(*front, keys);
}

void ScreenFocus::MoveOverButtons(const Form& screen, const std::vector<Key>& keys) {
    const std::vector<platform::Button*> buttons = FocusOrder(screen);
    if (buttons.empty()) {
        focused_ = nullptr;
        ring_.Surround(nullptr);
        return;
    }
    // A focused button that was hidden, disabled or destroyed is no longer in the list, so the
    // focus falls back to the main action, and to the first button when that is not available
    // either.
    auto at = std::find(buttons.begin(), buttons.end(), focused_);
    if (at == buttons.end()) {
        const std::string_view main = MainAction(screen);
        at = std::find_if(buttons.begin(), buttons.end(), [main](const platform::Button* button) {
            return button->gameObject().name() == main;
        });
        at = at == buttons.end() ? buttons.begin() : at;
    }
    std::size_t index = static_cast<std::size_t>(at - buttons.begin());
    platform::Button* pressed = nullptr;
    for (const Key key : keys) {
        if (key == Key::Down || key == Key::Right || key == Key::Next) {
            index = (index + 1) % buttons.size();
        } else if (key == Key::Up || key == Key::Left || key == Key::Previous) {
            // The size is added before 1 is taken off because the index is unsigned. With five
            // buttons, 0 goes to (0 + 5 - 1) % 5 = 4.
            index = (index + buttons.size() - 1) % buttons.size();
        } else if (key == Key::Press) {
            // What the press opens takes the keys from the next frame on.
            pressed = buttons[index];
            break;
        }
    }
    focused_ = buttons[index];
    ring_.Surround(&focused_->gameObject());
    // The click comes last because its handler may change screens: by then the focus and the ring
    // are settled, and nothing collected above is used again.
    if (pressed) {
        pressed->Click();
    }
}

}  // namespace trio
