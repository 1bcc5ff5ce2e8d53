// The real devices on SDL2_mixer, with SDL's "disk" driver writing the output to a
// file, so they run on machines with no sound card.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <optional>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_music_device.h"
#include "sound/command_device.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "sound/sdl/end_within.h"
#include "sound/sdl/sdl_audio_probe.h"
#include "sound/sdl/sdl_music_backend.h"
#include "sound/effect_wave.h"
#include "sound/sdl/sdl_wave_player.h"
#include "sound/sound_file.h"
#include "sound/sound_refusal.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::FakeMenus;
using testing::QueuedMusicNotices;

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Put(std::vector<uint8_t>& out, uint32_t v, int bytes, bool bigEndian) {
    for (int i = 0; i < bytes; ++i) {
        int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out.push_back(uint8_t(v >> shift));
    }
}

// A 16-bit mono tone, by default at half of full scale.
std::vector<uint8_t> ToneWave(double seconds, int amplitude = 16000) {
    const uint32_t samples = uint32_t(seconds * 44100);
    std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
    Put(w, 36 + samples * 2, 4, false);
    for (char c : std::string("WAVEfmt ")) w.push_back(uint8_t(c));
    Put(w, 16, 4, false);
    Put(w, 1, 2, false);
    Put(w, 1, 2, false);
    Put(w, 44100, 4, false);
    Put(w, 88200, 4, false);
    Put(w, 2, 2, false);
    Put(w, 16, 2, false);
    for (char c : std::string("data")) w.push_back(uint8_t(c));
    Put(w, samples * 2, 4, false);
    for (uint32_t i = 0; i < samples; ++i) {
        Put(w, uint16_t(int16_t(amplitude * std::sin(2 * 3.14159265 * 440 * i / 44100.0))), 2, false);
    }
    return w;
}

// Two half-second piano notes at 120 beats a minute.
std::vector<uint8_t> ShortMidi() {
    std::vector<uint8_t> track = {0x00, 0xC0, 0x00,         0x00, 0x90, 72, 100,
                                  0x83, 0x60, 0x80, 72, 0, 0x00, 0x90, 76, 100,
                                  0x83, 0x60, 0x80, 76, 0, 0x00, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> m = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                              'M', 'T', 'r', 'k'};
    Put(m, uint32_t(track.size()), 4, true);
    m.insert(m.end(), track.begin(), track.end());
    return m;
}

// Three seconds of piano notes an eighth of a second each, no pitch twice, so that no
// half second of it sounds like another: where the music goes on shows in what it plays.
std::vector<uint8_t> DistinctNotes() {
    const uint8_t pitches[] = {60, 67, 64, 72, 57, 69, 62, 76, 55, 71, 65, 79,
                               59, 74, 63, 81, 58, 70, 66, 77, 61, 73, 68, 80};
    std::vector<uint8_t> track = {0x00, 0xC0, 0x00};
    for (uint8_t pitch : pitches) track.insert(track.end(), {0x00, 0x90, pitch, 100, 0x78, 0x80, pitch, 0});
    track.insert(track.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> m = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                              'M', 'T', 'r', 'k'};
    Put(m, uint32_t(track.size()), 4, true);
    m.insert(m.end(), track.begin(), track.end());
    return m;
}

// The loudest sample of the disk driver's output (16-bit stereo).
int Loudest(const fs::path& output) {
    std::ifstream in(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t s = int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
        loudest = std::max(loudest, std::abs(int(s)));
    }
    return loudest;
}

// Context switches of every thread of this process so far.
long ContextSwitches() {
    long total = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.find("ctxt_switches:") != std::string::npos) {
                total += std::stol(line.substr(line.find(':') + 1));
            }
        }
    }
    return total;
}

long ThreadCount() {
    long n = 0;
    for (auto it = fs::directory_iterator("/proc/self/task"); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

template <class Done>
bool WaitFor(Done done, std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// What the mixer puts out, as mono, while recording.
struct Capture {
    explicit Capture(SdlAudio& audio) : Probe(audio) {
        Probe.SetOutputTap([this](const int16_t* pcm, size_t samples) {
            std::lock_guard<std::mutex> hold(Lock);
            if (!On) return;
            for (size_t i = 0; i < samples; ++i) Mono.push_back(float(pcm[2 * i]) + pcm[2 * i + 1]);
        });
    }
    ~Capture() { Probe.SetOutputTap(nullptr); }
    // Records from now on, throwing away what came before.
    void Restart() {
        std::lock_guard<std::mutex> hold(Lock);
        Mono.clear();
        On = true;
    }
    std::vector<float> Stop() {
        std::lock_guard<std::mutex> hold(Lock);
        On = false;
        return Mono;
    }
    size_t Samples() {
        std::lock_guard<std::mutex> hold(Lock);
        return Mono.size();
    }

    SdlAudioProbe Probe;
    std::mutex Lock;
    bool On = false;
    std::vector<float> Mono;
};

constexpr size_t Second = 44100;

// The best correlation of `length` samples of `a` from `at` with `b` from `bAt`, for `b`
// shifted by up to `maxLag` samples either way: a play starts within a buffer or two of
// the call, so the two renders need not line up to the sample.
double BestCorrelation(const std::vector<float>& a, size_t at, const std::vector<float>& b, size_t bAt,
                       size_t length, size_t maxLag) {
    double best = -1;
    for (long lag = -long(maxLag); lag <= long(maxLag); lag += 2) {
        const long from = long(bAt) + lag;
        if (from < 0 || size_t(from) + length > b.size() || at + length > a.size()) continue;
        double sa = 0, sb = 0, sab = 0, saa = 0, sbb = 0;
        for (size_t i = 0; i < length; ++i) {
            const double x = a[at + i], y = b[size_t(from) + i];
            sa += x, sb += y, sab += x * y, saa += x * x, sbb += y * y;
        }
        const double va = saa - sa * sa / length, vb = sbb - sb * sb / length;
        if (va > 0 && vb > 0) best = std::max(best, (sab - sa * sb / length) / std::sqrt(va * vb));
    }
    return best;
}

class SdlSound : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = fs::temp_directory_path() / ("zarn_sdl_sound_" + std::to_string(::getpid()));
        fs::create_directories(Dir);
        Output = Dir / "output.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", Output.c_str(), 1);
        WriteBytes(Dir / "tone.wav", ToneWave(0.15));
        WriteBytes(Dir / "short.mid", ShortMidi());
    }
    void TearDown() override {
        ::unsetenv("SDL_DISKAUDIODELAY");
        fs::remove_all(Dir);
    }
    // The disk driver then mixes a 23 ms buffer every 4 ms. Only for effects and ends
    // counted in samples: the synthesiser times its notes by the wall clock, so faster
    // mixing stretches the music itself.
    void MixFaster() { ::setenv("SDL_DISKAUDIODELAY", "4", 1); }

    fs::path Dir, Output;
};

