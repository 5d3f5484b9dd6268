// SPDX-License-Identifier: MIT
#include "input_method.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QObject>
#include <QString>
#include <QTimer>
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
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QEvent::InputMethodQuery) {
            // Qt 6.4's read-only line and text edits still answer that they take input-method
            // text, so the field answers every query itself, with that one answer turned round.
            // Qt 6.8 and 6.11 answer no themselves.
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
#endif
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

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
// Qt asks the input method to commit the pre-edit before the focus leaves a widget, calling
// QInputMethod::commit() and then sending the widget FocusAboutToChange in one go (QWidget's
// setFocus and clearFocus, QApplication::setActiveWindow), and while a click in a line edit
// moves its cursor or lands on the pre-edit. From Qt 6.8 on, the ibus plugin's commit() follows
// the engine's focus-out mode, and ibus-anthy's default mode is to clear: the field then gets its
// pre-edit removed without a commit. During a click such a removal is made a commit of what the
// field showed; otherwise the removed pre-edit is committed when FocusAboutToChange follows
// before the event loop runs again. A removal the user made (BackSpace, Esc) comes from the
// event loop and is forgotten there. Qt 6.4's commit() always commits, and ibus-mozc and
// fcitx5-mozc commit on Qt 6.4 and 6.8 alike: nothing is dropped there. The versions between 6.4
// and 6.8 were not tried; the keeper is built for every one after 6.4.
class ShownPreeditKeeper : public QObject {
public:
    explicit ShownPreeditKeeper(QWidget& field) : QObject(&field), field_(field) {
        // Fires once the event loop runs again.
        nextLoop_.setSingleShot(true);
        nextLoop_.setInterval(0);
        connect(&nextLoop_, &QTimer::timeout, this, [this] {
            clicked_ = false;
            dropped_.clear();
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &field_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                if (!shown_.isEmpty()) {
                    clicked_ = true;
                    nextLoop_.start();
                }
                break;
            case QEvent::InputMethod: {
                auto* change = static_cast<QInputMethodEvent*>(event);
                if (!shown_.isEmpty() && change->preeditString().isEmpty() &&
                    change->commitString().isEmpty()) {
                    if (clicked_) {
                        change->setCommitString(shown_);
                    } else {
                        dropped_ = shown_;
                        nextLoop_.start();
                    }
                }
                shown_ = change->preeditString();
                break;
            }
            case QEvent::FocusAboutToChange:
                if (!dropped_.isEmpty()) {
                    QInputMethodEvent commit;
                    commit.setCommitString(dropped_);
                    dropped_.clear();
                    QCoreApplication::sendEvent(&field_, &commit);
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    QWidget& field_;
    QString shown_;
    QString dropped_;
    bool clicked_ = false;
    QTimer nextLoop_;
};
#endif

}  // namespace

void RefuseInputMethod(QWidget& field) {
    field.setAttribute(Qt::WA_InputMethodEnabled, false);
    field.installEventFilter(new InputMethodRefusal(field));
}

void ForgetRemovedPreedit(QWidget& field) {
    field.installEventFilter(new RemovedPreeditReset(field));
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
void KeepShownPreedit(QWidget& field) {
    field.installEventFilter(new ShownPreeditKeeper(field));
}
#endif

}  // namespace unmei
