/*
 * Reads and flips the stored consent answer and redraws the row's two texts from it. The row keeps
 * no copy of the answer: each redraw reads the preference again, so ChangeConsent must store
 * before it refreshes.
 */
#include "game/services/PrivacySettingsRow.h"

#include <string>

#include "engine/PlayerPrefs.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "game/services/AdsUtility.h"
#include "game/services/ThirdPartyStart.h"

namespace game {

int PrivacySettingsRow::StoredAnswer() {
    return engine::PlayerPrefs::GetInt(Prefs::consentValue.key, Prefs::consentValue.absent) == 2 ? 2 : 1;
}

// False until the third-party start has run. After it, changing the answer and changing it back
// makes both sides equal again, which hides the note.
bool PrivacySettingsRow::WaitsForNextStart() {
    return ThirdPartyStart::Started() && StoredAnswer() != ThirdPartyStart::StartedWith();
}

void PrivacySettingsRow::ChangeConsent() {
    const int changed = StoredAnswer() == 2 ? 1 : 2;
    engine::PlayerPrefs::SetInt(Prefs::consentValue.key, changed);
    AdsUtility::log("Consent changed in the settings to " + std::to_string(changed) +
                    "; it takes effect at the next start");
    Refresh();
}

void PrivacySettingsRow::Refresh() {
    using K = GameConstants;
    TextKey::Show(stateText.Get(),
                  StoredAnswer() == 2 ? K::SETTINGS_DIA_CONSENT_ACCEPTED : K::SETTINGS_DIA_CONSENT_DECLINED);
    if (engine::Text* note = noteText.Get()) note->gameObject()->SetActive(WaitsForNextStart());
}

}  // namespace game
