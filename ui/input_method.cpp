#include "input_method.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QWidget>

namespace unmei {

namespace {

class InputMethodRefusal : public QObject {
public:
    explicit InputMethodRefusal(QWidget& field) : QObject(&field), field_(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_) {
            return false;
        }
        if (event->type() == QEvent::InputMethod) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::InputMethodQuery) {
            // Qt 6.4's read-only line and text edits still answer that they take input-method
            // text, so the field answers every query itself, with that one answer turned round.
            // Qt 6.8 and 6.11 answer no themselves; the override changes nothing there.
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            for (unsigned bit = 1; bit != 0; bit <<= 1) {
                const auto property = static_cast<Qt::InputMethodQuery>(bit);
                if (query->queries().testFlag(property)) {
                    query->setValue(property, property == Qt::ImEnabled
                                                  ? QVariant(false)
                                                  : field_.inputMethodQuery(property));
                }
            }
            query->accept();
            return true;
        }
        return false;
    }

private:
    QWidget& field_;
};

// Qt's ibus plugin keeps its own copy of a pre-edit that ibus-mozc hides (BackSpace over its last
// character, Esc) and commits that copy on the next click into the field or change of focus;
// resetting the input method drops it. With nothing in pre-edit a reset changes nothing else.
// Needed with ibus-mozc on Qt 6.4 (mozc 2.28) and on Qt 6.8 (mozc 2.29); ibus-anthy and
// fcitx5-mozc need no reset there.
class RemovedPreeditReset : public QObject {
public:
    explicit RemovedPreeditReset(QWidget& field) : QObject(&field), field_(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_ || event->type() != QEvent::InputMethod) {
            return false;
        }
        const auto* change = static_cast<const QInputMethodEvent*>(event);
        const bool removed =
            preeditShown_ && change->preeditString().isEmpty() && change->commitString().isEmpty();
        preeditShown_ = !change->preeditString().isEmpty();
        if (removed && QGuiApplication::focusObject() == &field_) {
            QGuiApplication::inputMethod()->reset();
        }
        return false;
    }

private:
    QWidget& field_;
    bool preeditShown_ = false;
};

// Before the focus leaves a widget, Qt calls QInputMethod::commit() and then sends the widget
// FocusAboutToChange, in one go (QWidget::setFocus and clearFocus, QApplication::setActiveWindow).
// From Qt 6.8 on, the ibus plugin's commit() follows the engine's focus-out mode, and
// ibus-anthy's default mode is to clear: the field then gets a pre-edit removed without a commit.
// Such a removal, followed by FocusAboutToChange before the event loop runs again, is turned back
// into a commit of the removed pre-edit. A removal the user made (BackSpace, Esc) comes from the
// event loop and is forgotten there. Qt 6.4 (commit() always commits), ibus-mozc and fcitx5-mozc
// commit on focus-out and never get here.
class PreeditKeptOnFocusOut : public QObject {
public:
    explicit PreeditKeptOnFocusOut(QWidget& field) : QObject(&field), field_(field) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_) {
            return false;
        }
        if (event->type() == QEvent::InputMethod) {
            const auto* change = static_cast<const QInputMethodEvent*>(event);
            if (!shown_.isEmpty() && change->preeditString().isEmpty() &&
                change->commitString().isEmpty()) {
                dropped_ = shown_;
                QMetaObject::invokeMethod(
                    this, [this] { dropped_.clear(); }, Qt::QueuedConnection);
            }
            shown_ = change->preeditString();
        } else if (event->type() == QEvent::FocusAboutToChange && !dropped_.isEmpty()) {
            QInputMethodEvent commit;
            commit.setCommitString(dropped_);
            dropped_.clear();
            QCoreApplication::sendEvent(&field_, &commit);
        }
        return false;
    }

private:
    QWidget& field_;
    QString shown_;
    QString dropped_;
};

}  // namespace

void RefuseInputMethod(QWidget& field) {
    field.setAttribute(Qt::WA_InputMethodEnabled, false);
    field.installEventFilter(new InputMethodRefusal(field));
}

void ForgetRemovedPreedit(QWidget& field) {
    field.installEventFilter(new RemovedPreeditReset(field));
}

void KeepPreeditOnFocusOut(QWidget& field) {
    field.installEventFilter(new PreeditKeptOnFocusOut(field));
}

}  // namespace unmei
