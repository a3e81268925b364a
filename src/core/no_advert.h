#pragma once

#include "core/advert.h"

namespace trio {

// The advert of a game without an advert layer: it never loads, so the game never waits on it or
// counts it as shown, and showing or hiding it changes nothing.
class NoAdvert final : public Advert {
  public:
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Hide() override {}
};

}  // namespace trio