// Our lines on stderr while it lives, with the sound diagnostics asked for: the reasons
// the sound items are greyed. The sound library's own complaints are left out.
class ReasonLines {
public:
    ReasonLines() {
        ::setenv(SoundDebugVariable, "1", 1);
        ::testing::internal::CaptureStderr();
    }
    ~ReasonLines() {
        if (!Taken) ::testing::internal::GetCapturedStderr();
        ::unsetenv(SoundDebugVariable);
    }
    std::vector<std::string> Take() {
        Taken = true;
        std::istringstream text(::testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            if (line.starts_with("zarngame:")) lines.push_back(line);
        }
        return lines;
    }

private:
    bool Taken = false;
};

TEST_F(SdlSound, ACuedEffectReachesTheOutputAndABusyPlayerRefusesTheNext) {
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.HasDevice());
        SdlWavePlayer player(audio);
        const std::string tone = (Dir / "tone.wav").string();
        EXPECT_TRUE(player.Play(tone, SndAsync | SndNoDefault | SndNoStop));
        EXPECT_FALSE(player.Play(tone, SndAsync | SndNoDefault | SndNoStop));
        EXPECT_FALSE(player.Play((Dir / "missing.wav").string(), SndAsync | SndNoDefault));
        // Once the 150 ms tone has ended the player takes the next (a loaded machine may
        // take longer to play it out).
        EXPECT_TRUE(WaitFor([&] { return player.Play(tone, SndAsync | SndNoDefault | SndNoStop); }, 3000ms));
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_GT(Loudest(Output), 8000);
}

// Silence, 8-bit mono at `rate`: `bytes` frames of it.
std::vector<uint8_t> LowRateWave(uint32_t rate, uint32_t bytes) {
    std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
    Put(w, 36 + bytes, 4, false);
    for (char c : std::string("WAVEfmt ")) w.push_back(uint8_t(c));
    for (uint32_t v : {16u, 1u | (1u << 16), rate, rate, 1u | (8u << 16)}) Put(w, v, 4, false);
    for (char c : std::string("data")) w.push_back(uint8_t(c));
    Put(w, bytes, 4, false);
    w.resize(w.size() + bytes, 0x80);
    return w;
}

float LoudestOf(const std::vector<float>& mono) {
    float loudest = 0;
    for (float s : mono) loudest = std::max(loudest, std::abs(s));
    return loudest;
}

// A cue never waits for a decode: the helper thread decodes, and the sound starts when
// it is done. Here the helper is held up, so a decode on the cue's own thread would be
// heard at once.
TEST_F(SdlSound, AnEffectDecodedOffTheCuesThreadSoundsOnceDecodedUnlessStopped) {
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    Capture capture(audio);
    SdlWavePlayer player(audio);
    const std::string tone = (Dir / "tone.wav").string();
    constexpr uint32_t Flags = SndAsync | SndNoDefault | SndNoStop;
    for (bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped before its decode" : "left to play");
        WriteBytes(Dir / "tone.wav", ToneWave(stopped ? 0.16 : 0.15));  // a new file to decode
        std::promise<void> release;
        audio.OnHelper([held = release.get_future().share()] { held.wait(); });
        capture.Restart();
        EXPECT_TRUE(player.Play(tone, Flags));
        EXPECT_FALSE(player.Play(tone, Flags));  // the start not yet decoded plays, as far as a cue knows
        if (stopped) player.Stop();
        std::this_thread::sleep_for(150ms);
        EXPECT_LT(LoudestOf(capture.Stop()), 100);
        capture.Restart();
        release.set_value();
        audio.WaitForHelper();
        std::this_thread::sleep_for(200ms);
        if (stopped) {
            EXPECT_LT(LoudestOf(capture.Stop()), 100);
        } else {
            EXPECT_GT(LoudestOf(capture.Stop()), 16000);
        }
    }
}

// The file is looked at again when it changes on disk, even at the same size.
TEST_F(SdlSound, AnEffectFileChangedOnDiskPlaysItsNewSound) {
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    Capture capture(audio);
    SdlWavePlayer player(audio);
    const fs::path path = Dir / "changing.wav";
    for (int amplitude : {2000, 16000, 2000}) {
        SCOPED_TRACE(amplitude);
        WriteBytes(path, ToneWave(0.1, amplitude));
        fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(amplitude));
        capture.Restart();
        ASSERT_TRUE(WaitFor([&] { return player.Play(path.string(), SndAsync | SndNoStop); }, 3000ms));
        audio.WaitForHelper();
        std::this_thread::sleep_for(200ms);
        EXPECT_NEAR(LoudestOf(capture.Stop()), 2 * amplitude, 0.1 * amplitude);
    }
}

