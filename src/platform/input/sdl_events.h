#pragma once

namespace platform {

class Renderer;

// Turns the window's pending SDL events into Input for the coming frame, and asks the renderer to
// paint the window again when it was uncovered or resized.
void PollSdlEvents(Renderer& renderer);

}  // namespace platform
