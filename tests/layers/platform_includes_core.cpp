// Built only by the test Layers.AnIncludeThatGoesUpALayerDoesNotBuild, which expects the platform
// layer not to find the core's headers.
#include "core/messanger.h"
