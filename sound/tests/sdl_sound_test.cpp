// The real devices on SDL2_mixer, with SDL's "disk" driver writing the output to a
// file, so they run on machines with no sound card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_music_device.h"
#include "sound/command_device.h"
#include "sound/effects.h"
#include "sound/music.h"
#include "sound/sdl/sdl_audio.h"
#include "sound/sdl/sdl_music_backend.h"
#include "sound/sdl/sdl_wave_player.h"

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

// A 16-bit mono tone at half of full scale.
std::vector<uint8_t> ToneWave(double seconds) {
    const uint32_t frames = uint32_t(seconds * 44100);
    std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
    Put(w, 36 + frames * 2, 4, false);
    for (char c : std::string("WAVEfmt ")) w.push_back(uint8_t(c));
    Put(w, 16, 4, false);
    Put(w, 1, 2, false);
    Put(w, 1, 2, false);
    Put(w, 44100, 4, false);
    Put(w, 88200, 4, false);
    Put(w, 2, 2, false);
    Put(w, 16, 2, false);
    for (char c : std::string("data")) w.push_back(uint8_t(c));
    Put(w, frames * 2, 4, false);
    for (uint32_t i = 0; i < frames; ++i) {
        Put(w, uint16_t(int16_t(16000 * std::sin(2 * 3.14159265 * 440 * i / 44100.0))), 2, false);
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
    void TearDown() override { fs::remove_all(Dir); }

    fs::path Dir, Output;
};

TEST_F(SdlSound, ACuedEffectReachesTheOutputAndABusyPlayerRefusesTheNext) {
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.IsOpen());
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

TEST_F(SdlSound, TheDeviceSleepsWhileNothingPlaysAndACueWakesIt) {
    {
        SdlAudioSettings settings;
        settings.IdleDelay = 100ms;
        SdlAudio audio(settings);
        SdlWavePlayer player(audio);
        ASSERT_TRUE(WaitFor([&] { return audio.IsAsleep(); }, 3000ms));
        // Awake, the audio thread runs 86 times a second; asleep, nothing of ours wakes
        // but this thread's own sleep.
        long before = ContextSwitches();
        std::this_thread::sleep_for(300ms);
        EXPECT_LE(ContextSwitches() - before, 4);
        EXPECT_TRUE(player.Play((Dir / "tone.wav").string(), SndAsync | SndNoDefault | SndNoStop));
        EXPECT_FALSE(audio.IsAsleep());
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_GT(Loudest(Output), 8000);
}

TEST_F(SdlSound, AMidiPieceRunsToItsEndAndItsNoticeRestartsIt) {
    SdlAudio audio;
    SdlWavePlayer player(audio);
    SdlMusicBackend backend(audio);
    QueuedMusicNotices queue;
    CommandDevice device(backend, &queue);
    FakeMenus menus;
    App app;
    app.Os = {.Menu = &menus, .Wave = &player, .Music = &device};
    app.Flags = MidiSound | WaveSound;
    app.MusicPath = (Dir / "short.mid").string();

    OpenSoundDevices(app);
    ASSERT_TRUE(HasFlag(app, WaveUsable));
    ASSERT_TRUE(HasFlag(app, MidiUsable));
    StartMusic(app);
    EXPECT_TRUE(backend.IsPlaying());
    // This thread, SDL's audio thread and the device's helper; no synthesiser crew.
    EXPECT_LE(ThreadCount(), 4);

    // The notice comes from the device's own thread; this thread picks it up, as the
    // frame does from its event queue.
    std::vector<uint32_t> notices;
    ASSERT_TRUE(WaitFor([&] { notices = queue.Drain(); return !notices.empty(); }, 10000ms));
    EXPECT_EQ(notices, std::vector<uint32_t>{MciNotifySuccessful});
    EXPECT_FALSE(backend.IsPlaying());
    StartMusic(app);
    EXPECT_TRUE(backend.IsPlaying());
    StopMusic(app);
    CloseMusicDevice(app);
    for (uint32_t code : queue.Drain()) EXPECT_NE(code, MciNotifySuccessful);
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
    EXPECT_TRUE(backend.IsPlaying());
    backend.Halt();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(ends, 0);
}

TEST_F(SdlSound, WithoutASoundfontTheMusicProbeIsNotTrue) {
    SdlAudioSettings settings;
    settings.SoundFonts = {(Dir / "none.sf2").string()};
    SdlAudio audio(settings);
    SdlMusicBackend backend(audio);
    CommandDevice device(backend, nullptr);
    FakeMenus menus;
    App app;
    app.Os = {.Menu = &menus, .Music = &device};
    app.MusicPath = (Dir / "short.mid").string();
    OpenSoundDevices(app);
    EXPECT_TRUE(HasFlag(app, WaveUsable));
    EXPECT_FALSE(HasFlag(app, MidiUsable));
    EXPECT_FALSE(menus.IsEnabled(MenuId::Bar, 8));
}

TEST_F(SdlSound, WithoutAnAudioDeviceTheGameGoesOnSilently) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.IsOpen());
    SdlWavePlayer player(audio);
    SdlMusicBackend backend(audio);
    CommandDevice device(backend, nullptr);
    FakeMenus menus;
    App app;
    app.Os = {.Menu = &menus, .Wave = &player, .Music = &device};
    app.Flags = MidiSound | WaveSound;
    app.MusicPath = (Dir / "short.mid").string();
    app.WavePath[0] = (Dir / "tone.wav").string();
    OpenSoundDevices(app);
    EXPECT_FALSE(menus.IsEnabled(MenuId::Bar, 8));
    EXPECT_FALSE(menus.IsEnabled(MenuId::Bar, 9));
    PlayEffect(app, SoundStart);
    StartMusic(app);
    EXPECT_FALSE(player.Play(app.WavePath[0], SndAsync));
    EXPECT_FALSE(HasFlag(app, MusicPlaying));
}

}  // namespace
}  // namespace zarn
