// SPDX-License-Identifier: MIT
#include "paste_guard.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QObject>
#include <optional>
#include <utility>

#include "line_edit_menu.h"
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
                return openMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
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
        return fetchThen(mode, [this, use = std::move(use)](const std::optional<QString>& text) {
            if (text) {
                use(*text);
            } else {
                refused_();
            }
        });
    }

    // True (the event taken) where another program holds the clipboard, whose text Qt's own menu
    // would wait for: the menu at at, once the text has come or its time is over, its Paste
    // inserting that text, or disabled and the paste refused once the menu closes.
    bool openMenu(QPoint at) {
        if (field_.isReadOnly()) {
            return false;
        }
        return fetchThen(QClipboard::Clipboard, [this, at](const std::optional<QString>& text) {
            QMenu* menu = MakeLineEditMenu(field_, text.value_or(QString()));
            menu->setAttribute(Qt::WA_DeleteOnClose);
            if (!text) {
                // Told from the event loop after the menu has gone; only once, as the menu is
                // shown once.
                connect(menu, &QMenu::aboutToHide, this, &PasteGuard::tellRefused,
                        Qt::QueuedConnection);
            }
            menu->popup(at);
        });
    }

    void tellRefused() { refused_(); }

    // Fetches the text of mode's selection where another program holds it and hands it to done,
    // or std::nullopt where it did not come in time; true then (the event taken). A request
    // while one is under way is dropped.
    bool fetchThen(QClipboard::Mode mode, std::function<void(const std::optional<QString>&)> done) {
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
                           [this, done = std::move(done)](const std::optional<QString>& text) {
                               fetching_ = false;
                               done(text);
                           });
        return true;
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
