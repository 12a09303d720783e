#pragma once
// One row of the upgrades dialog: a business's upgrade with its price and a buy control,
// enabled while the player can pay; a bought upgrade shows as bought.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace game {

class BusinessHandler;

class UpgradeRowUI : public engine::Component {
public:
    engine::Ref<BusinessHandler> business;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> buyButton;
    // What a press does ("Upgrade", empty once bought) and the currency icon by the price; either
    // may be missing.
    engine::Ref<engine::Text> captionText;
    engine::Ref<engine::GameObject> currencyIcon;
    // The looks of the button, face and text: offered (affordable), not affordable (drawn washed
    // out, as it is disabled) and bought.
    engine::Color offeredFace{249, 168, 37}, offeredText{62, 45, 30};
    engine::Color fadedFace{244, 241, 234}, fadedText{43, 29, 16};
    engine::Color boughtFace{78, 125, 42}, boughtText{255, 255, 255};

    void Refresh();
    void BuyClicked();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLook(engine::Color face, engine::Color text);
    engine::ScopedConnection _balance, _profit, _load;
};

}  // namespace game
