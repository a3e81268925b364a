/*
 * Rewrites the text of its object at each UpdateBalance message. The message's argument is
 * ignored, as the balance text comes from Helper.
 */
#include "core/count_keys.h"

#include <stdexcept>

#include "core/helper.h"
#include "core/messanger.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace trio {

void CountKeys::Wake() {
    subscriptions_.Subscribe(Events::UpdateBalance, Handler::Of<&CountKeys::OnUpdateBalance>(this));
}

void CountKeys::OnUpdateBalance(const MessageArg&) {
    auto* text = gameObject().GetBehaviour<platform::Text>();
    // Looked up at each message, so a missing text throws only then, not on waking.
    if (!text) {
        throw std::logic_error("the key counter on " + gameObject().Path() + " has no text");
    }
    text->SetText(Helper::GetBalanceText());
}

}  // namespace trio