// What the check lets through must play as the file itself would: SDL decodes the wave
// rebuilt from the checked format and samples to the very samples it makes of the file.
// The files come from sox, as another program would write them (fact and list chunks,
// format extensions); 64-bit float is one SDL cannot decode, and the check refuses it.
TEST_F(SdlSound, TheWaveHandedToSdlDecodesAsTheFileItself) {
    if (std::system("sox --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no sox";
    const struct {
        const char* Name;
        const char* Options;
        bool Fits;
    } encodings[] = {
        {"pcm8", "-r 44100 -c 1 -b 8 -e unsigned", true},  {"pcm24", "-r 48000 -c 2 -b 24", true},
        {"pcm32", "-r 44100 -c 2 -b 32 -e signed", true},   {"float", "-r 44100 -c 1 -b 32 -e float", true},
        {"alaw", "-r 8000 -c 1 -e a-law", true},           {"ulaw", "-r 8000 -c 1 -e u-law", true},
        {"ima", "-r 22050 -c 1 -e ima-adpcm", true},        {"msadpcm", "-r 22050 -c 2 -e ms-adpcm", true},
        {"six", "-r 96000 -c 6 -b 16", true},               {"double", "-r 44100 -c 1 -b 64 -e float", false},
    };
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    for (const auto& e : encodings) {
        SCOPED_TRACE(e.Name);
        const std::string path = (Dir / (std::string(e.Name) + ".wav")).string();
        const std::string make = "sox -n " + std::string(e.Options) + " '" + path + "' synth 0.3 sine 440 2>/dev/null";
        ASSERT_EQ(std::system(make.c_str()), 0);
        const EffectWave wave = OpenEffectWave(path, MixRate, true);
        ASSERT_EQ(wave.Verdict == WaveVerdict::Fits, e.Fits);
        audio.WithDevice([&] {
            Mix_Chunk* direct = Mix_LoadWAV(path.c_str());
            EXPECT_EQ(direct != nullptr, e.Fits);
            if (direct && e.Fits) {
                Mix_Chunk* ours = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.Bytes.data(), int(wave.Bytes.size())), 1);
                ASSERT_NE(ours, nullptr);
                EXPECT_LE(uint64_t{ours->alen} * 2, wave.WorkBytes);
                EXPECT_TRUE(ours->alen == direct->alen && std::memcmp(ours->abuf, direct->abuf, ours->alen) == 0);
                Mix_FreeChunk(ours);
            }
            if (direct) Mix_FreeChunk(direct);
        });
    }
}

// The disk driver cannot open its device on a folder. A decode that found no device is
// no verdict on the file: once the device opens again, the file plays.
TEST_F(SdlSound, AnEffectCuedWhileTheDeviceCannotOpenPlaysOnceItCan) {
    {
        SdlAudioSettings settings;
        settings.IdleDelay = 100ms;
        SdlAudio audio(settings);
        SdlAudioProbe probe(audio);
        SdlWavePlayer player(audio);
        ASSERT_TRUE(WaitFor([&] { return !probe.IsDeviceOpenNow(); }, 5000ms));
        const std::string tone = (Dir / "tone.wav").string();
        ::setenv("SDL_DISKAUDIOFILE", Dir.c_str(), 1);
        player.Play(tone, SndAsync | SndNoDefault | SndNoStop);  // answered before the helper tries the device
        audio.WaitForHelper();
        EXPECT_FALSE(probe.IsDeviceOpenNow());
        ::setenv("SDL_DISKAUDIOFILE", Output.c_str(), 1);
        EXPECT_TRUE(player.Play(tone, SndAsync | SndNoDefault | SndNoStop));  // the start that failed plays no more
        EXPECT_TRUE(WaitFor([&] { return player.Play(tone, SndNoStop); }, 3000ms));
    }
    EXPECT_GT(Loudest(Output), 8000);
}

