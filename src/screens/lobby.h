/*
 * Relabels its texts on a language switch and leads on through private click handlers, which
 * Register binds to their names.
 */
#pragma once

#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"

namespace trio {

// The first screen: play, the settings menu and the records.
class Lobby : public SingleScreen<Lobby> {
  public:
    static constexpr std::string_view formKey = "lobby";
    static constexpr std::string_view className = "Forms.Lobby";

    static void Register();

  protected:
    void Wake() override;
    void Start() override;

  private:
    // Deliberately empty: the lobby stays up on the event that makes the other screens hide.
    void OnUpdateAnchors(const MessageArg&) {}
    void OnSwitchLanguage(const MessageArg&) { RelabelTexts(formKey); }
    void OnClickPlay();
    void OnClickToMenu();
    void OnClickToRecords();
};

}  // namespace trio
