/*
 * Runs PlayEffect against a fake player and checks two results: the calls the player recorded and
 * the LastEffect left in the session. SoundApp builds a session in which every cue can play, and
 * each test then changes what it is about, such as the flags, a busy player or the file's path.
 * LastEffect matters only while the player is busy, since an idle one takes any cue.
 */
#include "sound/effects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/testing/fake_wave_player.h"

namespace zarn {
namespace {

using testing::FakeWavePlayer;

// The session keeps a pointer to `player`, so the player must outlive it; the tests declare the
// player first.
Session SoundApp(FakeWavePlayer& player) {
    Session session;
    session.Os.WavePlayer = &player;
    session.Options.Flags = WaveUsable | WaveSound;
    session.Paths.WavePath[Cue::Start] = "/s/start.wav";
    session.Paths.WavePath[Cue::Slide] = "/s/slide.wav";
    session.Paths.WavePath[Cue::Erase] = "/s/erase.wav";
    session.Paths.WavePath[Cue::Over] = "/s/over.wav";
    return session;
}

struct CutInCase {
    Cue Effect;
    // Empty when no effect has started yet.
    std::optional<Cue> LastEffect;
    bool CutsIn;  // when a sound is still playing
};

constexpr Cue S = Cue::Start, L = Cue::Slide, E = Cue::Erase, O = Cue::Over;
constexpr std::optional<Cue> None;

// Start and game-over always win; erase gives way only to start and game-over; a
// slide only replaces a slide.
constexpr CutInCase CutInCases[] = {
    {S, None, true}, {S, S, true}, {S, L, true}, {S, E, true}, {S, O, true},
    {L, None, false}, {L, S, false}, {L, L, true}, {L, E, false}, {L, O, false},
    {E, None, true}, {E, S, false}, {E, L, true}, {E, E, true}, {E, O, false},
    {O, None, true}, {O, S, true}, {O, L, true}, {O, E, true}, {O, O, true},
};

// Each of the 20 pairs runs twice, idle and busy. The idle run shows that CutsIn has no say when
// nothing is playing.
TEST(PlayEffect, CutInRuleAgainstEveryLastEffectWithTheAudioBusyOrIdle) {
    for (const CutInCase& c : CutInCases) {
        for (bool busy : {false, true}) {
            SCOPED_TRACE("effect " + std::to_string(static_cast<int32_t>(c.Effect)) + " last " +
                         (c.LastEffect ? std::to_string(static_cast<int32_t>(*c.LastEffect)) : "none") +
                         (busy ? " busy" : " idle"));
            FakeWavePlayer player;
            Session session = SoundApp(player);
            session.Effects.LastEffect = c.LastEffect;
            player.Busy = busy;
            // A path that belongs to no cue, so that a sound left alone can be told from the same
            // cue started afresh.
            player.Playing = busy ? "/s/other.wav" : "";

            PlayEffect(player, session.Options, session.Paths, session.Effects, c.Effect);

            const std::string& path = session.Paths.WavePath[c.Effect];
            bool plays = !busy || c.CutsIn;
            EXPECT_EQ(player.Playing, plays ? path : "/s/other.wav");
            // A cue that was turned away must not be recorded, or the next one would be weighed
            // against a sound that never played.
            EXPECT_EQ(session.Effects.LastEffect, plays ? c.Effect : c.LastEffect);
            // Idle, the first try succeeds. Busy, that try is refused, and only a cue that may cut
            // in goes on to a stop and a second try, which makes three calls.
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
    // Neither flag, then each alone: both are needed for a sound.
    for (uint32_t flags : {0u, uint32_t(WaveUsable), uint32_t(WaveSound)}) {
        FakeWavePlayer player;
        Session session = SoundApp(player);
        session.Options.Flags = flags;
        // Set beforehand to show that a silent call leaves it as it was.
        session.Effects.LastEffect = Cue::Slide;
        PlayEffect(player, session.Options, session.Paths, session.Effects, Cue::Start);
        EXPECT_TRUE(player.Calls.empty());
        EXPECT_EQ(session.Effects.LastEffect, Cue::Slide);
    }
}

TEST(PlayEffect, AnUnplayableFileThatMayCutInStillStopsTheSoundAndCountsAsStarted) {
    FakeWavePlayer player;
    Session session = SoundApp(player);
    player.Unplayable.insert("/s/over.wav");
    player.Busy = true;
    player.Playing = "/s/slide.wav";
    session.Effects.LastEffect = Cue::Slide;

    PlayEffect(player, session.Options, session.Paths, session.Effects, Cue::Over);

    // The file itself cannot start, so it is the stop before the second try that leaves the player
    // idle.
    EXPECT_FALSE(player.Busy);
    EXPECT_EQ(session.Effects.LastEffect, Cue::Over);
    // And a slide now finds the player idle, whatever LastEffect says.
    PlayEffect(player, session.Options, session.Paths, session.Effects, Cue::Slide);
    EXPECT_EQ(player.Playing, "/s/slide.wav");
    EXPECT_EQ(session.Effects.LastEffect, Cue::Slide);
}

TEST(PlayEffect, RelativeNamesAreFoundInTheDataDirectory) {
    auto dir = std::filesystem::temp_directory_path() / "zarn_effects_test";
    std::filesystem::create_directories(dir);
    // Its presence is what counts: one letter is no wave, but the test only looks at the path.
    std::ofstream(dir / "ZN_ERASE.WAV") << "x";
    FakeWavePlayer player;
    Session session = SoundApp(player);
    session.Paths.WavePath[Cue::Erase] = "ZN_ERASE.WAV";
    session.Paths.DataDirectory = dir.string();

    PlayEffect(player, session.Options, session.Paths, session.Effects, Cue::Erase);

    // The player is handed the full path, not the bare name from the settings.
    EXPECT_EQ(player.Playing, (dir / "ZN_ERASE.WAV").string());
    std::filesystem::remove_all(dir);
}

TEST(PlayEffect, NumbersThatAreNoCuePlayNothing) {
    FakeWavePlayer player;
    Session session = SoundApp(player);
    // -1 and CueCount lie just outside the cues at either end; neither may reach the player or be
    // recorded.
    PlayEffect(player, session.Options, session.Paths, session.Effects, static_cast<Cue>(-1));
    PlayEffect(player, session.Options, session.Paths, session.Effects, static_cast<Cue>(CueCount));
    EXPECT_TRUE(player.Calls.empty());
    EXPECT_FALSE(session.Effects.LastEffect);
}

}  // namespace
}  // namespace zarn
