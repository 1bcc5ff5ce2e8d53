/*
 * Checks how command strings turn into backend calls, error codes and notices. Word splitting and
 * quoting are tried on their own first; the other tests go through Rig, whose device drives a
 * backend that logs its calls and fills a queue that the test drains. Commands come either from
 * the music functions or as raw text through Send. A piece must be opened under its alias before a
 * play can succeed, and it ends only when a test calls Backend.End(), so late and repeated ends
 * can be placed exactly.
 */
#include "sound/command_device.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_music_device.h"
#include "sound/music.h"
#include "sound/tests/fake_music_backend.h"

namespace zarn {
namespace {

using testing::FakeMenus;
using testing::FakeMusicBackend;
using testing::QueuedMusicNotices;
using Log = std::vector<std::string>;
using Notices = std::vector<uint32_t>;

TEST(SplitCommandWords, BlanksSeparateAndQuotesHold) {
    struct Row {
        const char* Line;
        std::vector<std::string> Words;
    };
    // Inside quotes a backslash makes the next quote or backslash plain text, but before the x it
    // is kept, so "\x" gives both characters. Empty quotes still count as one empty word, while an
    // empty line gives no words at all.
    const Row rows[] = {
        {"play  zarn_mid\tnotify ", {"play", "zarn_mid", "notify"}},
        {"open \"/My Music/a b.mid\" type", {"open", "/My Music/a b.mid", "type"}},
        {R"(open "a\"b" x)", {"open", "a\"b", "x"}},
        {R"("a\\" "\x")", {"a\\", "\\x"}},
        {"\"\"", {""}},
        {"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Line);
        auto words = SplitCommandWords(row.Line);
        ASSERT_TRUE(words);
        EXPECT_EQ(*words, row.Words);
    }
    // An unclosed quote yields nothing, not even the words before it. In the second line the
    // backslash turns the last quote into text, so the quoted part is still open at the end.
    EXPECT_FALSE(SplitCommandWords("open \"never closed"));
    EXPECT_FALSE(SplitCommandWords(R"(open "ends in \")"));
}

TEST(QuoteCommandWord, AnyTextComesBackAsOneWord) {
    // The third text tries to close the quote and add its own type and alias. If its quote were
    // not escaped, the line would split into more than the three words expected below.
    for (std::string text : {"plain", "with blank", "x\" type sequencer alias other",
                             "back\\slash\\", "\"", ""}) {
        auto words = SplitCommandWords("open " + QuoteCommandWord(text) + " type");
        ASSERT_TRUE(words);
        ASSERT_EQ(words->size(), 3u);
        EXPECT_EQ((*words)[1], text);
    }
}

// The order of the members matters: Device is built from Backend and Queue, so both are declared
// before it and outlive it. TheSession holds pointers to Device and Menus.
struct Rig {
    FakeMusicBackend Backend;
    QueuedMusicNotices Queue;
    CommandDevice Device{Backend, &Queue};
    FakeMenus Menus;
    Session TheSession;