// A file refused by its header plays nothing, as one that does not open: the cut-in
// rule still stops what plays and counts the effect as the last. None of them may reach
// SDL, which would take minutes of work and gigabytes for them, or (at 1 Hz) overflow
// its own buffer size.
TEST_F(SdlSound, RefusedEffectFilesPlayNothingAndStillCutIn) {
    SdlAudio audio;
    ASSERT_TRUE(audio.HasDevice());
    SdlWavePlayer player(audio);
    WriteBytes(Dir / "long.wav", ToneWave(2.0));
    WriteBytes(Dir / "one_hz.wav", LowRateWave(1, 4096));
    WriteBytes(Dir / "low_rate.wav", LowRateWave(2000, 4 << 20));
    WriteBytes(Dir / "cut.wav", std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A'});
    FakeMenus menus;
    Session session;
    session.Os = {.Menus = &menus, .WavePlayer = &player};
    session.Options.Flags = WaveUsable | WaveSound;
    session.Paths.WavePath[Cue::Start] = (Dir / "long.wav").string();
    constexpr uint32_t Flags = SndAsync | SndNoDefault | SndNoStop;
    for (const char* refused : {"one_hz.wav", "low_rate.wav", "cut.wav"}) {
        SCOPED_TRACE(refused);
        session.Paths.WavePath[Cue::Over] = (Dir / refused).string();
        player.Stop();
        PlayEffect(player, session.Options, session.Paths, session.Effects, Cue::Start);
        audio.WaitForHelper();
        ASSERT_FALSE(player.Play(session.Paths.WavePath[Cue::Start], Flags));  // the long tone plays
        EXPECT_FALSE(player.Play(session.Paths.WavePath[Cue::Over], SndAsync | SndNoDefault));
        PlayEffect(player, session.Options, session.Paths, session.Effects, Cue::Over);
        EXPECT_EQ(session.Effects.LastEffect, Cue::Over);
        EXPECT_TRUE(player.Play((Dir / "tone.wav").string(), Flags));  // nothing played on
    }
}

TEST_F(SdlSound, TheDeviceClosesWhileNothingPlaysAndACueOpensIt) {
    {
        SdlAudioSettings settings;
        settings.IdleDelay = 100ms;
        SdlAudio audio(settings);
        SdlAudioProbe probe(audio);
        SdlWavePlayer player(audio);
        ASSERT_TRUE(WaitFor([&] { return !probe.IsDeviceOpenNow(); }, 5000ms));
        // Open, the audio thread runs 43 times a second; closed, nothing of ours wakes
        // but this thread's own sleep.
        long before = ContextSwitches();
        std::this_thread::sleep_for(300ms);
        EXPECT_LE(ContextSwitches() - before, 4);
        EXPECT_TRUE(player.Play((Dir / "tone.wav").string(), SndAsync | SndNoDefault | SndNoStop));
        audio.WaitForHelper();
        EXPECT_TRUE(probe.IsDeviceOpenNow());
        EXPECT_TRUE(WaitFor([&] { return player.Play((Dir / "tone.wav").string(), SndNoStop); }, 3000ms));
    }
    EXPECT_GT(Loudest(Output), 8000);  // written after the open again
}

// A player's pause between two moves is no reason to let the device go (opening it again
// costs the next cue a buffer or two); three quiet seconds are.
TEST_F(SdlSound, TheDeviceClosesThreeSecondsAfterTheLastSound) {
    SdlAudio audio;
    SdlAudioProbe probe(audio);
    SdlWavePlayer player(audio);
    ASSERT_TRUE(player.Play((Dir / "tone.wav").string(), SndAsync | SndNoDefault | SndNoStop));
    const auto cued = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return !probe.IsDeviceOpenNow(); }, 15000ms));
    EXPECT_GE(std::chrono::steady_clock::now() - cued, 3000ms);
}

// The synthesiser cannot be rewound, so a piece halted and played again would go on
// where it stopped; the second game's music must start as the first one did.
TEST_F(SdlSound, ASecondStartPlaysThePieceFromItsBeginning) {
    SdlAudio audio;
    SdlAudioProbe probe(audio);
    SdlMusicBackend backend(audio);
    CommandDevice device(backend, nullptr);
    FakeMenus menus;
    Session session;
    session.Os = {.Menus = &menus, .MusicDevice = &device};
    session.Options.Flags = MidiSound;
    session.Paths.MusicPath = ZARN_DATA_DIR "/MARDEN.MID";
    OpenSoundDevices(device, session.Options, session.Paths);
    ASSERT_TRUE(HasFlag(session.Options, MidiUsable));
    Capture capture(audio);
    // Each capture begins with the piece built, so the music starts within a buffer of it.
    backend.Prepare();
    audio.WaitForHelper();

    capture.Restart();
    StartMusic(device, session.Options, session.Music);
    ASSERT_TRUE(WaitFor([&] { return probe.MixedMusicSamples() >= 2 * Second; }, 20000ms));
    StopMusic(device, session.Music);  // the game ends
    const std::vector<float> first = capture.Stop();
    const size_t stoppedAt = probe.MixedMusicSamples();

    audio.WaitForHelper();
    capture.Restart();
    StartMusic(device, session.Options, session.Music);  // the next game
    ASSERT_TRUE(WaitFor([&] { return capture.Samples() >= Second + Second / 4; }, 20000ms));
    const std::vector<float> second = capture.Stop();
    StopMusic(device, session.Music);

    EXPECT_GT(BestCorrelation(second, Second / 10, first, Second / 10, Second, Second / 10), 0.95);
    // and not where the first play stopped
    EXPECT_LT(BestCorrelation(second, Second / 10, first, stoppedAt - Second, Second, Second / 10), 0.8);
}

TEST_F(SdlSound, AShortPieceEndsAtItsOwnEndNotWhenItsVoicesDie) {
    MixFaster();
    SdlAudio audio;
    SdlAudioProbe probe(audio);
    SdlMusicBackend backend(audio, 0);
    std::atomic<int> ends{0};
    backend.SetEndHandler([&] { ++ends; });
    ASSERT_TRUE(backend.Load((Dir / "short.mid").string()));
    EXPECT_EQ(backend.PieceSamples(), Second);  // two half-second notes
    backend.PlayFromStart();
    ASSERT_TRUE(WaitFor([&] { return ends > 0; }, 20000ms));
    // Counted in mixed samples, so within one buffer of the piece's end; the synthesiser
    // itself reports nearly three seconds later.
    EXPECT_GE(probe.EndedAtSamples(), Second);
    EXPECT_LE(probe.EndedAtSamples(), Second + uint64_t(audio.BufferSamples()));
    // The release tail rings out without a second end.
    ASSERT_TRUE(WaitFor([&] { return !backend.IsPlaying(); }, 20000ms));
    EXPECT_EQ(ends, 1);
}

// A piece shorter than the floor is built once for as many passes as fill it: the
// synthesiser plays them on its own, and the one end comes after the last.
TEST_F(SdlSound, AShortPieceLoopsInTheSynthesiserUntilTheFloorIsFilled) {
    MixFaster();
    SdlAudio audio;
    SdlAudioProbe probe(audio);
    SdlMusicBackend backend(audio, Second * 5 / 2);
    std::atomic<int> ends{0};
    backend.SetEndHandler([&] { ++ends; });
    ASSERT_TRUE(backend.Load((Dir / "short.mid").string()));
    EXPECT_EQ(backend.PieceSamples(), 3 * Second);
    Capture capture(audio);
    backend.Prepare();
    audio.WaitForHelper();
    capture.Restart();
    backend.PlayFromStart();
    ASSERT_TRUE(WaitFor([&] { return ends > 0; }, 20000ms));
    const std::vector<float> heard = capture.Stop();
    EXPECT_GE(probe.EndedAtSamples(), 3 * Second);
    EXPECT_LE(probe.EndedAtSamples(), 3 * Second + uint64_t(audio.BufferSamples()));
    EXPECT_EQ(ends, 1);
    // The third pass sounds as the first did.
    EXPECT_GT(BestCorrelation(heard, 2 * Second, heard, 0, Second * 9 / 10, Second / 20), 0.9);
}

