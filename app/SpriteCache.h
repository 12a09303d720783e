#pragma once
// Pictures by sprite name, loaded from the resource folder with SDL2_image the first time
// they are asked for. A name with no file is remembered too, so the image is drawn as its
// shape without touching the disk again.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace app {

struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::filesystem::path root);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // nullptr when there is no picture of that name.
    const Picture* Get(const std::string& name);
    // The file a sprite name stands for: <root>/<name>, then .png and .jpg added; empty when none.
    std::filesystem::path Locate(std::string_view name) const;

private:
    SDL_Renderer* _renderer;
    std::filesystem::path _root;
    std::unordered_map<std::string, Picture> _pictures;
};

}  // namespace app
