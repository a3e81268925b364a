#pragma once

namespace trio {

// One advert of the advert layer, as the game asks of it: whether one is ready, and putting it
// on screen or taking it off (only a banner is taken off; full-screen adverts leave by themselves).
class Advert {
  public:
    virtual ~Advert() = default;

    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace trio
