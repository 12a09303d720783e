#pragma once
// Whether other windows cover the whole game window, as the X server tells it (visibility
// notices): a covered window has nothing to draw. SDL2 does not pass these on, so the window
// is asked for them once and they are read from the window system's own events. Elsewhere
// (Wayland, the dummy driver, a compositing desktop that never says) a window never counts as
// covered.
#include <optional>

struct SDL_Window;
union SDL_Event;

namespace app {

class WindowCover {
public:
    // Asks the window system for the notices; false where it cannot tell.
    bool Watch(SDL_Window* window);
    // Whether the event says the window is now fully covered (true) or at least partly in
    // sight (false); nothing for any other event.
    std::optional<bool> Covered(const SDL_Event& event) const;

private:
    bool _watching = false;
};

}  // namespace app
