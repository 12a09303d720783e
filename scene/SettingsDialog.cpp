/*
 * Builds the game's sound player and the settings dialog with its music, sound and privacy rows.
 * BuildSettingsDialog first calls BuildGameSounds, which creates the audio sources from a JSON
 * file and stores them in GameSoundsHandler fields found through SourceField. It then lays out two
 * Toggle rows, hands their images and state texts to the SettingsHandler and binds their buttons
 * to it, and lastly adds the privacy row, which has its own component. Each component's Refresh is
 * called once its widgets are assigned.
 */
#include <string>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/widgets/AudioSource.h"
#include "game/audio/GameSoundsHandler.h"
#include "game/audio/SettingsHandler.h"
#include "game/audio/SoundData.h"
#include "game/core/GameConstants.h"
#include "game/locale/TextKey.h"
#include "game/services/PrivacySettingsRow.h"
#include "scene/DialogBuilders.h"

namespace scene {
namespace {

namespace pal = ui::palette;
using engine::AudioSource;
using game::GameSoundsHandler;

// Maps a source name from the sound file to the GameSoundsHandler field that should hold it, as a
// pointer to member, so the caller can assign it on whichever handler it has.
engine::Ref<AudioSource> GameSoundsHandler::*SourceField(std::string_view name) {
    struct Field {
        std::string_view name;
        engine::Ref<AudioSource> GameSoundsHandler::*field;
    };
    // The names must equal the file's Source values letter for letter, unusual spellings included;
    // a new effect field needs a row here before the file can fill it.
    static constexpr Field kFields[] = {
        {"clickFXSound", &GameSoundsHandler::clickFXSound},
        {"notificationsSound", &GameSoundsHandler::notificationsSound},
        {"collectFXSound", &GameSoundsHandler::collectFXSound},
        {"unlockFXSound", &GameSoundsHandler::unlockFXSound},
        {"multiClickFXSound", &GameSoundsHandler::multiClickFXSound},
        {"alertSound", &GameSoundsHandler::alertSound},
        {"upGradeFxSound", &GameSoundsHandler::upGradeFxSound},
        {"acheivementFxSound", &GameSoundsHandler::acheivementFxSound},
        {"moneyTreeFxSound", &GameSoundsHandler::moneyTreeFxSound},
        {"gemsCollectFxSound", &GameSoundsHandler::gemsCollectFxSound},
        {"dialogApperFxSound", &GameSoundsHandler::dialogApperFxSound},
    };
    for (const Field& f : kFields)
        if (f.name == name) return f.field;
    // An unknown name is not an error: the caller tests for null and leaves the handler's fields
    // alone.
    return nullptr;
}

// The game's sound player with one source per effect and the music source, as the sound
// file sets them. A broken file leaves every source without a clip: the game is silent.
void BuildGameSounds(engine::GameObject* canvas) {
    auto* object = engine::GameObject::Create("GameSoundsHandler", canvas);
    auto* sounds = object->AddComponent<GameSoundsHandler>();
    auto* music = engine::GameObject::Create("musicSound", object)->AddComponent<AudioSource>();
    music->music = true;
    music->loop = true;
    // Assigned before the file is read, so the handler has a music source even when loading fails.
    sounds->musicSound = music;

    const auto file = engine::Resources::Root() / "audio" / "sounds.json";
    game::SoundDataResult read = game::LoadSoundData(file);
    // Returning here leaves the handler and its music source in place but without clips, and no
    // effect sources are created.
    if (!read.Data) {
        engine::Debug::LogError("Sound: {}; the game plays without sound", read.Error.Message());
        return;
    }
    for (const game::SoundSourceData& e : read.Data->Effects) {
        auto* source = engine::GameObject::Create(e.Source, object)->AddComponent<AudioSource>();
        source->clip = e.Clip;
        source->volume = e.Volume;
        source->loop = e.Loop;
        // A source whose name is not in the table still exists in the scene with its clip and
        // volume, but no field refers to it. If a name occurs twice, two objects are made and the
        // field keeps the later one.
        if (auto field = SourceField(e.Source)) sounds->*field = source;
    }
    sounds->simpleMusic = read.Data->SimpleMusic;
    sounds->x2music = read.Data->FastMusic;
    // The normal track is the starting clip; the fast one is only stored on the handler. This must
    // follow the assignment of simpleMusic, which it reads.
    music->clip = sounds->simpleMusic;
    music->volume = read.Data->MusicVolume;
}

// The widgets of one switch that the caller still has to fill or bind: Toggle leaves the label and
// state without text and the image without a sprite.
struct ToggleRow {
    engine::Text* label = nullptr;
    engine::Image* toggle = nullptr;
    engine::Text* state = nullptr;
    engine::Button* button = nullptr;
};

// One switch: its picture, its name and the toggle with its state under it.
ToggleRow Toggle(engine::GameObject* parent, std::string_view name, std::string_view icon, float y) {
    auto* row =
        ui::Panel(parent,
                  {.name = name, .at = {0, y}, .size = {500, 170}, .color = pal::CreamDark, .radius = 24.0f})
            ->gameObject();
    auto* picture = ui::Panel(
        row, {.name = "Icon", .at = {-190, 0}, .size = {96, 96}, .color = pal::White, .radius = 0.0f});
    picture->sprite = std::string(icon);
    picture->raycastTarget = false;
    ToggleRow t;
    t.label = ui::Label(row, {.name = "Label",
                              .at = {-14, 0},
                              .size = {240, 60},
                              .fontSize = 30,
                              .align = engine::TextAlign::Left,
                              .bold = true});
    // Image and button share one node, so the picture is also the tap area. It spans -78 to 50
    // within the row, and the state text, 32 to 72, overlaps its foot by 18.
    auto* toggle = ui::Node(row, "Toggle", {180, -14}, {128, 128});
    t.toggle = toggle->AddComponent<engine::Image>();
    t.button = toggle->AddComponent<engine::Button>();
    t.state = ui::Label(row, {.name = "State",
                              .at = {180, 52},
                              .size = {128, 40},
                              .fontSize = 26,
                              .color = pal::InkSoft,
                              .bold = true});
    return t;
}

// The privacy row: the stored answer of the consent screen and its change, which waits for the
// next start (the note under the row says so).
void PrivacyRow(const DialogContext& c, engine::GameObject* parent, float y) {
    using K = game::GameConstants;
    auto* row = ui::Panel(parent, {.name = "PrivacyRow",
                                   .at = {0, y},
                                   .size = {500, 170},
                                   .color = pal::CreamDark,
                                   .radius = 24.0f})
                    ->gameObject();
    auto* privacy = row->AddComponent<game::PrivacySettingsRow>();
    ui::Label(row, {.name = "Label",
                    .key = K::SETTINGS_DIA_PRIVACY,
                    .at = {-80, -38},
                    .size = {300, 52},
                    .fontSize = 30,
                    .align = engine::TextAlign::Left,
                    .bold = true});
    privacy->stateText = ui::Label(row, {.name = "State",
                                         .at = {-80, 30},
                                         .size = {300, 80},
                                         .fontSize = 26,
                                         .color = pal::InkSoft,
                                         .align = engine::TextAlign::Left});
    privacy->stateText->SetWrap(true);
    auto* change = ui::MakeButton(row, {.name = "ChangeButton",
                                        .key = K::SETTINGS_DIA_CONSENT_CHANGE,
                                        .at = {160, 0},
                                        .size = {150, ui::kMinTapSize},
                                        .color = pal::Meadow,
                                        .textColor = pal::InkDeep,
                                        .fontSize = 26});
    // The note is a child of the dialog's content, not of the row. The row reaches 85 below y and
    // the note begins at y + 90, which leaves a gap of 5.
    privacy->noteText = ui::Label(parent, {.name = "PrivacyNote",
                                           .key = K::SETTINGS_DIA_CONSENT_NEXTSTART,
                                           .at = {0, y + 130},
                                           .size = {500, 80},
                                           .fontSize = 24,
                                           .color = pal::InkSoft});
    privacy->noteText->SetWrap(true);
    game::GameUI* screen = c.screen;
    Bind(change, [screen, privacy] {
        screen->ButtonClicked();
        privacy->ChangeConsent();
    });
    // Called after both texts are assigned, so the component has its labels when it first updates.
    privacy->Refresh();
}

}  // namespace

void BuildSettingsDialog(const DialogContext& c) {
    // The sound player hangs under the canvas and not under the dialog, so hiding the settings
    // does not deactivate it.
    BuildGameSounds(c.canvas);

    auto d = StateDialog<game::SettingsHandler>(c, game::State::SettingsPanel,
                                                game::GameConstants::SETTINGS_DIA_TITLE, {560, 800});
    game::SettingsHandler* settings = d.dialog;
    settings->onSprite = "art/ui/toggle_on";
    settings->offSprite = "art/ui/toggle_off";

    // Rows are 170 high and 15 apart: music covers -335 to -165, sound -150 to 20 and privacy,
    // centred at 120, covers 35 to 205. Moving one row means moving those below it.
    const ToggleRow music = Toggle(d.parts.content, "MusicRow", "art/ui/music", -250);
    const ToggleRow sound = Toggle(d.parts.content, "SoundRow", "art/ui/sound", -65);
    game::TextKey::Show(music.label, game::GameConstants::SETTINGS_DIA_MUSIC);
    game::TextKey::Show(sound.label, game::GameConstants::SETTINGS_DIA_SOUND);
    settings->musicButtonImage = music.toggle;
    settings->musicStateText = music.state;
    settings->soundButtonImage = sound.toggle;
    settings->soundStateText = sound.state;
    Bind(music.button, [settings] { settings->MusicOnOff(); });
    Bind(sound.button, [settings] { settings->SoundOnOff(); });
    // Comes after the images, state texts and both sprite names are set, since the rows were built
    // without any of them.
    settings->Refresh();
    PrivacyRow(c, d.parts.content, 120);
}

}  // namespace scene