// A paused piece resumes where it was paused. A pause that outlasts the idle delay
// closes the device; the resume opens it again and the synthesiser goes on from its
// place, though the notes it was holding then sound again only at their next stroke.
TEST_F(SdlSound, PauseAndResumeGoOnFromThePausePoint) {
    for (bool closes : {false, true}) {
        SCOPED_TRACE(closes ? "the device closed meanwhile" : "the device stayed open");
        SdlAudioSettings settings;
        settings.IdleDelay = closes ? 200ms : 1h;
        SdlAudio audio(settings);
        SdlAudioProbe probe(audio);
        SdlMusicBackend backend(audio);
        WriteBytes(Dir / "notes.mid", DistinctNotes());
        ASSERT_TRUE(backend.Load((Dir / "notes.mid").string()));
        Capture capture(audio);
        backend.Prepare();
        audio.WaitForHelper();

        backend.PlayFromStart();
        ASSERT_TRUE(WaitFor([&] { return probe.MixedMusicSamples() >= Second / 2; }, 20000ms));
        backend.Pause();
        audio.WaitForHelper();  // the operations run there
        const size_t pausedAt = probe.MixedMusicSamples();
        const uint64_t opens = audio.OpenCount();
        if (closes) {
            ASSERT_TRUE(WaitFor([&] { return !probe.IsDeviceOpenNow(); }, 10000ms));
        } else {
            std::this_thread::sleep_for(200ms);
        }
        capture.Restart();
        backend.Resume();
        audio.WaitForHelper();
        EXPECT_EQ(audio.OpenCount() > opens, closes);
        ASSERT_TRUE(WaitFor([&] { return capture.Samples() >= Second * 3 / 4; }, 20000ms));
        const std::vector<float> resumed = capture.Stop();

        audio.WaitForHelper();
        capture.Restart();
        backend.PlayFromStart();  // a fresh render to compare with
        ASSERT_TRUE(WaitFor([&] { return capture.Samples() >= pausedAt + Second * 4 / 5; }, 20000ms));
        const std::vector<float> fresh = capture.Stop();
        backend.Halt();

        if (!closes) {
            EXPECT_GT(BestCorrelation(resumed, Second / 20, fresh, pausedAt + Second / 20, Second / 2, Second / 10), 0.9);
            continue;
        }
        // Where in a fresh render the resumed music fits best, to a twentieth of a second.
        size_t bestAt = 0;
        double best = -1;
        for (size_t at = 0; at <= pausedAt + Second / 4; at += Second / 20) {
            const double r = BestCorrelation(resumed, Second / 20, fresh, at, Second / 2, Second / 40);
            if (r > best) best = r, bestAt = at;
        }
        EXPECT_NEAR(double(bestAt), double(pausedAt + Second / 20), 0.25 * Second);
    }
}

TEST_F(SdlSound, AMidiPieceRunsToItsEndAndItsNoticeRestartsIt) {
    SdlAudio audio;
    SdlWavePlayer player(audio);
    SdlMusicBackend backend(audio, 0);  // the end after the one-second piece itself
    QueuedMusicNotices queue;
    CommandDevice device(backend, &queue);
    FakeMenus menus;
    Session session;
    session.Os = {.Menus = &menus, .WavePlayer = &player, .MusicDevice = &device};
    session.Options.Flags = MidiSound | WaveSound;
    session.Paths.MusicPath = (Dir / "short.mid").string();

    OpenSoundDevices(device, session.Options, session.Paths);
    ASSERT_TRUE(HasFlag(session.Options, WaveUsable));
    ASSERT_TRUE(HasFlag(session.Options, MidiUsable));
    StartMusic(device, session.Options, session.Music);
    audio.WaitForHelper();  // the backend's operations run there
    EXPECT_TRUE(backend.IsPlaying());
    // This thread, SDL's audio thread and the device's helper; no synthesiser crew.
    EXPECT_LE(ThreadCount(), 4);

    // The notice comes from the device's own thread; this thread picks it up, as the
    // frame does from its event queue.
    std::vector<uint32_t> notices;
    ASSERT_TRUE(WaitFor([&] { notices = queue.Drain(); return !notices.empty(); }, 10000ms));
    EXPECT_EQ(notices, std::vector<uint32_t>{MciNotifySuccessful});
    StartMusic(device, session.Options, session.Music);
    audio.WaitForHelper();
    EXPECT_TRUE(backend.IsPlaying());
    StopMusic(device, session.Music);
    CloseMusicDevice(device);
    for (uint32_t code : queue.Drain()) EXPECT_NE(code, MciNotifySuccessful);
}

// Stands in for the audio thread while it synthesises a long buffer: holds SDL's lock
// on `device` from another thread until Release, or for 10 s at the most.
class AudioThreadStandIn {
public:
    explicit AudioThreadStandIn(SDL_AudioDeviceID device)
        : Holder([this, device] {
              SDL_LockAudioDevice(device);
              Held.set_value();
              GaveUp = Released.get_future().wait_for(10s) != std::future_status::ready;
              SDL_UnlockAudioDevice(device);
          }) {
        Held.get_future().wait();
    }
    // Whether the calls made meanwhile had all returned while the lock was still held.
    bool Release() {
        Released.set_value();
        Holder.join();
        return !GaveUp;
    }

private:
    std::promise<void> Held, Released;
    bool GaveUp = false;
    std::thread Holder;  // last, so that what it uses is there before it runs
};

