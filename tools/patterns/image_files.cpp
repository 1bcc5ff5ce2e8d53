/*
 * Turns an Image into the bytes of a BMP or PNG file in memory; WriteFile then puts such bytes on
 * disk. Both bitmap writers work out the padded row size, pass the total to BmpHeaders and add the
 * rows from the bottom up. Png gathers its rows top down, wraps them in an uncompressed zlib
 * stream and frames that with Chunk. The Put helpers fix the byte order by shifts: little-endian
 * for BMP fields and deflate lengths, big-endian for PNG fields.
 */
#include "tools/patterns/image_files.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace zarn::art {

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
void Put32Big(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back((v >> (8 * i)) & 0xFF);
}

// The pixels start after 14 bytes of file header, 40 of info header and 4 per colour: 16 colours
// give 118, none gives 54.
std::vector<uint8_t> BmpHeaders(const Image& image, uint16_t bits, uint32_t colours, uint32_t pixelBytes) {
    uint32_t offBits = 14 + 40 + colours * 4;
    std::vector<uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offBits + pixelBytes);
    Put32(b, 0);
    Put32(b, offBits);
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(image.Width));
    Put32(b, static_cast<uint32_t>(image.Height));
    Put16(b, 1);
    Put16(b, bits);
    Put32(b, 0);
    Put32(b, pixelBytes);
    Put32(b, 2835);  // 72 dots per inch
    Put32(b, 2835);
    Put32(b, colours);
    Put32(b, colours);
    return b;
}

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Put32Big(png, static_cast<uint32_t>(data.size()));
    // Taken after the length is in, because the CRC covers the type and the data but not the
    // length.
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32Big(png, Crc32(&png[start], png.size() - start));
}

}  // namespace

std::vector<uint8_t> Bmp24(const Image& image) {
    // BMP rows are padded to a multiple of four bytes: 3 pixels take 9 bytes, so a stride of 12.
    uint32_t stride = (static_cast<uint32_t>(image.Width) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> b = BmpHeaders(image, 24, 0, stride * image.Height);
    for (int32_t y = image.Height - 1; y >= 0; --y) {
        size_t start = b.size();
        for (int32_t x = 0; x < image.Width; ++x) {
            uint32_t p = image.Pixels[static_cast<size_t>(y) * image.Width + x];
            b.push_back(p & 0xFF);
            b.push_back((p >> 8) & 0xFF);
            b.push_back((p >> 16) & 0xFF);
        }
        b.resize(start + stride, 0);
    }
    return b;
}

std::vector<uint8_t> Bmp4(const Image& image, const std::vector<uint32_t>& palette) {
    uint32_t stride = (static_cast<uint32_t>(image.Width) * 4 + 31) / 32 * 4;
    std::vector<uint8_t> b = BmpHeaders(image, 4, static_cast<uint32_t>(palette.size()), stride * image.Height);
    for (uint32_t c : palette) Put32(b, c & 0xFFFFFF);
    for (int32_t y = image.Height - 1; y >= 0; --y) {
        size_t start = b.size();
        // The whole row is zeroed first because two pixels share a byte and each is ORed into its
        // half, even x into the high one.
        b.resize(start + stride, 0);
        for (int32_t x = 0; x < image.Width; ++x) {
            uint32_t p = image.Pixels[static_cast<size_t>(y) * image.Width + x] & 0xFFFFFF;
            auto found = std::find_if(palette.begin(), palette.end(), [&](uint32_t c) { return (c & 0xFFFFFF) == p; });
            uint8_t index = static_cast<uint8_t>(found == palette.end() ? 0 : found - palette.begin());
            b[start + x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
    }
    return b;
}

std::vector<uint8_t> Png(const Image& image) {
    std::vector<uint8_t> raw;
    for (int32_t y = 0; y < image.Height; ++y) {
        raw.push_back(0);  // no filter
        for (int32_t x = 0; x < image.Width; ++x) {
            uint32_t p = image.Pixels[static_cast<size_t>(y) * image.Width + x];
            raw.push_back((p >> 16) & 0xFF);
            raw.push_back((p >> 8) & 0xFF);
            raw.push_back(p & 0xFF);
            raw.push_back(p >> 24);
        }
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes, and only the last one carries the final flag. A
    // 256 × 256 image has 256 * 1025 = 262400 raw bytes, so four full blocks and one of 260. The
    // at == 0 test still gives an empty image its one final block.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        Put16(z, static_cast<uint32_t>(n));
        Put16(z, static_cast<uint32_t>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        if (raw.empty()) break;
    }
    // Adler-32 over the unpacked bytes, filter bytes included, closes the zlib stream.
    uint32_t a = 1, bsum = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        bsum = (bsum + a) % 65521;
    }
    Put32Big(z, bsum << 16 | a);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32Big(header, static_cast<uint32_t>(image.Width));
    Put32Big(header, static_cast<uint32_t>(image.Height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write; its own result
    // catches buffered bytes that failed to go out.
    return std::fclose(f) == 0 && ok;
}

}  // namespace zarn::art
