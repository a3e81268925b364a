/*
 * Builds one error line such as "Exception in Frame of /Root/Door (Hinge): no key" and logs it,
 * leaving out the parts whose pointer is null. RunGuarded calls it from a noexcept function, so an
 * exception thrown here ends the program.
 */
#include "platform/scene/exception_barrier.h"

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"

namespace platform {

void ReportEscapedException(const GameObject* object, const Behaviour* behaviour,
                            std::string_view step, std::string_view message) {
    std::string line = "Exception in ";
    line += step;
    if (object) {
        line += " of ";
        line += object->Path();
    }
    if (behaviour) {
        line += " (" + behaviour->TypeName() + ")";
    }
    line += ": ";
    line += message;
    Log::Error(line);
}

}  // namespace platform
