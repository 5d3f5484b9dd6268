// SPDX-License-Identifier: MIT
#include "paste_guard.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <utility>

#include "x_selection.h"

namespace unmei {

namespace {

class PasteGuard : public QObject {
public:
    PasteGuard(QLineEdit& field, std::function<void()> refused)
        : QObject(&field), field_(field), refused_(std::move(refused)) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                    return fetch(QClipboard::Clipboard,
                                 [this](const QString& text) { field_.insert(text); });
                }
                return false;
            case QEvent::ContextMenu:
                return fetch(QClipboard::Clipboard,
                             [this, at = static_cast<QContextMenuEvent*>(event)->globalPos()](
                                 const QString& text) { showMenu(text, at); });
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
                    QGuiApplication::clipboard()->supportsSelection()) {
                    return fetch(QClipboard::Selection, [this](const QString& text) {
                        field_.deselect();
                        field_.insert(text);
                    });
                }
                return false;
            default:
                return false;
        }
    }

private:
    // True (the event taken) where the text of mode's selection comes from another program: it
    // is fetched, and then used, or the paste refused. A paste while one is fetched is dropped.
    bool fetch(QClipboard::Mode mode, std::function<void(const QString&)> use) {
        if (!SelectionHeldElsewhere(mode)) {
            return false;
        }
        if (fetching_) {
            return true;
        }
        fetching_ = true;
        // A character takes at most three bytes of UTF-8 per UTF-16 unit: enough for a text that
        // the field cuts to its length.
        const qsizetype maxBytes = (static_cast<qsizetype>(field_.maxLength()) + 1) * 3;
        FetchSelectionText(mode, maxBytes, *this,
                           [this, use = std::move(use)](const std::optional<QString>& text) {
                               fetching_ = false;
                               if (text) {
                                   use(*text);
                               } else {
                                   refused_();
                               }
                           });
        return true;
    }

    // Qt's own context menu at, whose Paste inserts the text already fetched.
    void showMenu(const QString& text, QPoint at) {
        QMenu* menu = field_.createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            paste->disconnect(&field_);
            paste->setEnabled(!text.isEmpty());
            connect(paste, &QAction::triggered, &field_,
                    [field = QPointer<QLineEdit>(&field_), text] { field->insert(text); });
        }
        menu->popup(at);
    }

    QLineEdit& field_;
    std::function<void()> refused_;
    bool fetching_ = false;
};

}  // namespace

void GuardPaste(QLineEdit& field, std::function<void()> refused) {
    field.installEventFilter(new PasteGuard(field, std::move(refused)));
}

}  // namespace unmei
