#include "app/WindowCover.h"

#include <SDL.h>
// After everything else: the X headers it brings define words such as None and Status.
#include <SDL_syswm.h>

namespace app {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Taken from the X library SDL has already loaded, so the game does not link it itself.
using GetAttributesFn = Status (*)(Display*, Window, XWindowAttributes*);
using SelectInputFn = int (*)(Display*, Window, long);

}  // namespace

bool WindowCover::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return false;
    auto getAttributes = reinterpret_cast<GetAttributesFn>(SDL_LoadFunction(lib, "XGetWindowAttributes"));
    auto selectInput = reinterpret_cast<SelectInputFn>(SDL_LoadFunction(lib, "XSelectInput"));
    XWindowAttributes attributes{};
    if (!getAttributes || !selectInput ||
        !getAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        SDL_UnloadObject(lib);
        return false;
    }
    // Added to what SDL asked for, which it keeps reading as before.
    selectInput(info.info.x11.display, info.info.x11.window,
                attributes.your_event_mask | VisibilityChangeMask);
    SDL_UnloadObject(lib);  // SDL holds its own reference: the library stays
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    _watching = true;
    return true;
}

std::optional<bool> WindowCover::Covered(const SDL_Event& event) const {
    if (!_watching || event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != VisibilityNotify) return std::nullopt;
    return x.xvisibility.state == VisibilityFullyObscured;
}

#else

bool WindowCover::Watch(SDL_Window*) {
    return false;
}

std::optional<bool> WindowCover::Covered(const SDL_Event&) const {
    return std::nullopt;
}

#endif

}  // namespace app
