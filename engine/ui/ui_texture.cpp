/*
 * Turns an image path into a registered texture, decoding a file on its first use and answering
 * later calls from a process-wide map.
 */
#include "engine/ui/ui_texture.h"

#include <filesystem>
#include <map>
#include <memory>

#include <stb_image.h>

#include "engine/content/content.h"
#include "engine/core/error.h"
#include "engine/render/draw_list_2d.h"

namespace eng {

UiTexture loadUiTexture(Content& content, const std::string& path) {
    static std::map<std::string, UiTexture> cache;
    const std::string file = content.resolve(path).string();
    // Keyed by the resolved file, so paths that resolve alike share a texture. A failed load
    // throws before anything is stored, and the next call tries again.
    if (auto it = cache.find(file); it != cache.end()) return it->second;

    if (!std::filesystem::exists(file)) throw ContentError(path, "", "no such image file (" + file + ")");
    int w = 0, h = 0, channels = 0;
    // Asks for four channels whatever the file holds, hence w * h * 4 bytes below.
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) throw ContentError(path, "", std::string("cannot decode the image: ") + stbi_failure_reason());
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->channels = 4;
    image->pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);

    UiTexture t{TextureRegistry::instance().add(std::move(image)), {w, h}};
    cache.emplace(file, t);
    return t;
}

}  // namespace eng
