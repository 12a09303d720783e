// Renders every picture of data/art/ through SDL2_image, as the game loads them, into one PNG:
// each picture at 64, 128 and 256 pixels on a cream and on a meadow-green ground.
//   c++ -std=c++20 scripts/art/contact_sheet.cpp $(pkg-config --cflags --libs sdl2 SDL2_image) -o /tmp/sheet
//   /tmp/sheet data/art /tmp/sheet.png [size [columns]]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ART_DIR OUT.png [SIZE]\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(argv[1]))
        if (e.path().extension() == ".svg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<int> sizes = {64, 128, 256};
    if (argc > 3) sizes = {std::stoi(argv[3])};

    const int pad = 8;
    int cell = 0;
    for (int s : sizes) cell += s + pad;
    // One row per picture when all sizes are shown; a grid when one size is asked for.
    const int cols = argc > 4            ? std::stoi(argv[4])
                     : sizes.size() == 1 ? std::max(1, 1400 / (sizes[0] + pad))
                                         : 1;
    const int rows = static_cast<int>((files.size() + cols - 1) / cols);
    const int rowH = *std::max_element(sizes.begin(), sizes.end()) + pad;
    const int halfW = cols * cell + pad;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, halfW * 2, rows * rowH + pad, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 0xFF, 0xF8, 0xE1));
    SDL_Rect green{halfW, 0, halfW, sheet->h};
    SDL_FillRect(sheet, &green, SDL_MapRGB(sheet->format, 0x7C, 0xB3, 0x42));
    for (size_t i = 0; i < files.size(); ++i) {
        const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        int x = pad + col * cell;
        for (int s : sizes) {
            SDL_RWops* rw = SDL_RWFromFile(files[i].string().c_str(), "rb");
            SDL_Surface* pic = rw ? IMG_LoadSizedSVG_RW(rw, s, s) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!pic) {
                std::fprintf(stderr, "%s: %s\n", files[i].string().c_str(), IMG_GetError());
            } else {
                for (int half = 0; half < 2; ++half) {
                    SDL_Rect to{x + half * halfW, pad + row * rowH, s, s};
                    SDL_BlitSurface(pic, nullptr, sheet, &to);
                }
                SDL_FreeSurface(pic);
            }
            x += s + pad;
        }
        std::printf("%3zu %s\n", i, files[i].string().c_str());
    }
    IMG_SavePNG(sheet, argv[2]);
    SDL_FreeSurface(sheet);
    return 0;
}
