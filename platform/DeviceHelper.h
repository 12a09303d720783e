#pragma once
// The phone's own two helpers the game calls: the exit dialog and a short toast message. On the
// desktop both are overlays of the game's own, which the game registers on engine::Services.
#include <string_view>

namespace platform {

class DeviceHelper {
public:
    virtual ~DeviceHelper() = default;
    virtual void ShowExitDialog() = 0;
    virtual void ShowToast(std::string_view text) = 0;
};

}  // namespace platform
