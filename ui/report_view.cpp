/*
 * Shows a text read-only and keeps an exact copy to hand back, since the document normalises line
 * ends: "a\r\nb" would return as "a\nb". Once the document changes by another way, its own text is
 * returned.
 */
#include "report_view.h"

#include <QTextDocument>

namespace unmei {

ReportView::ReportView(QWidget* parent) : QPlainTextEdit(parent), exactText_(QString()) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { exactText_.reset(); });
}

void ReportView::setReport(const QString& text) {
    setPlainText(text);
    // Must follow setPlainText, whose contentsChanged signal empties exactText_; set before it,
    // the copy would be lost at once.
    exactText_ = text;
}

QString ReportView::report() const {
    return exactText_ ? *exactText_ : toPlainText();
}

}  // namespace unmei
