#include "app/game_scene.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/audio_players.h"
#include "core/google_ads.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "core/splash_screen.h"
#include "core/subscriber.h"
#include "forms/ozpng_loader.h"
#include "forms/pictures_ahead.h"
#include "forms/xml_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ad_layer.h"
#include "platform/sdk/ad_network.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/error_screen.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "screens/screen_focus.h"
#include "screens/screen_registry.h"
#include "services/social_manager.h"
#include "widgets/game_registry.h"
#include "widgets/timer.h"

namespace app {
namespace {

// A root canvas whose rectangle is the whole screen.
platform::Canvas& MakeScreenCanvas(platform::Scene& scene, const char* name, const char* layer,
                                   int order) {
    auto& canvas = platform::CreateScreenCanvas(scene, name,
                                                {static_cast<float>(platform::Screen::width()),
                                                 static_cast<float>(platform::Screen::height())});
    canvas.sortingLayerName = layer;
    canvas.sortingOrder = order;
    canvas.hitTesting = true;
    return canvas;
}

// A picture of the splash, centred at `anchor` of the screen, `width` pixels wide at its own
// aspect.
platform::Image& MakePicture(platform::GameObject& parent, const char* name, const char* container,
                             int number, platform::Vec2 anchor, float width) {
    platform::GameObject& object = parent.scene().CreateObject(name, &parent);
    platform::RectTransform& rect = object.MakeRect();
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    const platform::Vec2 size = trio::OZPNGLoader::LoadOriginalSize(container, number);
    rect.SetSizeDelta({width, size.x > 0 ? width * size.y / size.x : width});
    auto& image = object.AddBehaviour<platform::Image>();
    image.sprite = trio::OZPNGLoader::LoadOZPNG(container, number);
    image.raycastTarget = false;
    return image;
}

// Says in the log when the screens are ready, so that start-up can be timed from outside.
class LoadingLog : public trio::Subscriber {
  protected:
    void Wake() override {
        subscriptions_.Subscribe(trio::Events::GameLoadingDone,
                                 trio::Handler::Of<&LoadingLog::OnGameLoadingDone>(this));
    }

