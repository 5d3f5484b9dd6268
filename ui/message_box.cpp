/*
 * Maps the style to a Qt icon and runs a stack-allocated QMessageBox in a nested event loop, so
 * timers and posted events are still delivered while the caller waits.
 */
#include "message_box.h"

#include <QMessageBox>

#include "application_title.h"

namespace unmei {

namespace {

QMessageBox::Icon IconOf(BoxStyle style) {
    switch (style) {
        case BoxStyle::Plain:
            return QMessageBox::NoIcon;
        case BoxStyle::Information:
            return QMessageBox::Information;
        case BoxStyle::Warning:
            return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void ShowMessageBox(QWidget* parent, const QString& text, BoxStyle style,
                    const std::optional<QString>& title) {
    QMessageBox box(IconOf(style), title.value_or(ApplicationTitle()), text, QMessageBox::Ok,
                    parent);
    // Qt's default format, AutoText, would show text that looks like HTML as rich text and fold
    // its line breaks.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace unmei
