// SPDX-License-Identifier: MIT
#include "x_selection.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <utility>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <QAbstractNativeEventFilter>
#include <QByteArray>

#include "x_server.h"
#endif

namespace unmei {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

namespace {

xcb_atom_t SelectionAtom(xcb_connection_t* x, QClipboard::Mode mode) {
    return mode == QClipboard::Selection ? xcb_atom_t{XCB_ATOM_PRIMARY} : x11::Atom(x, "CLIPBOARD");
}

// One request to a selection's owner, on Qt's connection: a window of its own receives the
// answer, which Qt's event loop hands over to this filter, and a large text comes in pieces
// (INCR). It is a child of context. done runs once, from the event loop: when the whole answer or
// maxBytes has come, or at kSelectionAnswerBound. A transfer in pieces cut at maxBytes is then
// taken to its end and thrown away, as long as the owner sends a piece within
// kSelectionAnswerBound of the last, so that the owner is free again; then the request deletes
// itself.
class SelectionRequest final : public QObject, public QAbstractNativeEventFilter {
public:
    // The bytes of the answer; std::nullopt where none came in time.
    using Done = std::function<void(std::optional<QByteArray>)>;

    SelectionRequest(QObject& context, xcb_connection_t* x, xcb_atom_t selection,
                     const char* target, qsizetype maxBytes, Done done)
        : QObject(&context), x_(x), maxBytes_(maxBytes), done_(std::move(done)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(x_, 0, window_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_convert_selection(x_, window_, selection, x11::Atom(x_, target), property_,
                              XCB_CURRENT_TIME);
        xcb_flush(x_);
        QCoreApplication::instance()->installNativeEventFilter(this);
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            finish(std::nullopt);
            end();
        });
        deadline_.start(kSelectionAnswerBound);
        handOver_.setSingleShot(true);
        connect(&handOver_, &QTimer::timeout, this, [this] {
            done_(std::move(answer_));
            handedOver_ = true;
            if (ended_) {
                deleteLater();
            }
        });
    }
    SelectionRequest(const SelectionRequest&) = delete;
    SelectionRequest& operator=(const SelectionRequest&) = delete;
    SelectionRequest(SelectionRequest&&) = delete;
    SelectionRequest& operator=(SelectionRequest&&) = delete;

    ~SelectionRequest() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_destroy_window(x_, window_);
        xcb_flush(x_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
            case XCB_SELECTION_NOTIFY: {
                const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
                if (notify->requestor != window_) {
                    return false;
                }
                const x11::Property answer =
                    notify->property == XCB_ATOM_NONE ? x11::Property() : read(maxBytes_);
                // Read (and so deleted), the property asks the owner for the first piece.
                pieces_ = answer.type == incremental_;
                if (!pieces_) {
                    finish(QByteArray::fromStdString(answer.value));
                    end();
                }
                return true;
            }
            case XCB_PROPERTY_NOTIFY: {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (change->window != window_) {
                    return false;
                }
                if (pieces_ && change->atom == property_ &&
                    change->state == XCB_PROPERTY_NEW_VALUE) {
                    takePiece();
                }
                return true;
            }
            default:
                return false;
        }
    }

private:
    // The largest piece of a transfer that the X server carries (16 MiB with BIG-REQUESTS).
    static constexpr qsizetype kLargestPiece = qsizetype{1} << 24;

    x11::Property read(qsizetype maxBytes) {
        return x11::ReadProperty(x_, window_, property_, true,
                                 static_cast<std::uint32_t>(maxBytes));
    }

    void takePiece() {
        // Read whole, so that it is deleted, which asks the owner for the next.
        const std::string piece = read(kLargestPiece).value;
        if (!finished_) {
            data_.append(piece.data(),
                         std::min(static_cast<qsizetype>(piece.size()), maxBytes_ - data_.size()));
            if (piece.empty() || data_.size() >= maxBytes_) {
                finish(std::move(data_));
            }
        }
        if (piece.empty()) {
            end();
        } else {
            deadline_.start(kSelectionAnswerBound);
        }
    }

    // Hands answer over from the event loop, where nothing has been handed over yet.
    void finish(std::optional<QByteArray> answer) {
        if (finished_) {
            return;
        }
        finished_ = true;
        answer_ = std::move(answer);
        handOver_.start(0);
    }

    // Deletes the request once the owner has nothing more to send and the answer is handed over.
    void end() {
        ended_ = true;
        deadline_.stop();
        if (handedOver_) {
            deleteLater();
        }
    }

    xcb_connection_t* x_;
    xcb_window_t window_ = xcb_generate_id(x_);
    xcb_atom_t property_ = x11::Atom(x_, "_UNMEI_SELECTION");
    xcb_atom_t incremental_ = x11::Atom(x_, "INCR");
    qsizetype maxBytes_;
    Done done_;
    bool pieces_ = false;
    bool finished_ = false;
    bool handedOver_ = false;
    bool ended_ = false;
    QByteArray data_;
    std::optional<QByteArray> answer_;
    QTimer deadline_;
    QTimer handOver_;
};

}  // namespace

bool SelectionHeldElsewhere(QClipboard::Mode mode) {
    xcb_connection_t* x = x11::QtConnection();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const bool own =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    return x != nullptr && !own && x11::SelectionOwner(x, SelectionAtom(x, mode)) != XCB_NONE;
}

void FetchSelectionText(QClipboard::Mode mode, qsizetype maxBytes, QObject& context,
                        std::function<void(std::optional<QString>)> done) {
    xcb_connection_t* x = x11::QtConnection();
    if (x == nullptr) {
        done(QString());
        return;
    }
    new SelectionRequest(
        context, x, SelectionAtom(x, mode), "UTF8_STRING", maxBytes,
        [done = std::move(done)](const std::optional<QByteArray>& answer) {
            done(answer ? std::optional(QString::fromUtf8(*answer)) : std::nullopt);
        });
}

void HandOverClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    xcb_connection_t* x = x11::QtConnection();
    if (x == nullptr || (!clipboard->ownsClipboard() && !clipboard->ownsSelection())) {
        return;
    }
    const xcb_atom_t manager = x11::Atom(x, "CLIPBOARD_MANAGER");
    if (clipboard->ownsClipboard() && manager != XCB_ATOM_NONE &&
        x11::SelectionOwner(x, manager) != XCB_NONE) {
        // The manager fetches the clipboard from the program, which answers it from this loop,
        // takes the clipboard over and then says it is done.
        QEventLoop loop;
        bool answered = false;
        new SelectionRequest(loop, x, manager, "SAVE_TARGETS", 0,
                             [&answered](const std::optional<QByteArray>& answer) {
                                 answered = answer.has_value();
                             });
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            // Qt has taken note that the manager holds the clipboard now.
            if (answered && !clipboard->ownsClipboard()) {
                loop.quit();
            }
        });
        check.start(10);
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
        giveUp.start(kSelectionAnswerBound);
        loop.exec();
    }
    // Qt's own hand-over at its end would wait 5 s for a manager that did not answer, and ask one
    // that did a second time.
    if (clipboard->ownsClipboard()) {
        clipboard->clear(QClipboard::Clipboard);
    }
    if (clipboard->ownsSelection()) {
        clipboard->clear(QClipboard::Selection);
    }
}

#else

bool SelectionHeldElsewhere(QClipboard::Mode /*mode*/) {
    return false;
}

void FetchSelectionText(QClipboard::Mode /*mode*/, qsizetype /*maxBytes*/, QObject& /*context*/,
                        std::function<void(std::optional<QString>)> done) {
    done(QString());
}

void HandOverClipboard() {}

#endif

}  // namespace unmei
