/*
 * Lets a behaviour reach its object's transform, scene and routines by going through gameObject_.
 * That pointer is null until GameObject::Attach sets it, so a behaviour's constructor must not
 * call these methods.
 */
#include "platform/scene/behaviour.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

Transform& Behaviour::transform() const {
    return gameObject_->transform();
}

bool Behaviour::destroyPending() const {
    return destroyPending_ || gameObject_->destroyPending();
}

void Behaviour::StartRoutine(Routine routine) {
    gameObject_->scene().routines().Start(*this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
    gameObject_->scene().routines().StopAll(*this);
}

std::string Behaviour::TypeName() const {
    // Behaviour is polymorphic, so typeid yields the most derived class.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result is released by free, not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace platform
