#pragma once

namespace platform {

// What an advert load asks of the network. The house network serves every request alike, so a
// request carries no targeting; it is built once and reused for every load.
class AdRequest {
  public:
    class Builder {
      public:
        AdRequest Build() const { return AdRequest(); }
    };

  private:
    AdRequest() = default;
};

}  // namespace platform
