// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>
#include <optional>

namespace unmei {

namespace {

// The windows given to ExposeAsFrame that still exist.
QSet<const QObject*>& Frames() {
    static QSet<const QObject*> frames;
    return frames;
}

// Qt 6.4 and 6.8 make a QAccessibleWidget of role Client for any top-level QWidget that is not a
// dialog or main window; Qt's AT-SPI bridge maps Client to "filler", and Orca's "read title"
// command finds no frame above the focus.
QAccessibleInterface* FrameFactory(const QString& /*className*/, QObject* object) {
    if (!Frames().contains(object)) {
        return nullptr;
    }
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

// Qt 6.4 and 6.8: QWidget::setFocus sends the accessible Focus event only after the widget's own
// focusInEvent, in which QLineEdit selects its text (Tab, Shift+Tab, a shortcut) and so sends
// selection and caret events first. Orca 43 takes the caret event of a field it was not told has
// the focus as the new focus, announcing no name, and then passes over the focus event: Tab into
// an empty 「運命数」 said nothing, Tab back into the birth-date field read its text without its
// name. Sending a second Focus event before Qt's does not help: Orca drops the first of two alike.
// So the field's own handling of such a FocusIn waits until Qt's Focus event is out: the filter
// holds the event back and hands it to the field from the event loop, or as soon as the field
// gets any other event (a key typed at once after Tab still meets the selected text); a focus
// that has left by then is not handed on.
class FocusFirst : public QObject {
public:
    explicit FocusFirst(QWidget& field) : QObject(&field), field_(field) {
        handOnLater_.setSingleShot(true);
        handOnLater_.setInterval(0);
        connect(&handOnLater_, &QTimer::timeout, this, &FocusFirst::handOn);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (handing_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::FocusIn: {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
                    reason != Qt::ShortcutFocusReason) {
                    return false;
                }
                held_ = reason;
                handOnLater_.start();
                return true;
            }
            case QEvent::FocusOut:
                held_.reset();
                return false;
            default:
                handOn();
                return false;
        }
    }

private:
    void handOn() {
        if (!held_) {
            return;
        }
        QFocusEvent focusIn(QEvent::FocusIn, *held_);
        held_.reset();
        handing_ = true;
        QCoreApplication::sendEvent(&field_, &focusIn);
        handing_ = false;
    }

    QWidget& field_;
    QTimer handOnLater_;
    std::optional<Qt::FocusReason> held_;
    bool handing_ = false;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// Qt before 6.8 has no accessible announcement, and its AT-SPI bridge passes on neither Alert nor
// attribute events; Orca 43 presents no live region outside web content and ignores changes of a
// control that does not hold the focus. What it does present wherever the focus is, and lists
// again with Orca+Shift+N, is a notification that appears: this notice of the window, an
// accessible object without a widget (the window shows nothing new), whose name is the message.
class Notice : public QAccessibleInterface {
public:
    explicit Notice(QWidget& window) : window_(&window) {}

    void setMessage(const QString& message) { message_ = message; }

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(window_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? message_ : QString();
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> window_;
    QString message_;
};

// The window's notice, made with its first announcement and removed with the window.
Notice& NoticeOf(QWidget& window) {
    static QHash<const QObject*, QAccessible::Id> notices;
    if (const auto found = notices.constFind(&window); found != notices.constEnd()) {
        return *static_cast<Notice*>(QAccessible::accessibleInterface(*found));
    }
    auto* notice = new Notice(window);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(notice);
    notices.insert(&window, id);
    QObject::connect(&window, &QObject::destroyed, &window, [id](QObject* gone) {
        notices.remove(gone);
        QAccessible::deleteAccessibleInterface(id);
    });
    return *notice;
}
#endif

}  // namespace

void ExposeAsFrame(QWidget& window) {
    static const bool installed = [] {
        QAccessible::installFactory(&FrameFactory);
        return true;
    }();
    Q_UNUSED(installed);
    Frames().insert(&window);
    QObject::connect(&window, &QObject::destroyed, &window,
                     [](QObject* gone) { Frames().remove(gone); });
}

void AnnounceFocusFirst(QWidget& field) {
    field.installEventFilter(new FocusFirst(field));
}

void Announce(QWidget& source, const QString& message) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 sends an AT-SPI announcement, which Orca 45 and later say as it comes (polite).
    QAccessibleAnnouncementEvent announcement(&source, message);
    QAccessible::updateAccessibility(&announcement);
#else
    Notice& notice = NoticeOf(*source.window());
    notice.setMessage(message);
    QAccessibleEvent shown(&notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

}  // namespace unmei
