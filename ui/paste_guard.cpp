// SPDX-License-Identifier: MIT
#include "paste_guard.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <utility>

#include "x_selection.h"

namespace unmei {

namespace {

// Event filter that is a child of the field it watches, so the field's destruction deletes it.
// Returning true keeps an event from the field; false lets it through.
class PasteGuard : public QObject {
public:
    PasteGuard(QLineEdit& field, std::function<void()> refused)
        : QObject(&field), refused_(std::move(refused)) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                    return refuse(QClipboard::Clipboard);
                }
                return false;
            case QEvent::ContextMenu:
                return refuse(QClipboard::Clipboard);
            // A QLineEdit pastes the X selection on the middle button's release, not its press, so
            // the release is what must be held back.
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                    QGuiApplication::clipboard()->supportsSelection()) {
                    return refuse(QClipboard::Selection);
                }
                return false;
            default:
                return false;
        }
    }

private:
    // True (the event taken) when the owner of mode's selection does not answer.
    bool refuse(QClipboard::Mode mode) {
        if (SelectionOwnerAnswers(mode)) {
            return false;
        }
        // Runs inside the delivery of the event, so the callback must not delete the field: that
        // would destroy this filter and the running callback with it.
        refused_();
        return true;
    }

    std::function<void()> refused_;
};

}  // namespace

void RefuseSilentPaste(QLineEdit& field, std::function<void()> refused) {
    // A second call for the same field adds a second filter, and Qt asks the newest first.
    field.installEventFilter(new PasteGuard(field, std::move(refused)));
}

}  // namespace unmei
