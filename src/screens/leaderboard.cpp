/*
 * Shows one page of a leaderboard: the top rows, the player's own row and a notice when there are
 * no scores. ShowLeaderboard keeps the page in page_ and Fill writes it to the elements, so a
 * change of language can write it again without a new request. Start finds the elements and then
 * registers the form as the games service's viewer; OnDestroyed takes that back. Fill does nothing
 * until the elements are found, so a page may arrive before Start.
 */
#include "screens/leaderboard.h"

#include <string>

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/sound_clips.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "platform/render/color.h"
#include "platform/scene/game_object.h"
#include "platform/sdk/games_services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

// The player's own entry has a colour of its own, in the top rows as well as in the row below
// them.
const platform::Color kPlayerColor = platform::Color::FromBytes(117, 88, 240);
const platform::Color kOthersColor = platform::Color::FromBytes(59, 44, 116);

// The game whose leaderboard has the id `board`; empty when none has.
std::string_view GameOf(std::string_view board) {
    for (std::string_view game : {"sudoku", "spara", "surviv"}) {
        if (Helper::GetLeaderboardId(game) == board) {
            // The view points to a string literal, so it stays valid after the return.
            return game;
        }
    }
    return {};
}

// The name with no-break spaces, so that a long one shrinks to its row rather than wrapping.
std::string OneLine(std::string_view name) {
    std::string line;
    // Going byte by byte is enough for UTF-8, where a space byte is never part of a longer
    // sequence.
    for (const char c : name) {
        line += c == ' ' ? std::string_view("\u00a0") : std::string_view(&c, 1);
    }
    return line;
}

}  // namespace

void Leaderboard::Register() {
    FormRegistry::RegisterForm<Leaderboard>("Leaderboard",
                                            {{"OnClickClose", &Leaderboard::OnClickClose}});
}

void Leaderboard::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&Leaderboard::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&Leaderboard::OnSwitchLanguage>(this));
}

void Leaderboard::Start() {
    for (int i = 0; i < kRows; ++i) {
        // The elements are numbered from 1: rows_[0] is made of "imgRow1", "rank1", "name1" and
        // "score1".
        const std::string number = std::to_string(i + 1);
        rows_[i] = RowOf("imgRow" + number, "rank" + number, "name" + number, "score" + number);
    }
    ownRow_ = RowOf("imgOwnRow", "ownRank", "ownName", "ownScore");
    gameName_ = &GetElement<platform::Text>("gameName");
    empty_ = &GetElement<platform::Text>("txtEmpty");
    ownGap_ = &GetElement<platform::Text>("ownGap");
    // Called directly to write the first labels, and with them any page that came before the
    // elements were found.
    OnSwitchLanguage({});
    if (platform::GamesServices* services = platform::GamesServices::Current()) {
        services->SetViewer(this);
    }
    Started = true;
}

void Leaderboard::OnDestroyed() {
    // The service must not keep a pointer to a form that is gone.
    if (platform::GamesServices* services = platform::GamesServices::Current()) {
        services->SetViewer(nullptr);
    }
    SingleScreen::OnDestroyed();
}

Leaderboard::Row Leaderboard::RowOf(const std::string& well, const std::string& rank,
                                    const std::string& name, const std::string& score) const {
    return {&GetElement<platform::Image>(well), &GetElement<platform::Text>(rank),
            &GetElement<platform::Text>(name), &GetElement<platform::Text>(score)};
}

void Leaderboard::Frame() {
    if (BackKey::ReleasedOn(*this)) {
        OnClickClose();
    }
}

void Leaderboard::ShowLeaderboard(const platform::LeaderboardPage& page) {
    page_ = page;
    Fill();
    gameObject().SetActive(true);
}

void Leaderboard::OnSwitchLanguage(const MessageArg&) {
    RelabelTexts(formKey);
    // The game's name in the title is looked up by Fill, so relabelling alone would leave it in
    // the old language.
    Fill();
}

void Leaderboard::Fill() {
    if (!gameName_) {
        return;
    }
    // Before the first page arrives, a default one stands in.
    const platform::LeaderboardPage page = page_.value_or(platform::LeaderboardPage{});
    const std::string_view game = GameOf(page.board);
    // A board that belongs to none of the games is titled with its own id.
    gameName_->SetText(game.empty() ? page.board
                                    : LocalizationManager::GetString(formKey, game).value_or(""));
    empty_->gameObject().SetActive(page.top.empty());
    // Goes through the rows, not the entries: with three entries, rows_[3] and later get none and
    // are hidden, and entries beyond kRows are not shown.
    for (int i = 0; i < kRows; ++i) {
        Fill(rows_[i],
             i < static_cast<int>(page.top.size()) ? std::optional(page.top[i]) : std::nullopt);
    }
    Fill(ownRow_, page.player);
    // The gap goes with the player's own row and is hidden when the page has no entry for the
    // player.
    ownGap_->gameObject().SetActive(page.player.has_value());
}

void Leaderboard::Fill(Row& row, const std::optional<platform::LeaderboardEntry>& entry) {
    // Set in both directions, because a row hidden by a short page has to come back with a longer
    // one.
    row.well->gameObject().SetActive(entry.has_value());
    if (!entry) {
        return;
    }
    row.rank->SetText(std::to_string(entry->rank));
    row.name->SetText(OneLine(entry->name));
    row.score->SetText(std::to_string(entry->value));
    row.name->SetColor(entry->isPlayer ? kPlayerColor : kOthersColor);
    row.score->SetColor(entry->isPlayer ? kPlayerColor : kOthersColor);
}

void Leaderboard::OnClickClose() {
    PlayEffect(SoundClips::Click);
    gameObject().SetActive(false);
}

}  // namespace trio