// A key or a frame only queues the music's work: no operation waits for the audio
// thread, which may be synthesising a dense stretch for tens of milliseconds, stood in
// for here by a thread holding the device's lock until they have all returned.
TEST_F(SdlSound, TheMusicOperationsNeverWaitForTheAudioThread) {
    SdlAudio audio;
    SdlMusicBackend backend(audio, 0);
    ASSERT_TRUE(backend.Load((Dir / "short.mid").string()));
    backend.PlayFromStart();
    audio.WaitForHelper();
    SDL_AudioDeviceID device = 0;  // SDL_mixer keeps its id to itself; the process opens no other
    for (SDL_AudioDeviceID id = 2; id < 64 && !device; ++id) {
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) device = id;
    }
    ASSERT_NE(device, 0u);
    AudioThreadStandIn audioThread(device);
    backend.Pause();
    backend.Resume();
    backend.Halt();
    backend.PlayFromStart();
    backend.Unload();
    EXPECT_TRUE(audioThread.Release());
}

TEST_F(SdlSound, HaltingOrPausingThePieceIsNotItsEnd) {
    SdlAudio audio;
    SdlMusicBackend backend(audio);
    std::atomic<int> ends{0};
    backend.SetEndHandler([&] { ++ends; });
    ASSERT_TRUE(backend.Load((Dir / "short.mid").string()));
    backend.PlayFromStart();
    backend.PlayFromStart();  // restarting halts the play before
    backend.Pause();
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(backend.IsPlaying());
    backend.Resume();
    audio.WaitForHelper();  // the backend's operations run there
    EXPECT_TRUE(backend.IsPlaying());
    backend.Halt();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ends, 0);
}

// Looped, a piece that is over within one buffer would restart at every buffer with a
// synthesiser built afresh each time, a core busy for as long as the game is open.
TEST_F(SdlSound, APieceOverWithinOneBufferIsAFileThatDoesNotOpen) {
    const auto midi = [](std::vector<uint8_t> events) {
        std::vector<uint8_t> m = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
        Put(m, uint32_t(events.size()), 4, true);
        m.insert(m.end(), events.begin(), events.end());
        return m;
    };
    const struct {
        const char* Name;
        std::vector<uint8_t> File;
    } cases[] = {
        {"no length at all", midi({})},
        {"a note of 20 ms", midi({0x00, 0x90, 60, 100, 0x13, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00})},
    };
    SdlAudio audio;
    SdlMusicBackend backend(audio);
    CommandDevice device(backend, nullptr);
    // The start reads the environment on the helper thread; each case's ReasonLines
    // changes it, which must not happen beside a read.
    ASSERT_TRUE(audio.HasDevice());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(Dir / "brief.mid", c.File);
        FakeMenus menus;
        Session session;
        session.Os = {.Menus = &menus, .MusicDevice = &device};
        session.Options.Flags = MidiSound;
        session.Paths.MusicPath = (Dir / "brief.mid").string();
        ReasonLines reasons;
        OpenSoundDevices(device, session.Options, session.Paths);
        EXPECT_TRUE(HasFlag(session.Options, WaveUsable));
        EXPECT_FALSE(HasFlag(session.Options, MidiUsable));
        EXPECT_EQ(reasons.Take(), std::vector<std::string>{"zarngame: no music: the music file " +
                                                           (Dir / "brief.mid").string() + ": " +
                                                           std::string(NotAPieceWords)});
        CloseMusicDevice(device);
    }
}

TEST_F(SdlSound, WithoutASoundfontTheMusicProbeIsNotTrue) {
    SdlAudioSettings settings;
    WriteBytes(Dir / "riff.sf2", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
    settings.SoundFonts = {(Dir / "none.sf2").string(), (Dir / "riff.sf2").string()};
    ReasonLines reasons;
    SdlAudio audio(settings);
    SdlMusicBackend backend(audio);
    CommandDevice device(backend, nullptr);
    FakeMenus menus;
    Session session;
    session.Os = {.Menus = &menus, .MusicDevice = &device};
    session.Paths.MusicPath = (Dir / "short.mid").string();
    OpenSoundDevices(device, session.Options, session.Paths);
    EXPECT_TRUE(HasFlag(session.Options, WaveUsable));
    EXPECT_FALSE(HasFlag(session.Options, MidiUsable));
    // One reason, though the music file would have opened as well.
    EXPECT_EQ(reasons.Take(), std::vector<std::string>{"zarngame: no music: no General MIDI soundfont: none of these "
                                                       "reads as one: " + (Dir / "none.sf2").string() + " (not found), " +
                                                       (Dir / "riff.sf2").string() + " (is not a soundfont)"});
}

TEST_F(SdlSound, WithoutAnAudioDeviceTheGameGoesOnSilently) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    std::optional<ReasonLines> reasons(std::in_place);
    SdlAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    SdlWavePlayer player(audio);
    SdlMusicBackend backend(audio);
    CommandDevice device(backend, nullptr);
    FakeMenus menus;
    Session session;
    session.Os = {.Menus = &menus, .WavePlayer = &player, .MusicDevice = &device};
    session.Options.Flags = MidiSound | WaveSound;
    session.Paths.MusicPath = (Dir / "short.mid").string();
    session.Paths.WavePath[Cue::Start] = (Dir / "tone.wav").string();
    OpenSoundDevices(device, session.Options, session.Paths);
    EXPECT_FALSE(HasFlag(session.Options, MidiUsable));
    EXPECT_FALSE(HasFlag(session.Options, WaveUsable));
    // One line for both items, and the music file is not looked at.
    EXPECT_EQ(reasons->Take(), std::vector<std::string>{"zarngame: no sound effects or music: no audio device could be "
                                                        "opened: Audio target 'no_such_driver' not available"});
    reasons.reset();
    PlayEffect(player, session.Options, session.Paths, session.Effects, Cue::Start);
    StartMusic(device, session.Options, session.Music);
    EXPECT_FALSE(player.Play(session.Paths.WavePath[Cue::Start], SndAsync));
    EXPECT_FALSE(session.Music.Started());
}

