#pragma once

namespace platform {

class Renderer;

// Turns the window's pending SDL events into Input for the coming frame.
void PollSdlEvents(const Renderer& renderer);

}  // namespace platform
