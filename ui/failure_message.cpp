/*
 * Turns a captured exception into a message for the user by rethrowing it, so that the first
 * handler matching its type picks the wording.
 */
#include "failure_message.h"

#include <QStringView>
#include <new>

#include "clipboard_text.h"
#include "fortune.h"

namespace unmei {

namespace {

QString TwoLines(QStringView what, QStringView next) {
    return what.toString() + QStringLiteral("\r\n") + next.toString();
}

}  // namespace

QString FailureMessage(const std::exception_ptr& failure) {
    try {
        // failure must not be null: rethrowing a null exception_ptr is undefined behavior.
        std::rethrow_exception(failure);
    } catch (const fortune::OverflowError& error) {
        // One exception type covers two limits; its cause separates a text that is too long from a
        // digit total that is too large.
        if (error.cause() == fortune::OverflowError::Cause::TextTooLong) {
            return TwoLines(
                u"生年月日の文字列が長すぎて計算できません（32,767文字まで）。",
                u"画面の内容は変えていません。文字列を短くして、もう一度計算してください。");
        }
        return TwoLines(u"生年月日の数字の合計が大きすぎて計算できません（32,767まで）。",
                        u"画面の内容は変えていません。数字を減らして、もう一度計算してください。");
    } catch (const fortune::SubscriptOutOfRangeError&) {
        return TwoLines(u"運命数に当たる占いの文章が見つからず、計算を続けられませんでした。",
                        u"画面の内容は変えていません。別の生年月日で計算してください。");
    } catch (const ClipboardError&) {
        return TwoLines(
            u"クリップボードに転送できませんでした。",
            u"画面の内容は変えていません。もう一度「クリップボードへ」を押してください。");
    } catch (const std::bad_alloc&) {
        return TwoLines(
            u"メモリが足りず、処理を続けられませんでした。",
            u"画面の内容は変えていません。ほかのプログラムを閉じてから、もう一度試してください。");
    } catch (...) {
        // Must stay the last handler; it also takes exceptions not derived from std::exception.
        return TwoLines(u"思いがけないエラーが起きて、処理を続けられませんでした。",
                        u"画面の内容は変えていません。もう一度試してください。");
    }
}

}  // namespace unmei
