// The controller's life: creation with the start-up pattern loop, paint, the quit
// question, its commands, the timers and a game's end, dropped patterns, the game
// cleared after a level change.
#include "play/field_controller.h"

#include "dialogs/high_score_dialog.h"
#include "platform/message_boxes.h"
#include "platform/windows.h"
#include "play/pattern_file.h"
#include "play/pattern_path.h"
#include "res/texts.h"
#include "sound/music.h"
#include "store/high_scores.h"
#include "store/settings_ops.h"
#include "store/store_layout.h"
#include "view/field_drawing.h"

namespace zarn {

namespace {

// What the pattern is loaded, chosen and stored with: the session as the pattern's
// helpers see it.
struct PatternParts {
    const Services& Os;
    const StoreKeys& Keys;
    FilePaths& Paths;
    const OptionSet& Options;
    FieldLook& Look;
};

PatternParts PatternPartsOf(Session& session) {
    return {session.Os, session.Keys, session.Paths, session.Options, session.Look};
}

// Stored by the path that finds it again, which is not always the one typed or picked:
// the next start may be from another folder, or from an install that has moved.
void StorePatternPath(Registry& store, const StoreKeys& keys, FilePaths& paths) {
    paths.TileSheetPath = RememberedPatternPath(paths.TileSheetPath, paths.DataDirectory);
    WriteString(store, keys.FilesKey, BitmapFileValue, paths.TileSheetPath);
}

int32_t Tell(MessageBoxes& boxes, const OptionSet& options, std::string_view text, uint32_t style) {
    return boxes.Show(Owner::Field, text, options.BaseTitle, style);
}

// The start-up loop: ask once, then offer the dialog until a pattern loads or the user gives up.
bool ChooseStartupPattern(const PatternParts& session) {
    Tell(*session.Os.MessageBoxes, session.Options, texts::pattern::StartupChoose, MbOk);
    while (ChooseTileSheet(*session.Os.FileDialogs, session.Paths, texts::pattern::ChooseTitle)) {
        if (LoadTileSheet(session.Os, session.Paths, session.Options, session.Look)) {
            StorePatternPath(*session.Os.Registry, session.Keys, session.Paths);
            return true;
        }
    }
    return false;
}

// The stored pattern (or the command line's), else the player's choice.
bool HaveStartupPattern(const PatternParts& session) {
    if (!LoadTileSheet(session.Os, session.Paths, session.Options, session.Look)) return ChooseStartupPattern(session);
    if (!session.Paths.CommandTail.empty()) StorePatternPath(*session.Os.Registry, session.Keys, session.Paths);
    return true;
}

// Steps shared by the pattern command and a drop, once TileSheetPath names the file.
void LoadChangedPattern(const PatternParts& session) {
    if (LoadTileSheet(session.Os, session.Paths, session.Options, session.Look)) {
        session.Os.WindowServices->InvalidateField();
        StorePatternPath(*session.Os.Registry, session.Keys, session.Paths);
    } else {
        Tell(*session.Os.MessageBoxes, session.Options, texts::pattern::CannotChange, MbOk);
    }
}

void MusicSwitched(MusicDevice& device, const OptionSet& options, MusicState& music, const FieldRecord& record) {
    if (!GameInProgress(record)) return;
    if (HasFlag(options, MidiSound)) {
        StartMusic(device, options, music);
        PauseMusic(device, music, false);
    } else {
        StopMusic(device, music);
    }
}

}  // namespace

std::unique_ptr<FieldController> FieldController::Create(Session& session) {
    if (HaveStartupPattern(PatternPartsOf(session))) {
        // Not make_unique: the constructor is private, so that no controller is made without a pattern.
        return std::unique_ptr<FieldController>(new FieldController(session));
    }
    Tell(*session.Os.MessageBoxes, session.Options, texts::pattern::CannotLoadQuit, MbOk | MbIconExclamation);
    return nullptr;
}

FieldController::FieldController(Session& session) : TheSession(session), TheRecord(FreshRecord(session.Game)) {
    TheRecord.Flags |= ReadyFlag;
}

FieldController::~FieldController() {
    TheSession.Look.TileSheet.reset();
    Engine engine = TheEngine();
    ReleaseRecord(engine);
}

void FieldController::Paint(Canvas& canvas) {
    DrawWall(canvas, TheSession.Look, TheRecord);
    zarn::DrawBoard(canvas, TheSession.Look, TheRecord);
}

bool FieldController::QueryEnd() {
    if (!GameInProgress(TheRecord)) return true;
    Session& session = TheSession;
    return Tell(*session.Os.MessageBoxes, session.Options, texts::field::QuitWhilePlaying,
                MbOkCancel | MbIconExclamation) == IdOk;
}

bool FieldController::HandleCommand(Command command) {
    Engine engine = TheEngine();
    switch (command) {
        case Command::Start:
            StartGame(engine);
            return true;
        case Command::Midi:
            MusicSwitched(*TheSession.Os.MusicDevice, TheSession.Options, TheSession.Music, TheRecord);
            return true;
        case Command::Pattern:
            if (ChooseTileSheet(*TheSession.Os.FileDialogs, TheSession.Paths, texts::pattern::ChangeTitle)) {
                LoadChangedPattern(PatternPartsOf(TheSession));
            }
            return true;
        default:
            return false;
    }
}

// The platform names the timer by its number; one that names no game timer is none of ours.
void FieldController::Timer(uint32_t timerNumber) {
    const std::optional<GameTimer> timer = GameTimerNumbered(timerNumber);
    if (!timer) return;
    Engine engine = TheEngine();
    if (const std::optional<EndedGame> ended = DispatchTimer(engine, *timer)) EnterEndedGame(*ended);
}

// The dialog shows the star on the place the insertion found and the score kept here;
// the title keeps the final score while the dialog is open.
void FieldController::EnterEndedGame(const EndedGame& game) {
    const HighScoreParts table{TheSession.Options, TheSession.Keys, TheSession.Scores};
    InsertHighScore(*TheSession.Os.Registry, table, game.Level, game.Score);
    TheSession.Scores.LastScore = static_cast<uint32_t>(game.Score);
    ShowHighScoreDialog(TheSession.Os, table, TheSession.Game, Owner::Field);
    RestoreBaseTitle();
}

// Only the first file counts. Its name is taken whole: the loader refuses a name too
// long for the path buffer rather than open a cut one, which could name another file.
void FieldController::DropFiles(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    TheSession.Paths.TileSheetPath = paths.front();
    LoadChangedPattern(PatternPartsOf(TheSession));
}

void FieldController::Clear() {
    Engine engine = TheEngine();
    ClearRecord(engine);
}

}  // namespace zarn
