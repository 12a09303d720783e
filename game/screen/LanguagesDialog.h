#pragma once
// The languages dialog: choosing a language applies it at once and closes the dialog.
#include "game/ui/DialogPanel.h"

namespace game {

class LanguagesDialog : public DialogPanel {};

}  // namespace game
