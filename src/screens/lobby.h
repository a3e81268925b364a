#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/form.h"

namespace trio {

// The first screen: play, the settings menu and the records.
class Lobby : public Form {
  public:
    static constexpr std::string_view formKey = "lobby";
    static constexpr std::string_view className = "Forms.Lobby";
    static inline Lobby* I = nullptr;

    static void Register();

  protected:
    void Wake() override;
    void Start() override;
    void OnDestroyed() override;

  private:
    void OnUpdateAnchors(const MessageArg&) {}
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
    void OnClickPlay();
    void OnClickToMenu();
    void OnClickToRecords();
};

}  // namespace trio