    explicit Rig(std::string musicPath = "/music/marden.mid") {
        TheSession.Os.MusicDevice = &Device;
        TheSession.Os.Menus = &Menus;
        // Only the switched-on bits are set here. The usable bits are left for OpenSoundDevices to
        // set, so a test that finds them set knows the probes did it.
        TheSession.Options.Flags = MidiSound | WaveSound;
        TheSession.Paths.MusicPath = std::move(musicPath);
    }
    // Returns the device's error code, 0 for success. A null reply means the caller does not want
    // the text.
    uint32_t Send(std::string_view command, std::string* reply = nullptr) {
        return Device.SendString(command, reply);
    }
};

TEST(CommandDevice, PathsWithBlanksOrCommandWordsOpenAsTheyAre) {
    // Each path would break an unquoted open command: by its blanks, by words the command itself
    // uses, or by quotes and backslashes.
    for (std::string path : {"/home/u/My Music/marden 2.mid",
                             "/x.mid type sequencer alias other",
                             "/odd\\dir/\"quoted\".mid"}) {
        SCOPED_TRACE(path);
        Rig rig(path);
        OpenSoundDevices(rig.Device, rig.TheSession.Options, rig.TheSession.Paths);
        // The path must come through quoting and splitting unchanged, to the last character.
        EXPECT_EQ(rig.Backend.Log, Log{"load " + path});
        EXPECT_TRUE(HasFlag(rig.TheSession.Options, MidiUsable));
        EXPECT_TRUE(HasFlag(rig.TheSession.Options, WaveUsable));
        EXPECT_TRUE(rig.Menus.Calls.empty());
    }
}

TEST(CommandDevice, AFileThatDoesNotOpenLeavesNoDevice) {
    Rig rig;
    // The failed load makes the open fail, so the alias zarn_mid never comes into being. That is
    // why the play at the end reports an unknown device rather than a playing error.
    rig.Backend.Unplayable.insert("/music/marden.mid");
    rig.Backend.WaveWorks = false;
    OpenSoundDevices(rig.Device, rig.TheSession.Options, rig.TheSession.Paths);
    EXPECT_FALSE(HasFlag(rig.TheSession.Options, MidiUsable) || HasFlag(rig.TheSession.Options, WaveUsable));
    EXPECT_FALSE(HasFlag(rig.TheSession.Options, MidiUsable));
    EXPECT_FALSE(HasFlag(rig.TheSession.Options, WaveUsable));
    EXPECT_EQ(rig.Send("play zarn_mid notify"), MusicErrorUnknownDevice);
}

TEST(CommandDevice, APieceThatPlaysToItsEndNotifiesOnceAndTheFrameRestartsIt) {
    Rig rig;
    OpenSoundDevices(rig.Device, rig.TheSession.Options, rig.TheSession.Paths);
    StartMusic(rig.Device, rig.TheSession.Options, rig.TheSession.Music);
    // StartMusic sends a seek and then a play: the seek reaches the backend as "halt", and the
    // play after it as "play" from the start.
    EXPECT_EQ(rig.Backend.Log, (Log{"load /music/marden.mid", "halt", "play"}));

    rig.Backend.End();
    rig.Backend.End();  // a second report for the same play is not a second end
    Notices notices = rig.Queue.Drain();
    EXPECT_EQ(notices, Notices{MciNotifySuccessful});

    StartMusic(rig.Device, rig.TheSession.Options, rig.TheSession.Music);  // what the frame does with the notice
    EXPECT_EQ(rig.Backend.Log,
              (Log{"load /music/marden.mid", "halt", "play", "halt", "play"}));
}

TEST(CommandDevice, ResumingAfterAPauseContinuesRatherThanRestarts) {
    Rig rig;
    OpenSoundDevices(rig.Device, rig.TheSession.Options, rig.TheSession.Paths);
    StartMusic(rig.Device, rig.TheSession.Options, rig.TheSession.Music);
    SuspendMusic(rig.Device, rig.TheSession.Music);
    ResumeMusic(rig.Device, rig.TheSession.Music);
    // Without a seek in between, the play sent by ResumeMusic becomes "resume". A "halt" and
    // "play" here would mean the piece had begun again.
    EXPECT_EQ(rig.Backend.Log,
              (Log{"load /music/marden.mid", "halt", "play", "pause", "resume"}));

    rig.Backend.End();  // the resumed play still notifies at its end
    Notices notices = rig.Queue.Drain();
    // Only the last notice is compared, because the pause has already queued an aborted one for
    // the first play. The emptiness check must stop the test first, as back() on an empty vector
    // is undefined.
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), MciNotifySuccessful);
}

TEST(CommandDevice, PauseStopSeekAndCloseNeverLeadToASuccessfulNotice) {
    const char* interruptions[] = {"pause zarn_mid", "stop zarn_mid", "seek zarn_mid to start",
                                   "close zarn_mid"};
    for (const char* interruption : interruptions) {
        SCOPED_TRACE(interruption);
        // A fresh rig for each command, since the close takes the alias away and would make the
        // next play fail.
        Rig rig;
        OpenSoundDevices(rig.Device, rig.TheSession.Options, rig.TheSession.Paths);
        rig.Send("play zarn_mid notify");
        rig.Send(interruption);
        rig.Backend.End();  // an end reported late, after the interruption
        // The interruption itself answers the waiting notify with the aborted notice, so the late
        // end finds no notify left to answer.
        EXPECT_EQ(rig.Queue.Drain(), Notices{MciNotifyAborted});
    }
}