  private:
    void OnGameLoadingDone(const trio::MessageArg&) { platform::Log::Info(kLoadingDoneLine); }
};

// The advert network draws with the game's pictures, speaks the player's language and leads to
// the games' descriptions.
void AddAdverts(platform::GameObject& ads) {
    platform::AdNetwork::SetHost({
        .language = [] { return trio::Helper::GetLangCode(); },
        .picture = [](const std::string& container,
                      int number) { return trio::OZPNGLoader::LoadOZPNG(container, number); },
        .openPromoted = [](const std::string& game) { trio::FormsHelper::ToPromotedGame(game); },
        .playing =
            [] {
                const trio::GameRecord* game = trio::GameRegistry::Shown();
                return game ? std::string(game->name) : std::string();
            },
    });
    if (!platform::AdNetwork::configured()) {
        platform::AdNetwork::Configure();
    }
    ads.AddBehaviour<trio::GoogleAds>();
}

void BuildSplash(platform::Scene& scene, platform::GameObject& xmlRenderer,
                 platform::Canvas& background) {
    platform::Canvas& canvas = MakeScreenCanvas(scene, "Splash", "Splash", 1);
    platform::GameObject& splash = canvas.gameObject();
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    // Sized by the shorter side, so that tablets and tall phones show the same splash.
    const float unit = std::min(width, height * 9 / 16);

    MakePicture(splash, "Title", "logo", 0, {0.5f, 0.74f}, unit * 0.8f);
    MakePicture(splash, "Logo", "logo", 1, {0.5f, 0.45f}, unit * 0.42f);

    platform::GameObject& caption = scene.CreateObject("Loading", &splash);
    platform::RectTransform& captionRect = caption.MakeRect();
    captionRect.SetAnchorMin({0.1f, 0.25f});
    captionRect.SetAnchorMax({0.9f, 0.25f});
    captionRect.SetSizeDelta({0, unit * 0.12f});
    auto& text = caption.AddBehaviour<platform::Text>();
    text.fontSize = static_cast<int>(unit * 0.075f);
    text.alignment = platform::TextAnchor::MiddleCenter;
    text.SetColor(platform::Color::FromBytes(59, 44, 116));
    text.raycastTarget = false;

    splash.AddBehaviour<trio::SplashScreen>(xmlRenderer, background);
}

}  // namespace

void ConfigureSortingLayers() {
    // Each screen draws on the layer named after its root object, the screen's class; the games'
    // screens lie over the entry screens and under their emoji.
    std::vector<std::string> layers = {
        "Background", "Forms.Lobby", "Forms.SelectGame", "Forms.Results", "Forms.Leaderboard",
    };
    for (const trio::GameRecord* game : trio::GameRegistry::All()) {
        layers.emplace_back(game->className);
    }
    layers.insert(layers.end(),
                  {
                      "Smiles",
                      "Bursts",
                      "Forms.LevelComplete",
                      "Forms.LevelFailed",
                      "Forms.Menu",
                      // The tutorial lies over the game selection and over the settings menu.
                      "Forms.GameDescription",
                      "Forms.PauseMenu",
                      "Splash",
                      // The adverts lie over every screen.
                      platform::AdLayer::kSortingLayer,
                      "Foreground",
                  });
    platform::SortingLayers::Configure(layers);
}

namespace {

void BuildScreens(platform::Scene& scene) {
    trio::RegisterScreens();
    ConfigureSortingLayers();
    platform::GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddBehaviour<LoadingLog>();

    // Until loading ends the background covers the screens being built, and takes the taps meant
    // for them; then it goes behind them.
    platform::Canvas& background = MakeScreenCanvas(scene, "BG", "Splash", 0);
    platform::GameObject& backdrop = scene.CreateObject("Background", &background.gameObject());
    backdrop.MakeRect();
    auto& backdropImage = backdrop.AddBehaviour<platform::Image>();
    backdropImage.sprite = trio::OZPNGLoader::LoadOZPNG("backdrop", 0);
    // The picture covers every screen shape, cut at the longer sides rather than stretched.
    auto& cover = backdrop.AddBehaviour<platform::AspectRatioFitter>();
    const platform::Vec2 size = trio::OZPNGLoader::LoadOriginalSize("backdrop", 0);
    cover.SetAspectRatio(size.y > 0 ? size.x / size.y : 1);
    cover.SetAspectMode(platform::AspectMode::EnvelopeParent);
    cover.Apply();
    trio::PicturesAhead::SetUnderneath(backdrop.Path());

    platform::GameObject& screens = MakeScreenCanvas(scene, "Canvas", "Background", 0).gameObject();
    // Hidden until the splash starts it; the screens it builds must be known by name first.
    platform::GameObject& xmlRenderer = scene.CreateObject("XmlRenderer");
    xmlRenderer.SetActive(false);
    xmlRenderer.AddBehaviour<trio::XmlRenderer>(screens, camera).Require(trio::RequiredScreens());
    scene.CreateObject("Timer").AddBehaviour<trio::Timer>();
    trio::AddAudioPlayers(scene.CreateObject("Audio"));
    AddAdverts(scene.CreateObject("Ads"));
    scene.CreateObject("Leaderboards").AddBehaviour<trio::SocialManager>();
    trio::ScreenFocus::Build(scene);

    BuildSplash(scene, xmlRenderer, background);
}

}  // namespace

void BuildGameScene(platform::Scene& scene) {
    try {
        BuildScreens(scene);
    } catch (const std::exception& error) {
        // Without the backdrop or the splash's pictures nothing can be shown; what was built
        // stays hidden behind the error, never started.
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            scene.Root(i).SetActive(false);
        }
        platform::Log::Error(std::string("The game cannot start: ") + error.what());
        platform::ErrorScreen::Show(
            scene, "The game cannot start",
            std::string(
                "Its pictures cannot be loaded; reinstalling the game mends its files.\n\n") +
                error.what());
    }
}

}  // namespace app
