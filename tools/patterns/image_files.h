#pragma once
// The two file formats the artwork ships in, written without any library.
#include <cstdint>
#include <string>
#include <vector>

namespace zarn::art {

// Pixels 0xAARRGGBB, top row first.
struct Image {
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint32_t> Pixels;
};

// 24 bits per pixel, bottom-up, the plainest bitmap every program reads.
std::vector<uint8_t> Bmp24(const Image& image);
// 4 bits per pixel through a 16-colour table; every pixel must be one of `palette`.
std::vector<uint8_t> Bmp4(const Image& image, const std::vector<uint32_t>& palette);
// RGBA, stored (uncompressed) deflate blocks.
std::vector<uint8_t> Png(const Image& image);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace zarn::art
