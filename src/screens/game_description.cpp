/*
 * Pages through a game's tutorial slides with their texts, in one of two modes. SetGameName
 * prepares a single description whose last click starts the game held in Game; StartSlideShow and
 * ShowPromoted set slideShow, and the clicks then run on through keys until the form closes.
 * GameName, slides and currSlide together describe the current page, so they have to change
 * together. The slides must be set before the form is shown, since OnShown draws nothing without
 * them.
 */
#include "screens/game_description.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/helper.h"
#include "core/localization_manager.h"
#include "forms/back_key.h"
#include "forms/form_registry.h"
#include "forms/ozpng_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "screens/select_game.h"
#include "widgets/game_registry.h"

namespace trio {

void GameDescription::Register() {
    FormRegistry::RegisterForm<GameDescription>(
        "GameDescription", {{"OnClickStartGame", &GameDescription::OnClickStartGame}});
}

void GameDescription::Wake() {
    SingleScreen::Wake();
    // The names are copied in the registry's order, and currKey is an index into this list.
    for (const GameRecord* game : GameRegistry::All()) {
        keys.emplace_back(game->name);
    }
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&GameDescription::OnUpdateAnchors>(this));
}

void GameDescription::Start() {
    Started = true;
    imgTutorial = &GetElement<platform::Image>("imgTutorial");
    txtGameDescription = &GetElement<platform::Text>("txtGameDescription");
    txtStartGame = &GetElement<platform::Text>("txtStartGame");
}

void GameDescription::OnShown() {
    // The form can be shown before Start has found its elements or before a game is set; there is
    // nothing to draw then.
    if (!Started || !imgTutorial || slides.empty()) {
        return;
    }
    // A game with a single slide offers "start" at once, but in a slide show the label stays
    // "next", as no game starts from there.
    const bool lastSlide = currSlide + 1 == static_cast<int>(slides.size());
    ShowLabel(lastSlide && !slideShow ? "start" : "next");
    UpdateDescription();
    ShowSlide(slides.front());
}

void GameDescription::Frame() {
    if (BackKey::ReleasedOn(*this)) {
        gameObject().SetActive(false);
    }
}

void GameDescription::SetGameName(std::string_view game) {
    GameName = game;
    currSlide = 0;
    slides = SlidesOf(game);
    // Ends a slide show left unfinished, so that the last click starts the game again.
    slideShow = false;
}

std::vector<int> GameDescription::SlidesOf(std::string_view game) const {
    const GameRecord* record = GameRegistry::Find(game);
    if (!record) {
        throw std::invalid_argument("no game has the name " + std::string(game));
    }
    return {record->tutorialSlides.begin(), record->tutorialSlides.end()};
}

void GameDescription::UpdateDescription() {
    // A later page has a text of its own ("sudokuDescription2"), else it keeps the game's.
    const std::string key = GameName + "Description";
    std::optional<std::string> text;
    if (currSlide > 0) {
        text = LocalizationManager::GetString(formKey, key + std::to_string(currSlide + 1));
    }
    if (!text) {
        text = LocalizationManager::GetString(formKey, key);
    }
    // A text missing in both forms leaves the field empty instead of keeping the previous page's.
    txtGameDescription->SetText(text.value_or(""));
}

void GameDescription::ShowSlide(int number) {
    imgTutorial->sprite = OZPNGLoader::LoadOZPNG("tutorial_atlas", number);
}

void GameDescription::ShowLabel(std::string_view label) {
    txtStartGame->SetText(LocalizationManager::GetString(formKey, label).value_or(""));
}

void GameDescription::OnClickStartGame() {
    // n is the page that was clicked, while currSlide already names the next one, as
    // UpdateDescription and TryShowNextSlide expect. With two slides, the first click has n = 0
    // and n + 2 == 2, so slide 1 appears with "start"; the second has n = 1 and starts the game.
    const int n = currSlide;
    currSlide = n + 1;
    const int count = static_cast<int>(slides.size());
    if (slideShow) {
        TryShowNextSlide();
    } else if (n + 1 == count) {
        StartChosenGame();
    } else if (n + 2 == count) {
        ShowSlide(slides[n + 1]);
        ShowLabel("start");
        UpdateDescription();
    }
}

void GameDescription::StartChosenGame() {
    gameObject().SetActive(false);
    // Without a chosen game the description is still marked as shown and the selection hidden.
    if (Game) {
        FormsHelper::ToGame(*Game);
    }
    Helper::SetDescriptionShown(GameName, true);
    Built<SelectGame>().gameObject().SetActive(false);
}

void GameDescription::StartSlideShow() {
    slideShow = true;
    currKey = 0;
    GameName = keys.front();
    slides = SlidesOf(GameName);
    UpdateDescription();
    gameObject().SetActive(true);
}

void GameDescription::ShowPromoted(std::string_view game) {
    // Looked up before any field changes: an unknown game throws and leaves the current page as it
    // was.
    slides = SlidesOf(game);
    slideShow = true;
    GameName = game;
    currSlide = 0;
    // As the last game of a slide show, it closes after its own slides.
    currKey = static_cast<int>(keys.size()) - 1;
    UpdateDescription();
    // A form that is already active is not newly shown, so its first slide is drawn here.
    if (gameObject().activeSelf()) {
        ShowSlide(slides.front());
    }
    gameObject().SetActive(true);
}

void GameDescription::TryShowNextSlide() {
    if (currSlide < static_cast<int>(slides.size())) {
        ShowSlide(slides[currSlide]);
        UpdateDescription();
        return;
    }
    // The game's slides are used up. With three games, currKey goes from 2 to 3 after the last
    // one, which equals the size and closes the form.
    ++currKey;
    if (currKey == static_cast<int>(keys.size())) {
        gameObject().SetActive(false);
        return;
    }
    GameName = keys[currKey];
    slides = SlidesOf(GameName);
    currSlide = 0;
    ShowSlide(slides.front());
    UpdateDescription();
}

}  // namespace trio