TEST(CommandDevice, APlayWithoutNotifyAndASupersededNotify) {
    Rig rig;
    OpenSoundDevices(rig.Device, rig.TheSession.Options, rig.TheSession.Paths);
    rig.Send("play zarn_mid");
    rig.Backend.End();
    EXPECT_TRUE(rig.Queue.Drain().empty());

    rig.Send("play zarn_mid notify");
    rig.Send("play zarn_mid notify");  // already playing: goes on, the first notify is superseded
    rig.Backend.End();
    EXPECT_EQ(rig.Queue.Drain(), (Notices{MciNotifySuperseded, MciNotifySuccessful}));
    // Three plays were sent but two are logged: the first ran to its end, the second started the
    // piece again, and the third only replaced the waiting notify.
    EXPECT_EQ(rig.Backend.Log, (Log{"load /music/marden.mid", "play", "play"}));
}

TEST(CommandDevice, StopKeepsThePlaceAndSeekForgetsIt) {
    Rig rig;
    OpenSoundDevices(rig.Device, rig.TheSession.Options, rig.TheSession.Paths);
    rig.Send("play zarn_mid");
    rig.Send("stop zarn_mid");
    rig.Send("play zarn_mid");
    rig.Send("seek zarn_mid to start");
    rig.Send("play zarn_mid");
    // Stop arrives as "pause", so the next play is a "resume". The seek arrives as "halt" and
    // drops the kept place, so the last play is a "play" from the start.
    EXPECT_EQ(rig.Backend.Log,
              (Log{"load /music/marden.mid", "play", "pause", "resume", "halt", "play"}));
}

TEST(CommandDevice, RepliesAndErrors) {
    Rig rig;
    rig.Backend.WaveWorks = false;
    // Text left over from before, so that a reply the device fails to write would show up.
    std::string reply = "stale";
    EXPECT_EQ(rig.Send("capability waveaudio can play wait", &reply), 0u);
    EXPECT_EQ(reply, "false");
    EXPECT_EQ(rig.Send("capability zarn_mid can play wait", &reply), MusicErrorUnknownDevice);
    // A failed query empties the reply instead of leaving the "false" of the query before.
    EXPECT_EQ(reply, "");
    // Command words and the alias match in any case: the piece is opened as zarn_mid and asked for
    // as ZARN_MID below.
    ASSERT_EQ(rig.Send("OPEN /a.mid TYPE Sequencer ALIAS zarn_mid"), 0u);
    EXPECT_EQ(rig.Send("capability ZARN_MID can play", &reply), 0u);
    EXPECT_EQ(reply, "true");

    struct Row {
        const char* Command;
        uint32_t Error;
    };
    // These run while zarn_mid is open. That is what makes the second open fail as in use, and
    // "play zarn_mid wait" fail for its words rather than for an unknown device.
    const Row rows[] = {
        {"", MusicErrorUnknownCommand},
        {"rewind zarn_mid", MusicErrorUnknownCommand},
        {"play", MusicErrorBadWords},
        {"play other", MusicErrorUnknownDevice},
        {"play zarn_mid wait", MusicErrorBadWords},
        {"play zarn_mid notify notify", MusicErrorBadWords},
        {"seek zarn_mid to end", MusicErrorBadWords},
        {"capability zarn_mid can record", MusicErrorBadWords},
        {"open \"/b.mid", MusicErrorNoClosingQuote},
        {"open /b.mid type sequencer alias zarn_mid", MusicErrorDeviceInUse},
        {"open /b.mid type sequencer", MusicErrorBadWords},
        {"open /b.mid type waveaudio alias b", MusicErrorBadWords},
        {"open /b.mid alias", MusicErrorBadWords},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(rig.Send(row.Command), row.Error) << row.Command;
    }
    EXPECT_EQ(rig.Backend.Log, Log{"load /a.mid"});  // no failed command reached the backend
}

}  // namespace
}  // namespace zarn
