#include "sound/effect_wave.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/data_files.h"
#include "sound/sound_file.h"

namespace zarn {

namespace {

// A real wave has a handful of chunks before its samples; a file of endless empty ones
// would have the check read them all, on the thread of the cue.
constexpr int MaxChunksBeforeSamples = 64;
// The longest format a decodable encoding has is some fifty bytes (MS ADPCM with its
// coefficients); a longer one is read, up to this, and handed on as it is.
constexpr uint32_t MaxFormatBytes = 1024;

enum : uint16_t {
    Pcm = 0x0001,
    MsAdpcm = 0x0002,
    IeeeFloat = 0x0003,
    ALaw = 0x0006,
    MuLaw = 0x0007,
    ImaAdpcm = 0x0011,
    Extensible = 0xFFFE,
};

// The tail every encoding's GUID in an extensible format shares; its first two bytes
// are the encoding's tag.
constexpr std::array<uint8_t, 14> GuidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                              0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t Le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }
uint32_t Le32(std::span<const uint8_t> b, size_t at) { return Le16(b, at) | (uint32_t(Le16(b, at + 2)) << 16); }

bool Is(std::span<const uint8_t> b, size_t at, const char (&id)[5]) { return std::memcmp(&b[at], id, 4) == 0; }

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void PutId(std::vector<uint8_t>& out, const char (&id)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

uint64_t Times(uint64_t a, uint64_t b) {  // saturating: a bound only needs to know it is passed
    if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a) return std::numeric_limits<uint64_t>::max();
    return a * b;
}

struct Judged {
    WaveVerdict Verdict;
    uint64_t Frames = 0;
};

// Sample frames of an ADPCM encoding: whole blocks of `headerBytes` a channel, each
// with `headerFrames` frames in its header and two in each byte after it. A block
// count of frames that says more is taken at its word, as the library may take it.
Judged AdpcmFrames(std::span<const uint8_t> format, uint32_t dataBytes, uint16_t channels, uint16_t bits,
                   uint32_t headerBytes, uint32_t headerFrames) {
    const uint32_t blockAlign = Le16(format, 12);
    if (bits != 4) return {WaveVerdict::Bits};
    if (blockAlign <= headerBytes * channels) return {WaveVerdict::Encoding};
    const uint64_t inBlock = (blockAlign - headerBytes * channels) * 2 / channels + headerFrames;
    const uint64_t stated = format.size() >= 20 ? Le16(format, 18) : 0;
    const uint64_t blocks = (uint64_t{dataBytes} + blockAlign - 1) / blockAlign;
    return {WaveVerdict::Fits, Times(blocks, std::max(inBlock, stated))};
}

Judged FramesOf(std::span<const uint8_t> format, uint16_t tag, uint32_t dataBytes) {
    const uint16_t channels = Le16(format, 2);
    const uint16_t bits = Le16(format, 14);
    auto whole = [&](uint32_t sampleBytes) { return Judged{WaveVerdict::Fits, dataBytes / (sampleBytes * channels)}; };
    switch (tag) {
        case Pcm:
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return {WaveVerdict::Bits};
            return whole(bits / 8);
        case IeeeFloat:
            return bits == 32 ? whole(4) : Judged{WaveVerdict::Bits};
        case ALaw:
        case MuLaw:
            return bits == 8 ? whole(1) : Judged{WaveVerdict::Bits};
        case MsAdpcm:
            return AdpcmFrames(format, dataBytes, channels, bits, 7, 2);
        case ImaAdpcm:
            return AdpcmFrames(format, dataBytes, channels, bits, 4, 1);
        default:
            return {WaveVerdict::Encoding};
    }
}

// The encoding's tag, looked up through an extensible format's GUID; 0 when unknown.
uint16_t TagOf(std::span<const uint8_t> format) {
    const uint16_t tag = Le16(format, 0);
    if (tag != Extensible) return tag;
    if (format.size() < 40 || Le16(format, 16) < 22) return 0;
    if (!std::equal(GuidTail.begin(), GuidTail.end(), format.begin() + 26)) return 0;
    return Le16(format, 24);
}

WaveVerdict JudgeFormat(WaveLayout& layout, uint32_t deviceRate) {
    std::span<const uint8_t> format = layout.Format;
    const uint16_t tag = TagOf(format);
    const uint16_t channels = Le16(format, 2);
    const uint32_t rate = Le32(format, 4);
    if (tag == 0) return WaveVerdict::Encoding;
    if (channels == 0 || channels > MaxEffectChannels) return WaveVerdict::Channels;
    if (rate < MinEffectRate || rate > MaxEffectRate) return WaveVerdict::Rate;
    const Judged frames = FramesOf(format, tag, layout.DataBytes);
    if (frames.Verdict != WaveVerdict::Fits) return frames.Verdict;
    if (frames.Frames == 0) return WaveVerdict::Truncated;
    const uint64_t widened = std::max<uint64_t>(channels, 2) * sizeof(float);
    const uint64_t stretch = rate < deviceRate ? (deviceRate + rate - 1) / rate : 1;
    layout.WorkBytes = Times(Times(frames.Frames, widened), stretch);
    return layout.WorkBytes > MaxEffectWorkBytes ? WaveVerdict::TooLong : WaveVerdict::Fits;
}

// Walks the chunks up to the samples. The first format chunk counts, and the first
// data chunk after it; the library reads no other.
WaveVerdict FindChunks(const ReadAt& read, uint64_t size, WaveLayout& layout) {
    std::array<uint8_t, 12> riff{};
    if (read(0, riff) < riff.size()) return WaveVerdict::Truncated;
    if (!Is(riff, 0, "RIFF") || !Is(riff, 8, "WAVE")) return WaveVerdict::NotWave;
    bool haveFormat = false;
    uint64_t at = riff.size();
    for (int chunk = 0; chunk < MaxChunksBeforeSamples; ++chunk) {
        std::array<uint8_t, 8> head{};
        if (at > size || size - at < head.size() || read(at, head) < head.size()) return WaveVerdict::Truncated;
        const uint32_t length = Le32(head, 4);
        const uint64_t body = at + head.size();
        if (Is(head, 0, "data")) {
            if (!haveFormat) return WaveVerdict::NotWave;
            layout.DataAt = body;
            layout.DataBytes = uint32_t(std::min<uint64_t>(length, size - body));
            return WaveVerdict::Fits;
        }
        if (Is(head, 0, "fmt ") && !haveFormat) {
            if (length < 16) return WaveVerdict::Truncated;
            if (length > MaxFormatBytes) return WaveVerdict::NotWave;
            layout.Format.resize(length);
            if (read(body, layout.Format) < length) return WaveVerdict::Truncated;
            haveFormat = true;
        }
        at = body + length + (length & 1);
    }
    return WaveVerdict::NotWave;
}

// Reads until `into` is full or the file ends.
size_t ReadFileAt(int fd, uint64_t offset, std::span<uint8_t> into) {
    size_t done = 0;
    while (done < into.size()) {
        const ssize_t got = ::pread(fd, into.data() + done, into.size() - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += size_t(got);
    }
    return done;
}

}  // namespace

WaveCheck CheckEffectWave(const ReadAt& read, uint64_t size, uint32_t deviceRate) {
    WaveCheck check;
    check.Verdict = FindChunks(read, size, check.Layout);
    if (check.Verdict == WaveVerdict::Fits) check.Verdict = JudgeFormat(check.Layout, deviceRate);
    if (check.Verdict != WaveVerdict::Fits) check.Layout = {};
    return check;
}

std::vector<uint8_t> EffectWaveHeader(const WaveLayout& layout, uint32_t dataBytes) {
    const uint32_t formatBytes = uint32_t(layout.Format.size());
    const uint32_t pad = formatBytes & 1;
    std::vector<uint8_t> out;
    out.reserve(28 + formatBytes + pad);
    PutId(out, "RIFF");
    PutLe32(out, 4 + 8 + formatBytes + pad + 8 + dataBytes);
    PutId(out, "WAVE");
    PutId(out, "fmt ");
    PutLe32(out, formatBytes);
    for (uint8_t b : layout.Format) out.push_back(b);
    if (pad) out.push_back(0);
    PutId(out, "data");
    PutLe32(out, dataBytes);
    return out;
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return StampOf(info);
}

EffectWave OpenEffectWave(const std::string& path, uint32_t deviceRate, bool read) {
    EffectWave wave;
    RegularFile file;
    if (!OpenRegularFile(path, file) || file.Size > MaxWaveFileBytes) return wave;
    const int fd = file.Fd;
    WaveCheck check = CheckEffectWave([fd](uint64_t at, std::span<uint8_t> into) { return ReadFileAt(fd, at, into); },
                                      file.Size, deviceRate);
    wave.Verdict = check.Verdict;
    wave.WorkBytes = check.Layout.WorkBytes;
    if (!read || wave.Verdict != WaveVerdict::Fits) return wave;
    const WaveLayout& layout = check.Layout;
    wave.Bytes = EffectWaveHeader(layout, layout.DataBytes);
    const size_t head = wave.Bytes.size();
    wave.Bytes.resize(head + layout.DataBytes);
    const size_t got = ReadFileAt(fd, layout.DataAt, std::span(wave.Bytes).subspan(head));
    if (got == 0) {
        wave.Verdict = WaveVerdict::Truncated;
        wave.Bytes.clear();
    } else if (got < layout.DataBytes) {
        // The file was cut short since it was checked: what is left of the samples plays.
        const std::vector<uint8_t> header = EffectWaveHeader(layout, uint32_t(got));
        std::copy(header.begin(), header.end(), wave.Bytes.begin());
        wave.Bytes.resize(head + got);
    }
    return wave;
}

}  // namespace zarn
