#include "game/ui/Toast.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game {

namespace {
// A toast is one short line or two; anything longer is cut.
constexpr size_t kLongestToast = 160;
}  // namespace

void Toast::Show(std::string_view text) {
    std::string shown(text.substr(0, kLongestToast));
    // Whole characters only.
    while (!shown.empty() && shown.size() < text.size() &&
           (static_cast<unsigned char>(text[shown.size()]) & 0xC0) == 0x80)
        shown.pop_back();
    if (engine::Text* t = message.Get()) t->SetText(shown);
    _left = seconds;
    gameObject()->SetAsLastSibling();  // over whatever is open
    gameObject()->SetActive(true);
}

bool Toast::Showing() const {
    return gameObject()->activeInHierarchy() && _left > 0.0f;
}

void Toast::Update() {
    _left -= engine::Time::DeltaTime();
    if (_left <= 0.0f) gameObject()->SetActive(false);
}

}  // namespace game
