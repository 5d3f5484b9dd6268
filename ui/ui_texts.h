// SPDX-License-Identifier: MIT
// Every text the program shows its user: the window, its message boxes, the warnings about
// errors that no command handles, and the notice on standard error at start-up.
#pragma once

#include <QStringView>

namespace unmei::texts {

inline constexpr QStringView kWindowTitle = u"ピタゴラスの数命術／運命定理";

inline constexpr QStringView kLabel1 = u"生年月日(yyyy/mm/dd)";
inline constexpr QStringView kLabel2 = u"運命数";
inline constexpr QStringView kLabel3 = u"メッセージ";
inline constexpr QStringView kCommand1 = u"計算";
inline constexpr QStringView kCommand2 = u"クリップボードへ";

// Said by a screen reader after 「計算」, where the focus stays; %1 is the destiny number.
inline constexpr QStringView kResultAnnouncement =
    u"運命数は%1です。メッセージ欄に占いの結果を表示しました。";

inline constexpr QStringView kNoNumber = u"正しい値を入力して下さい！";

inline constexpr QStringView kCopiedTitle = u"お知らせ";
inline constexpr QStringView kCopied =
    u"クリップボードに転送しました！\r\nメモ帳などに貼り付けてくださいね！";

inline constexpr QStringView kComputeFirstTitle = u"計算しておくれ～";
inline constexpr QStringView kComputeFirst =
    u"生年月日を入れ、計算ボタンを押して、\r\nピタゴラスの数命術の結果を表示してください。";

// The warnings about an error that no command handles, each in two lines joined by CR LF: what
// happened, then that nothing on the window was changed and what the user can do.
inline constexpr QStringView kTextTooLong =
    u"生年月日の文字列が長すぎて計算できません（32,767文字まで）。\r\n"
    u"画面の内容は変えていません。文字列を短くして、もう一度計算してください。";
inline constexpr QStringView kDigitTotalTooLarge =
    u"生年月日の数字の合計が大きすぎて計算できません（32,767まで）。\r\n"
    u"画面の内容は変えていません。数字を減らして、もう一度計算してください。";
inline constexpr QStringView kNoReadingForNumber =
    u"運命数に当たる占いの文章が見つからず、計算を続けられませんでした。\r\n"
    u"画面の内容は変えていません。別の生年月日で計算してください。";
inline constexpr QStringView kClipboardFailed =
    u"クリップボードに転送できませんでした。\r\n"
    u"画面の内容は変えていません。もう一度「クリップボードへ」を押してください。";
inline constexpr QStringView kPasteOwnerSilent =
    u"クリップボードの内容を持っているプログラムが応答しないため、貼り付けられませんでした。\r\n"
    u"画面の内容は変えていません。貼り付けたい文字列をもう一度コピーしてから、貼り付けてください。";
inline constexpr QStringView kOutOfMemory =
    u"メモリが足りず、処理を続けられませんでした。\r\n"
    u"画面の内容は変えていません。ほかのプログラムを閉じてから、もう一度試してください。";
inline constexpr QStringView kUnexpectedError =
    u"思いがけないエラーが起きて、処理を続けられませんでした。\r\n"
    u"画面の内容は変えていません。もう一度試してください。";

// Said through qWarning() when Qt's own Japanese texts are missing; %1 is the folder searched. On
// Windows the translation comes with the program, so the remedy is to install it again.
#ifdef Q_OS_WIN
inline constexpr QStringView kQtJapaneseMissing =
    u"Qt の日本語訳 (qtbase_ja.qm) が %1 に見つからないため、"
    u"メニューやボタンの一部が英語で表示されます。"
    u"運命定理をもう一度インストールしてください。";
#else
inline constexpr QStringView kQtJapaneseMissing =
    u"Qt の日本語訳 (qtbase_ja.qm) が %1 に見つからないため、"
    u"メニューやボタンの一部が英語で表示されます。"
    u"qt6-translations-l10n を入れてください。";
#endif

// Said through qWarning() when no installed font draws Japanese; in English too, for a terminal
// that cannot show Japanese either. Every edition of Windows 10 and 11 has Japanese faces of its
// own (Yu Gothic, MS Gothic, MS UI Gothic), which its font folder protects, so on Windows this
// goes only to the debugger's output, and names the Windows remedy: adding Japanese as a
// language, which brings Japanese's supplemental fonts as well.
#ifdef Q_OS_WIN
inline constexpr QStringView kJapaneseFontMissing =
    u"日本語を表示できるフォントが見つからないため、文字が四角で表示されます。"
    u"Windows の「設定」の「時刻と言語」→「言語と地域」で日本語を追加してください。\n"
    u"No font that can show Japanese is installed, so the window's text shows as boxes. "
    u"Add Japanese under Settings > Time & language > Language & region.";
#else
inline constexpr QStringView kJapaneseFontMissing =
    u"日本語を表示できるフォントが見つからないため、文字が四角で表示されます。"
    u"fonts-noto-cjk を入れてください。\n"
    u"No font that can show Japanese is installed, so the window's text shows as boxes. "
    u"Install the package fonts-noto-cjk.";
#endif

// Said on standard error when a D-Bus did not answer at start-up and the program started without
// it; in English too, as the font notice.
inline constexpr QStringView kSessionBusSilent =
    u"D-Bus のセッションバスが応答しないため、D-Bus を使わずに起動しました。"
    u"D-Bus を使う入力メソッドとスクリーンリーダーは、このウィンドウでは使えません。"
    u"デスクトップにログインし直すと直ります。\n"
    u"The D-Bus session bus does not answer, so the program started without it: input methods "
    u"and screen readers that need D-Bus are unavailable in this window. Log in again to fix it.";
inline constexpr QStringView kAccessibilityBusSilent =
    u"アクセシビリティバス (AT-SPI) が応答しないため、それを使わずに起動しました。"
    u"スクリーンリーダーや拡大鏡は、このウィンドウを読めません。"
    u"デスクトップにログインし直すと直ります。\n"
    u"The accessibility bus (AT-SPI) does not answer, so the program started without it: screen "
    u"readers and magnifiers cannot read this window. Log in again to fix it.";

}  // namespace unmei::texts
