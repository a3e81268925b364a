#pragma once

#include <optional>
#include <string_view>

#include "core/messanger.h"
#include "forms/single_screen.h"
#include "platform/sdk/leaderboard_viewer.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace trio {

// A game's leaderboard over the records screen: the best ten with their rank, name and score,
// and the player's own row and rank when it lies outside them, the player's rows in violet. The
// games-services layer opens it on the page it fetched; its close button and the back key close
// it.
class Leaderboard : public SingleScreen<Leaderboard>, public platform::LeaderboardViewer {
  public:
    static constexpr std::string_view formKey = "leaderboard";
    static constexpr std::string_view className = "Forms.Leaderboard";
    static constexpr int kRows = 10;

    static void Register();

    void ShowLeaderboard(const platform::LeaderboardPage& page) override;

  protected:
    void Wake() override;
    void Start() override;
    void Frame() override;
    void OnDestroyed() override;

  private:
    struct Row {
        platform::Image* well = nullptr;
        platform::Text* rank = nullptr;
        platform::Text* name = nullptr;
        platform::Text* score = nullptr;
    };

    void OnUpdateAnchors(const MessageArg&) { gameObject().SetActive(false); }
    void OnSwitchLanguage(const MessageArg&);
    void OnClickClose();
    Row RowOf(const std::string& well, const std::string& rank, const std::string& name,
              const std::string& score) const;
    void Fill();
    static void Fill(Row& row, const std::optional<platform::LeaderboardEntry>& entry);

    Row rows_[kRows];
    Row ownRow_;
    platform::Text* gameName_ = nullptr;
    platform::Text* empty_ = nullptr;
    platform::Text* ownGap_ = nullptr;
    std::optional<platform::LeaderboardPage> page_;
};

}  // namespace trio
