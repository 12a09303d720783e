/*
 * Asks the ads manager for a rewarded video, and just logs a warning when there is no manager.
 */
#include "game/screen/AdsPopupDialog.h"

#include "engine/Debug.h"
#include "game/services/AdsManager.h"

namespace game {

void AdsPopupDialog::WatchClicked() {
    if (AdsManager* ads = AdsManager::Instance) {
        ads->ShowRewardedVideo();
    } else {
        engine::Debug::LogWarning("GameUI: no ad rewards to show a video for");
    }
}

}  // namespace game
