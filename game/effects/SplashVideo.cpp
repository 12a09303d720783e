/*
 * Start opens the video and readies its first picture, and Update moves it on by the clock. A
 * press, the end of playback or a failed open all lead to Finish, which loads the next scene.
 * ShownFrame reaches the current picture through the instance registered in Awake.
 */
#include "game/effects/SplashVideo.h"

#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace game {
namespace {

// Any press ends the splash: the mouse, a finger, a key.
bool PressedThisFrame() {
    // Only presses that begin in this frame count; a key or finger already held does not end the
    // splash.
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < engine::Input::touchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
    for (engine::KeyCode key :
         {engine::KeyCode::Escape, engine::KeyCode::Space, engine::KeyCode::Return, engine::KeyCode::Other})
        if (engine::Input::GetKeyDown(key)) return true;
    return false;
}

}  // namespace

const engine::VideoFrame* SplashVideo::ShownFrame() {
    if (!instance || !instance->_player) return nullptr;
    return instance->_player->frame();
}

void SplashVideo::Awake() {
    engine::Services::Refer(*this);
}

void SplashVideo::OnDestroy() {
    engine::Services::ResetIf(this);
}

void SplashVideo::Start() {
    engine::VideoDecoder::OpenResult opened =
        engine::VideoDecoder::Open(engine::Resources::Root() / videoFile);
    if (!opened.decoder) {
        engine::Debug::LogWarning("The splash is skipped: {}", opened.error);
        Finish();
        return;
    }
    _player = std::make_unique<engine::VideoPlayer>(std::move(opened.decoder));
    _startedAt = engine::Time::RealTime();
    // The first picture is up with the first frame of the app.
    _player->Update(0.0);
}

void SplashVideo::Update() {
    if (_done || !_player) return;
    if (PressedThisFrame()) {
        Finish();
        return;
    }
    // The position is measured from the start rather than summed per frame, so a slow frame does
    // not make the video lag.
    _player->Update(engine::Time::RealTime() - _startedAt);
    if (!_player->finished()) return;
    if (!_player->error().empty()) {
        engine::Debug::LogWarning("The splash ends early: {}", _player->error());
    }
    Finish();
}

// A second call does nothing, so one splash requests the next scene only once.
void SplashVideo::Finish() {
    if (_done) return;
    _done = true;
    engine::SceneManager::LoadScene(nextScene);
}

}  // namespace game
