// Feeds arbitrary bytes to the form engine, as a broken or hostile description would: reading it
// and generating its screen may fail with an error naming the description, never crash, leak or
// misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "forms/form.h"
#include "forms/form_registry.h"
#include "forms/interface_parser.h"
#include "platform/resources/data_error.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "quiet_log.h"

namespace {

// The screen class that descriptions named "Fuzz" generate, with one click handler.
class FuzzScreen : public trio::Form {
  public:
    void OnClickPlay() {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QuietRun quiet;
    static const bool ready = [] {
        trio::FormRegistry::RegisterForm<FuzzScreen>("Fuzz",
                                                     {{"OnClickPlay", &FuzzScreen::OnClickPlay}});
        return true;
    }();
    (void)ready;
    platform::Scene scene;
    platform::Canvas& canvas = platform::CreateScreenCanvas(scene, "Canvas", {1080, 1920});
    try {
        trio::InterfaceParser parser;
        parser.Load(std::string_view(reinterpret_cast<const char*>(data), size), "Forms/fuzz");
        parser.Parse(canvas.gameObject());
        scene.RunFrame(1.0f / 60.0f);
    } catch (const platform::DataError&) {
    } catch (const platform::ResourceError&) {
    }
    return 0;
}