// Each kind of path a player can name where a sound file should be. None may reach the
// sound library: a folder crashed it, a FIFO blocked it for good, a device or a huge
// file filled memory.
TEST_F(SdlSound, SoundPathsThatNameNoFitFileGreyOrSilenceWithoutAHang) {
    const fs::path folder = Dir / "music.mid";
    fs::create_directories(folder);
    const fs::path fifo = Dir / "pipe.mid";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Sparse, so the test costs no disk: a valid header, then one byte past the cap.
    auto oversize = [&](const char* name, std::vector<uint8_t> head, size_t cap) {
        const fs::path path = Dir / name;
        WriteBytes(path, head);
        fs::resize_file(path, cap + 1);
        return path.string();
    };
    const std::string bigMidi = oversize("big.mid", ShortMidi(), MaxMidiFileBytes);
    const std::string bigWave = oversize("big.wav", ToneWave(0.1), MaxWaveFileBytes);
    const std::string notRegular = "is not a regular file (a pipe, a device or a socket)";
    const struct {
        const char* Kind;
        std::string Music, Wave;
        std::string Why;  // the reason the music item is greyed
    } cases[] = {
        {"folder", folder.string() + "/", folder.string(), "is a folder, not a file"},
        {"FIFO", fifo.string(), fifo.string(), notRegular},
        {"character device", "/dev/zero", "/dev/zero", notRegular},
        {"over the size cap", bigMidi, bigWave, "is larger than 4 MiB"},
        {"nothing there", (Dir / "gone.mid").string(), (Dir / "gone.wav").string(), "not found"},
    };
    // On a thread of its own, so that a hang fails the test instead of stopping the run.
    auto run = std::async(std::launch::async, [&] {
        SdlAudio audio;
        SdlWavePlayer player(audio);
        SdlMusicBackend backend(audio);
        CommandDevice device(backend, nullptr);
        ASSERT_TRUE(audio.HasDevice());  // the start has read the environment ReasonLines changes
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Kind);
            FakeMenus menus;
            Session session;
            session.Os = {.Menus = &menus, .WavePlayer = &player, .MusicDevice = &device};
            session.Options.Flags = MidiSound | WaveSound;
            session.Paths.MusicPath = c.Music;
            ReasonLines reasons;
            OpenSoundDevices(device, session.Options, session.Paths);
            EXPECT_FALSE(HasFlag(session.Options, MidiUsable));
            EXPECT_TRUE(HasFlag(session.Options, WaveUsable));
            EXPECT_EQ(reasons.Take(), std::vector<std::string>{"zarngame: no music: the music file " + c.Music + ": " + c.Why});
            EXPECT_FALSE(player.Play(c.Wave, SndAsync | SndNoDefault | SndNoStop));
            CloseMusicDevice(device);
        }
        // and the device still plays what is fit
        EXPECT_TRUE(player.Play((Dir / "tone.wav").string(), SndAsync | SndNoDefault | SndNoStop));
    });
    if (run.wait_for(60s) != std::future_status::ready) {
        ADD_FAILURE() << "a sound path hung the device";
        std::_Exit(1);
    }
    run.get();
}

SDL_AudioDeviceID PlayingDevice() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    }
    return 0;
}

bool AnyDevicePlays() { return PlayingDevice() != 0; }

// The disk driver loses its device when a write fails, as a sound server's restart does.
TEST_F(SdlSound, ALostDeviceIsOpenedAgainByTheNextCue) {
    ::setenv("SDL_DISKAUDIOFILE", "/dev/full", 1);
    {
        SdlAudio audio;
        SdlAudioProbe probe(audio);
        ASSERT_TRUE(audio.HasDevice());
        SdlWavePlayer player(audio);
        const std::string tone = (Dir / "tone.wav").string();
        // The first write fails at once, often before the open has returned: a loss
        // that early must count as much as a later one.
        ASSERT_TRUE(WaitFor([&] { return probe.IsDeviceLost(); }, 5000ms));
        EXPECT_FALSE(AnyDevicePlays());
        const uint64_t opens = audio.OpenCount();
        ::setenv("SDL_DISKAUDIOFILE", Output.c_str(), 1);
        EXPECT_TRUE(player.Play(tone, SndAsync | SndNoDefault | SndNoStop));
        audio.WaitForHelper();
        EXPECT_EQ(audio.OpenCount(), opens + 1);
        EXPECT_TRUE(AnyDevicePlays());
        EXPECT_TRUE(WaitFor([&] { return player.Play(tone, SndNoStop); }, 3000ms));
    }
    EXPECT_GT(Loudest(Output), 8000);
}

int DevicesInUse() {
    int n = 0;
    for (SDL_AudioDeviceID id = 1; id < 64; ++id) n += SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED;
    return n;
}

