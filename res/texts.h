#pragma once
// Every text the game shows in a window: message boxes, dialog and file-dialog titles,
// the file dialog's filter, the window's captions, the caption bar's buttons and the
// words the dialogs put beside their figures. One
// namespace per place the player meets them, so that a call reads as what it shows
// (texts::pattern::CannotChange) and a translation or a review reads them in one file.
// The menus and the dialogs' own controls are in their templates beside this file; the
// terminal's lines in terminal_texts.h.
#include <string_view>

#include "session/session.h"

namespace zarn::texts {

// The frame's caption between games; "!" tells that white blocks are on.
namespace caption {
inline constexpr std::string_view Plain = "ZarnGame";
inline constexpr std::string_view WithWhite = "ZarnGame!";
// Between a level's name and the score while a game runs: "中級 - 12".
inline constexpr std::string_view ScoreSeparator = " - ";
// The caption bar's buttons where the desktop draws no title bar.
inline constexpr std::string_view Minimise = "最小化";
inline constexpr std::string_view Close = "閉じる";
}  // namespace caption

// The pattern: choosing one, and why one did not load.
namespace pattern {
inline constexpr std::string_view StartupChoose = "起動時に読み込む模様を選択してください。";
inline constexpr std::string_view ChooseTitle = "模様の選択";
inline constexpr std::string_view ChangeTitle = "模様の変更";
inline constexpr std::string_view FilterName = "ﾋﾞｯﾄﾏｯﾌﾟ (*.BMP)";
inline constexpr std::string_view CannotChange = "模様を変更できません。";
inline constexpr std::string_view CannotLoadQuit = "模様を読み込めません。終了します。";
inline constexpr std::string_view CannotOpen = "ファイルがオープンできません。";
inline constexpr std::string_view CannotRead = "ファイルを読み込みできません。";
inline constexpr std::string_view NoMemory = "メモリが足りません。";
inline constexpr std::string_view WrongFormat = "ファイルの形式が違います。";
}  // namespace pattern

// The field's questions during a game.
namespace field {
inline constexpr std::string_view QuitWhilePlaying = "プレイ中ですが、終了してもよろしいですか？";
inline constexpr std::string_view NoTimer = "タイマーを使用できません";
}  // namespace field

// The frame's start.
namespace frame {
inline constexpr std::string_view SettingsRenewed = "バージョンが違います。システム情報を初期化します。";
}  // namespace frame

// The high-score dialog.
namespace high_score {
inline constexpr std::string_view TitleWithWhite = "ハイスコア - 白あり";
inline constexpr std::string_view TitleWithoutWhite = "ハイスコア - 白なし";
inline constexpr std::string_view ResetQuestion = "リセットしますか？";
// Before the score just made, in its place in the table.
inline constexpr std::string_view Star = "☆ ";
}  // namespace high_score

// The version dialog's figures of memory, after the number: "16,384 KB", "75 %".
namespace version_dialog {
inline constexpr std::string_view Kilobytes = " KB";
inline constexpr std::string_view Percent = " %";
}  // namespace version_dialog

}  // namespace zarn::texts

namespace zarn {

// The frame's caption for the options as they are.
inline std::string_view BaseTitleFor(const OptionSet& options) {
    return HasFlag(options, WhiteBlock) ? texts::caption::WithWhite : texts::caption::Plain;
}

}  // namespace zarn
