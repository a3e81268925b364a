/*
 * Tops an empty balance up to one key and announces it, leaving other balances alone.
 */
#include "screens/restart_key.h"

#include "core/events.h"
#include "core/helper.h"
#include "core/messanger.h"

namespace trio {

void GrantKeyWhenNone() {
    if (Helper::GetBalance() == 0) {
        Helper::SetBalance(1);
        Messanger::SendMessage(Events::UpdateBalance);
    }
}

}  // namespace trio