// Closing an open device waits for two buffers to drain, so the end of the program
// silences it and leaves it; a rested one is let go of without opening it again.
TEST_F(SdlSound, TheEndNeitherDrainsAnOpenDeviceNorOpensARestedOne) {
    const std::string tone = (Dir / "tone.wav").string();
    {
        SdlAudioSettings settings;
        settings.IdleDelay = 100ms;
        SdlAudio audio(settings);
        SdlAudioProbe probe(audio);
        uint64_t opens = 0;
        {
            SdlWavePlayer player(audio);
            ASSERT_TRUE(player.Play(tone, SndAsync | SndNoDefault | SndNoStop));  // decoded for the device
            ASSERT_TRUE(WaitFor([&] { return !probe.IsDeviceOpenNow(); }, 5000ms));
            opens = audio.OpenCount();
        }
        EXPECT_EQ(audio.OpenCount(), opens);
        EXPECT_FALSE(probe.IsDeviceOpenNow());
    }
    EXPECT_EQ(DevicesInUse(), 0);
    {
        SdlAudio audio;
        SdlWavePlayer player(audio);
        EXPECT_TRUE(player.Play(tone, SndAsync | SndNoDefault | SndNoStop));
    }
    // Left paused, not closed; the next device of the process closes it before it opens.
    const SDL_AudioDeviceID left = [] {
        for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
            if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
        }
        return SDL_AudioDeviceID{0};
    }();
    ASSERT_NE(left, 0u);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(left), SDL_AUDIO_PAUSED);
    {
        SdlAudio audio;
        SdlWavePlayer player(audio);
        EXPECT_TRUE(player.Play(tone, SndAsync | SndNoDefault | SndNoStop));
        EXPECT_EQ(DevicesInUse(), 1);
        EXPECT_TRUE(WaitFor([&] { return player.Play(tone, SndNoStop); }, 3000ms));
    }
    EXPECT_GT(Loudest(Output), 8000);
}

// SDL's pipewire driver may say nothing when the server goes away: the device just stops
// asking for sound. A paused SDL device asks for nothing in the same way.
TEST_F(SdlSound, ADeviceThatStopsAskingForSoundIsOpenedAgainByTheNextCue) {
    {
        SdlAudioSettings settings;
        settings.StallLimit = 200ms;
        SdlAudio audio(settings);
        SdlAudioProbe probe(audio);
        ASSERT_TRUE(audio.HasDevice());
        SdlWavePlayer player(audio);
        const std::string tone = (Dir / "tone.wav").string();
        const SDL_AudioDeviceID device = PlayingDevice();
        ASSERT_NE(device, 0u);
        SDL_PauseAudioDevice(device, 1);
        ASSERT_TRUE(WaitFor([&] { return probe.IsDeviceStalled(); }, 5000ms));
        EXPECT_FALSE(probe.IsDeviceLost());
        const uint64_t opens = audio.OpenCount();
        EXPECT_TRUE(player.Play(tone, SndAsync | SndNoDefault | SndNoStop));
        audio.WaitForHelper();
        EXPECT_EQ(audio.OpenCount(), opens + 1);
        EXPECT_TRUE(AnyDevicePlays());
        EXPECT_TRUE(WaitFor([&] { return player.Play(tone, SndNoStop); }, 3000ms));
    }
    EXPECT_GT(Loudest(Output), 8000);
}

// SDL_mixer reports the end of a sound that another replaces from inside the start of the
// new one; the new one still plays, and a cue that may not interrupt it is refused.
TEST_F(SdlSound, AnEffectThatReplacesAnotherPlaysUntilItsOwnEnd) {
    SdlAudio audio;
    SdlWavePlayer player(audio);
    const std::string tone = (Dir / "long.wav").string();
    WriteBytes(Dir / "long.wav", ToneWave(2.0));
    constexpr uint32_t Flags = SndAsync | SndNoDefault | SndNoStop;
    ASSERT_TRUE(player.Play(tone, Flags));
    audio.WaitForHelper();
    EXPECT_FALSE(player.Play(tone, Flags));
    EXPECT_TRUE(player.Play(tone, SndAsync | SndNoDefault));
    audio.WaitForHelper();
    EXPECT_FALSE(player.Play(tone, Flags));
    player.Stop();
    EXPECT_TRUE(player.Play(tone, Flags));
}

// While the audio thread synthesises a slow buffer it holds SDL's device lock. Here
// another thread holds it for as long as the calls take (or 10 s), so a cue, a stop or
// the end that waited for it would hang until the holder gave up.
TEST_F(SdlSound, AnEffectCueAndTheEndNeverWaitForTheAudioThread) {
    struct Told {
        std::promise<void> Gone;
        ~Told() { Gone.set_value(); }
    };
    struct Parts {
        Told Last;  // the first member, so gone last
        SdlAudio Audio;
        SdlWavePlayer Player{Audio};
        SdlMusicBackend Music{Audio, 0};
    };
    auto parts = std::make_unique<Parts>();
    std::future<void> gone = parts->Last.Gone.get_future();
    const std::string tone = (Dir / "tone.wav").string();
    constexpr uint32_t Flags = SndAsync | SndNoDefault | SndNoStop;
    ASSERT_TRUE(parts->Music.Load((Dir / "short.mid").string()));
    parts->Music.PlayFromStart();
    ASSERT_TRUE(parts->Player.Play(tone, Flags));  // decoded now, so the cues below only start it
    parts->Audio.WaitForHelper();
    const SDL_AudioDeviceID device = PlayingDevice();
    ASSERT_NE(device, 0u);
    AudioThreadStandIn audioThread(device);
    parts->Player.Stop();
    EXPECT_TRUE(parts->Player.Play(tone, Flags));
    EXPECT_FALSE(parts->Player.Play(tone, Flags));  // the start not made yet counts as playing
    const bool endedInTime = EndWithin(std::move(parts), 100ms);
    EXPECT_TRUE(audioThread.Release());
    EXPECT_FALSE(endedInTime);  // it needs the lock: what it left ends once the lock is free
    EXPECT_EQ(gone.wait_for(10s), std::future_status::ready);
}

}  // namespace
}  // namespace zarn
