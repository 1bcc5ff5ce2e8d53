#pragma once
// The frame window on fakes of every service, wired by the routes the desktop takes
// too: the platform's move and size events reach the frame's handlers, each timer's
// expiries reach its owner. Each test builds a fresh one.
#include <optional>
#include <string>

#include "app/frame_events.h"
#include "app/frame_window.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_file_dialogs.h"
#include "platform/testing/fake_frame_platform.h"
#include "platform/testing/fake_menus.h"
#include "platform/testing/fake_message_boxes.h"
#include "platform/testing/fake_music_device.h"
#include "platform/testing/fake_registry.h"
#include "platform/testing/fake_system.h"
#include "platform/testing/fake_timers.h"
#include "platform/testing/fake_wave_player.h"

namespace zarn::testing {

inline const std::string DataDir = ZARN_DATA_DIR;
inline const std::string RootKey = "Software\\Brenfold\\ZarnGame";
inline const std::string SystemKey = RootKey + "\\System";
inline const std::string OptionKey = RootKey + "\\Option";
inline const std::string FilesKey = RootKey + "\\Files";
inline const std::string NotWhiteKey = RootKey + "\\Hiscore\\NotWhite";
inline const std::string UseWhiteKey = RootKey + "\\Hiscore\\UseWhite";

inline constexpr char WaveProbe[] = "capability waveaudio can play wait";
inline constexpr char MusicProbe[] = "capability zarn_mid can play wait";

struct FrameRig {
    FrameRig() {
        TheSession.Os = {&Store, &Menus, &Boxes, &Dialogs, &Files, &System, &Timers, &Window, &Wave, &Music};
        TheSession.Paths.DataDirectory = DataDir;
        Music.Replies = {{WaveProbe, "true"}, {MusicProbe, "true"}};
        const FrameEventRoutes routes = RoutesInto(TheFrame);
        Window.OnMove = routes.Frame.OnMove;
        Window.OnSize = [this, onSize = routes.Frame.OnSize] { onSize(Window.Minimised); };
        Timers.Events = routes.Timers;
    }
    FrameRig(const FrameRig&) = delete;
    FrameRig& operator=(const FrameRig&) = delete;

    // A settings store of the current layout, as a run before this one left it.
    void StoreCurrentLayout() { Store.PutDword(SystemKey, "Version", 212); }

    // The create sequence, the size event of the first showing, then the sound probes
    // that follow the first frame.
    void Start() {
        TheFrame.Create();
        if (!TheFrame.Destroyed()) TheFrame.Size(SizeType::Restored);
        TheFrame.OpenSound();
    }

    // A command by the number a menu item or a key carries, as the desktop delivers it;
    // false for a number that is no command.
    bool Command(int32_t id) {
        const std::optional<zarn::Command> command = CommandOf(id);
        return command && TheFrame.HandleCommand(*command);
    }
    const FieldRecord& Record() const { return TheFrame.Field()->Record(); }

    void RunUntilWaiting() {
        for (int steps = 0; steps < 10000 && Record().ActiveTimer != 0; ++steps) Timers.AdvanceToNextExpiry();
    }
    // Enter (the start command), then the game runs until it waits for the player.
    void StartGameAndWait() {
        Command(1);
        RunUntilWaiting();
    }

    // Lifts the first column that can rise, by its letter key; false when none can.
    bool PressFirstLiftableColumn() {
        static const uint32_t Keys[] = {'A', 'S', 'D', 'F'};
        for (int32_t column = 0; column < ColumnCount; ++column) {
            if (Record().Board[column][0] != CellEmpty) continue;
            TheFrame.KeyDown(Keys[column], false);
            return true;
        }
        return false;
    }

    Rect ClientArea() { return Window.FrameClientRect(); }
    Rect FieldArea() const { return {0, 0, 6 * TheSession.Look.CellSize, (TheSession.Game.RowCount + 2) * TheSession.Look.CellSize}; }

    FakeRegistry Store;
    FakeMenus Menus;
    FakeMessageBoxes Boxes;
    FakeDialogs Dialogs;
    FakeFileDialogs Files;
    FakeSystem System;
    FakeTimers Timers;
    FakeFramePlatform Window;
    FakeWavePlayer Wave;
    FakeMusicDevice Music;
    Session TheSession;
    Frame TheFrame{TheSession};
};

}  // namespace zarn::testing
