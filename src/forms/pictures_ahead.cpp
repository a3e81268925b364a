/*
 * Asks for pictures once per showing: the first frame after arming requests this screen's own,
 * then those of the screens roads_ lists under its name. Hiding clears done_, so the next showing
 * asks again.
 */
#include "forms/pictures_ahead.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/picture_prefetch.h"
#include "platform/ui/screen_root.h"

namespace trio {

void PicturesAhead::Frame() {
    if (!armed_ || done_) {
        return;
    }
    done_ = true;
    platform::PrefetchPictures(gameObject());
    const auto found = roads_.find(gameObject().name());
    if (found == roads_.end()) {
        return;
    }
    for (const std::string& next : found->second) {
        if (const platform::GameObject* screen =
                platform::FindScreen(*platform::Scene::Active(), next)) {
            platform::PrefetchPictures(*screen);
        }
    }
}

}  // namespace trio
