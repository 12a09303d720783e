#include "app/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <fmt/std.h>

#include <system_error>

#include "engine/Debug.h"

namespace app {

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path root)
    : _renderer(renderer), _root(std::move(root)) {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SpriteCache::~SpriteCache() {
    for (auto& [name, p] : _pictures)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

std::filesystem::path SpriteCache::Locate(std::string_view name) const {
    const std::filesystem::path rel(name);
    if (name.empty() || rel.has_root_path()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    for (const char* ext : {"", ".png", ".jpg"}) {
        auto file = _root / (std::string(name) + ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

const Picture* SpriteCache::Get(const std::string& name) {
    auto it = _pictures.find(name);
    if (it == _pictures.end()) {
        Picture p;
        if (const auto file = Locate(name); !file.empty()) {
            p.texture = IMG_LoadTexture(_renderer, file.c_str());
            if (p.texture) {
                SDL_QueryTexture(p.texture, nullptr, nullptr, &p.width, &p.height);
                SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            } else {
                engine::Debug::LogWarning("The picture {} cannot be loaded ({}); it is drawn as a shape",
                                          file, IMG_GetError());
            }
        }
        it = _pictures.emplace(name, p).first;
    }
    return it->second.texture ? &it->second : nullptr;
}

}  // namespace app
