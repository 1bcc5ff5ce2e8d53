#include "sound/effects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/testing/fake_wave_player.h"

namespace zarn {
namespace {

using testing::FakeWavePlayer;

Session SoundApp(FakeWavePlayer& player) {
    Session session;
    session.Os.WavePlayer = &player;
    session.Options.Flags = WaveUsable | WaveSound;
    session.Paths.WavePath[0] = "/s/start.wav";
    session.Paths.WavePath[1] = "/s/slide.wav";
    session.Paths.WavePath[2] = "/s/erase.wav";
    session.Paths.WavePath[3] = "/s/over.wav";
    return session;
}

struct CutInCase {
    int32_t Effect;
    int32_t LastEffect;
    bool CutsIn;  // when a sound is still playing
};

// Start and game-over always win; erase gives way only to start and game-over; a
// slide only replaces a slide.
constexpr CutInCase CutInCases[] = {
    {0, -1, true}, {0, 0, true}, {0, 1, true}, {0, 2, true}, {0, 3, true},
    {1, -1, false}, {1, 0, false}, {1, 1, true}, {1, 2, false}, {1, 3, false},
    {2, -1, true}, {2, 0, false}, {2, 1, true}, {2, 2, true}, {2, 3, false},
    {3, -1, true}, {3, 0, true}, {3, 1, true}, {3, 2, true}, {3, 3, true},
};

TEST(PlayEffect, CutInRuleAgainstEveryLastEffectWithTheAudioBusyOrIdle) {
    for (const CutInCase& c : CutInCases) {
        for (bool busy : {false, true}) {
            SCOPED_TRACE("effect " + std::to_string(c.Effect) + " last " +
                         std::to_string(c.LastEffect) + (busy ? " busy" : " idle"));
            FakeWavePlayer player;
            Session session = SoundApp(player);
            session.Effects.LastEffect = c.LastEffect;
            player.Busy = busy;
            player.Playing = busy ? "/s/other.wav" : "";

            PlayEffect(player, session.Options, session.Paths, session.Effects, c.Effect);

            const std::string& path = session.Paths.WavePath[c.Effect];
            bool plays = !busy || c.CutsIn;
            EXPECT_EQ(player.Playing, plays ? path : "/s/other.wav");
            EXPECT_EQ(session.Effects.LastEffect, plays ? c.Effect : c.LastEffect);
            size_t calls = !busy ? 1 : c.CutsIn ? 3 : 1;
            ASSERT_EQ(player.Calls.size(), calls);
            EXPECT_EQ(player.Calls[0].Path, path);
            EXPECT_EQ(player.Calls[0].Flags, 0x13u);
            if (calls == 3) {
                EXPECT_EQ(player.Calls[1].Path, "");  // the stop
                EXPECT_EQ(player.Calls[2].Path, path);
                EXPECT_EQ(player.Calls[2].Flags, 0x13u);
            }
        }
    }
}

TEST(PlayEffect, NothingPlaysUnlessWaveAudioIsUsableAndSwitchedOn) {
    for (uint32_t flags : {0u, uint32_t(WaveUsable), uint32_t(WaveSound)}) {
        FakeWavePlayer player;
        Session session = SoundApp(player);
        session.Options.Flags = flags;
        session.Effects.LastEffect = 1;
        PlayEffect(player, session.Options, session.Paths, session.Effects, SoundStart);
        EXPECT_TRUE(player.Calls.empty());
        EXPECT_EQ(session.Effects.LastEffect, 1);
    }
}

TEST(PlayEffect, AnUnplayableFileThatMayCutInStillStopsTheSoundAndCountsAsStarted) {
    FakeWavePlayer player;
    Session session = SoundApp(player);
    player.Unplayable.insert("/s/over.wav");
    player.Busy = true;
    player.Playing = "/s/slide.wav";
    session.Effects.LastEffect = SoundSlide;

    PlayEffect(player, session.Options, session.Paths, session.Effects, SoundOver);

    EXPECT_FALSE(player.Busy);
    EXPECT_EQ(session.Effects.LastEffect, SoundOver);
    // And a slide now finds the player idle, whatever LastEffect says.
    PlayEffect(player, session.Options, session.Paths, session.Effects, SoundSlide);
    EXPECT_EQ(player.Playing, "/s/slide.wav");
    EXPECT_EQ(session.Effects.LastEffect, SoundSlide);
}

TEST(PlayEffect, RelativeNamesAreFoundInTheDataDirectory) {
    auto dir = std::filesystem::temp_directory_path() / "zarn_effects_test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ZN_ERASE.WAV") << "x";
    FakeWavePlayer player;
    Session session = SoundApp(player);
    session.Paths.WavePath[SoundErase] = "ZN_ERASE.WAV";
    session.Paths.DataDirectory = dir.string();

    PlayEffect(player, session.Options, session.Paths, session.Effects, SoundErase);

    EXPECT_EQ(player.Playing, (dir / "ZN_ERASE.WAV").string());
    std::filesystem::remove_all(dir);
}

TEST(PlayEffect, NumbersOutsideTheEffectTablePlayNothing) {
    FakeWavePlayer player;
    Session session = SoundApp(player);
    PlayEffect(player, session.Options, session.Paths, session.Effects, -1);
    PlayEffect(player, session.Options, session.Paths, session.Effects, EffectCount);
    EXPECT_TRUE(player.Calls.empty());
    EXPECT_EQ(session.Effects.LastEffect, -1);
}

}  // namespace
}  // namespace zarn
