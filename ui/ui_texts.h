// The fixed Japanese texts that the window and its message boxes show.
#pragma once

#include <QStringView>

namespace unmei::texts {

inline constexpr QStringView kWindowTitle = u"ピタゴラスの数命術／運命定理";

inline constexpr QStringView kLabel1 = u"生年月日(yyyy/mm/dd)";
inline constexpr QStringView kLabel2 = u"運命数";
inline constexpr QStringView kLabel3 = u"メッセージ";
inline constexpr QStringView kCommand1 = u"計算";
inline constexpr QStringView kCommand2 = u"クリップボードへ";

inline constexpr QStringView kNoNumber = u"正しい値を入力して下さい！";

inline constexpr QStringView kCopiedTitle = u"お知らせ";
inline constexpr QStringView kCopied =
    u"クリップボードに転送しました！\r\nメモ帳などに貼り付けてくださいね！";

inline constexpr QStringView kComputeFirstTitle = u"計算しておくれ～";
inline constexpr QStringView kComputeFirst =
    u"生年月日を入れ、計算ボタンを押して、\r\nピタゴラスの数命術の結果を表示してください。";

}  // namespace unmei::texts
