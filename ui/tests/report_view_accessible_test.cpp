// SPDX-License-Identifier: MIT
// What assistive technology learns of the report field: each character's box lies where the view
// draws it, at the top of the report, scrolled into its middle and at its end; the character at a
// point is the one drawn there; a line is one visual line of the view; a part of the report can be
// scrolled into view; and the field stays a read-only multi-line text.
#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextLine>
#include <cstddef>
#include <vector>

#include "application_setup.h"
#include "form_probe.h"

using unmei::testing::FormProbe;

namespace {

// One visual line of the view as its text layout holds it: its first offset and its length.
struct VisualLine {
    int start;
    int length;
};

// Every visual line of the view, each paragraph laid out first if the view has not drawn it yet.
std::vector<VisualLine> VisualLines(const unmei::ReportView& view) {
    std::vector<VisualLine> lines;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        view.document()->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        for (int index = 0; index < layout->lineCount(); ++index) {
            const QTextLine line = layout->lineAt(index);
            lines.push_back({block.position() + line.textStart(), line.textLength()});
        }
    }
    return lines;
}

QAccessibleTextInterface* TextOf(QWidget* field) {
    return QAccessible::queryAccessibleInterface(field)->textInterface();
}

// The report of 1975/03/21 in the window's report field, scrolled as scroll says: "top",
// "middle" or "end" (Ctrl+End, as after Say All).
void ShowReport(FormProbe& probe, const QString& scroll) {
    probe.text1->setText(QStringLiteral("1975/03/21"));
    probe.command1->click();
    QScrollBar* bar = probe.text3->verticalScrollBar();
    if (scroll == QLatin1String("middle")) {
        bar->setValue(bar->maximum() / 2);
    } else if (scroll == QLatin1String("end")) {
        probe.text3->setFocus();
        QTest::keyClick(probe.text3, Qt::Key_End, Qt::ControlModifier);
        probe.text1->setFocus();
    }
}

// A box in the coordinates of the view's viewport.
QRect InViewport(const unmei::ReportView& view, const QRect& box) {
    return box.translated(-view.viewport()->mapToGlobal(QPoint(0, 0)));
}

void AddScrolls() {
    QTest::addColumn<QString>("scroll");
    for (const char* scroll : {"top", "middle", "end"}) {
        QTest::newRow(scroll) << QString::fromLatin1(scroll);
    }
}

}  // namespace

class ReportViewAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        unmei::PrepareApplication(*qApp);
        QAccessible::setActive(true);
    }

    // The characters of a visual line share its row and follow one another along it, and the
    // rows follow one another down the report, in both without a gap or an overlap, each
    // paragraph's first line included; the first character of each visual line lies where the view
    // draws its caret.
    void everyLineLiesOnItsOwnRow_data() { AddScrolls(); }
    void everyLineLiesOnItsOwnRow() {
        QFETCH(QString, scroll);
        FormProbe probe;
        ShowReport(probe, scroll);
        QAccessibleTextInterface* text = TextOf(probe.text3);
        const std::vector<VisualLine> lines = VisualLines(*probe.text3);
        QVERIFY(lines.size() > 30);
        const QRect viewport = probe.text3->viewport()->rect();
        int previousBottom = 0;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const VisualLine& line = lines[index];
            if (line.start == text->characterCount()) {
                break;  // the empty line after the report's last line break holds no character
            }
            const QRect first = InViewport(*probe.text3, text->characterRect(line.start));
            const QString where = QStringLiteral("line %1 (offset %2)").arg(index).arg(line.start);
            QVERIFY2(first.height() > 0, qPrintable(where));
            if (index > 0) {
                QVERIFY2(first.top() == previousBottom + 1, qPrintable(where));
            }
            previousBottom = first.bottom();
            QRect previous;
            for (int offset = line.start; offset < line.start + line.length; ++offset) {
                const QRect box = InViewport(*probe.text3, text->characterRect(offset));
                const QString at = where + QStringLiteral(", offset %1").arg(offset);
                QVERIFY2(box.top() == first.top() && box.height() == first.height(),
                         qPrintable(at));
                if (offset > line.start) {
                    QVERIFY2(box.left() == previous.right() + 1, qPrintable(at));
                }
                previous = box;
            }
            if (viewport.contains(first.center())) {
                QTextCursor caret(probe.text3->document());
                caret.setPosition(line.start);
                const QRect drawn = probe.text3->cursorRect(caret);
                QVERIFY2(first.top() == drawn.top() && first.left() == drawn.left(),
                         qPrintable(where));
            }
        }
    }

    // Where the view puts ink, a box of a character of that row lies, and every box of a
    // character that shows ink, wholly in view, holds some of it.
    void theBoxesCoverTheInkOfTheView_data() { AddScrolls(); }
    void theBoxesCoverTheInkOfTheView() {
        QFETCH(QString, scroll);
        FormProbe probe;
        ShowReport(probe, scroll);
        QAccessibleTextInterface* text = TextOf(probe.text3);
        const QImage image = probe.text3->viewport()->grab().toImage();
        const QRgb paper = probe.text3->palette().color(QPalette::Base).rgb();
        const auto inked = [&](const QRect& area) {
            const QRect inside = area.intersected(image.rect());
            for (int y = inside.top(); y <= inside.bottom(); ++y) {
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    if (image.pixel(x, y) != paper) {
                        return true;
                    }
                }
            }
            return false;
        };
        std::vector<bool> rowCovered(static_cast<std::size_t>(image.height()), false);
        const QString whole = text->text(0, text->characterCount());
        int checked = 0;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            const QRect box = InViewport(*probe.text3, text->characterRect(offset));
            for (int y = std::max(box.top(), 0); y <= std::min(box.bottom(), image.height() - 1);
                 ++y) {
                rowCovered[static_cast<std::size_t>(y)] = true;
            }
            const QChar character = whole.at(offset);
            if (image.rect().contains(box) && !character.isSpace()) {
                QVERIFY2(inked(box),
                         qPrintable(QStringLiteral("no ink in the box of offset %1 (%2)")
                                        .arg(offset)
                                        .arg(character)));
                ++checked;
            }
        }
        QVERIFY(checked > 20);
        for (int y = 0; y < image.height(); ++y) {
            if (!rowCovered[static_cast<std::size_t>(y)]) {
                QVERIFY2(!inked(QRect(0, y, image.width(), 1)),
                         qPrintable(QStringLiteral("ink on row %1 without a box").arg(y)));
            }
        }
    }

    // At the centre of each box in view the character is its own; beside a line's end, under
    // the text and outside the view there is none.
    void theCharacterAtAPointIsTheOneDrawnThere_data() { AddScrolls(); }
    void theCharacterAtAPointIsTheOneDrawnThere() {
        QFETCH(QString, scroll);
        FormProbe probe;
        ShowReport(probe, scroll);
        QAccessibleTextInterface* text = TextOf(probe.text3);
        const QRect viewport(probe.text3->viewport()->mapToGlobal(QPoint(0, 0)),
                             probe.text3->viewport()->size());
        int found = 0;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            const QRect box = text->characterRect(offset);
            if (viewport.contains(box)) {
                QCOMPARE(text->offsetAtPoint(box.center()), offset);
                ++found;
            } else if (!viewport.intersects(box)) {
                QCOMPARE(text->offsetAtPoint(box.center()), -1);
            }
        }
        QVERIFY(found > 50);
        for (const VisualLine& line : VisualLines(*probe.text3)) {
            if (line.length == 0) {
                continue;
            }
            const QRect end = text->characterRect(line.start + line.length - 1);
            const QPoint beside(viewport.right() - 4, end.center().y());
            if (viewport.contains(end) && end.right() < beside.x() - 20) {
                QCOMPARE(text->offsetAtPoint(beside), -1);
            }
        }
        QCOMPARE(text->offsetAtPoint(viewport.topLeft() - QPoint(1, 1)), -1);
    }

    // A line is the visual line that holds the offset, wrapped lines included, up to the next
    // line's start: a paragraph's last line with its line break.
    void aLineIsAVisualLineOfTheView() {
        FormProbe probe;
        ShowReport(probe, QStringLiteral("top"));
        QAccessibleTextInterface* text = TextOf(probe.text3);
        const std::vector<VisualLine> lines = VisualLines(*probe.text3);
        int wrapped = 0;
        for (std::size_t index = 0; index < lines.size(); ++index) {
            const int start = lines[index].start;
            const int end =
                index + 1 < lines.size() ? lines[index + 1].start : text->characterCount();
            wrapped += start + lines[index].length == end ? 1 : 0;
            for (int offset = start; offset < std::max(end, start + 1); ++offset) {
                int lineStart = -1;
                int lineEnd = -1;
                const QString line =
                    text->textAtOffset(offset, QAccessible::LineBoundary, &lineStart, &lineEnd);
                QVERIFY2(std::pair(lineStart, lineEnd) == std::pair(start, end),
                         qPrintable(QStringLiteral("offset %1: %2-%3, not %4-%5")
                                        .arg(offset)
                                        .arg(lineStart)
                                        .arg(lineEnd)
                                        .arg(start)
                                        .arg(end)));
                QCOMPARE(line, text->text(start, end));
            }
            if (index > 0) {
                int before = -1;
                int beforeEnd = -1;
                text->textBeforeOffset(start, QAccessible::LineBoundary, &before, &beforeEnd);
                QCOMPARE(std::pair(before, beforeEnd), std::pair(lines[index - 1].start, start));
            }
        }
        QVERIFY(wrapped > 10);
    }

    // Asked to show a part of the report, the view scrolls as little as it takes: a part below
    // the view comes in at its bottom, a part above it at its top, a part in view stays where it
    // is; the caret does not move.
    void aPartOfTheReportIsScrolledIntoView() {
        FormProbe probe;
        ShowReport(probe, QStringLiteral("top"));
        QAccessibleTextInterface* text = TextOf(probe.text3);
        const QRect viewport(probe.text3->viewport()->mapToGlobal(QPoint(0, 0)),
                             probe.text3->viewport()->size());
        const auto inView = [&](int offset) {
            return viewport.contains(text->characterRect(offset));
        };
        const std::vector<VisualLine> lines = VisualLines(*probe.text3);
        const std::size_t middle = lines.size() / 2;
        const VisualLine part = lines[middle];
        QVERIFY(!inView(part.start));

        text->scrollToSubstring(part.start, part.start + part.length);
        QVERIFY(inView(part.start));
        QVERIFY(!inView(lines[middle + 1].start));
        const int scrolled = probe.text3->verticalScrollBar()->value();
        text->scrollToSubstring(part.start, part.start + part.length);
        QCOMPARE(probe.text3->verticalScrollBar()->value(), scrolled);

        QScrollBar* bar = probe.text3->verticalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(!inView(part.start));
        text->scrollToSubstring(part.start, part.start + part.length);
        QVERIFY(inView(part.start));
        QVERIFY(!inView(lines[middle - 1].start));

        const int count = text->characterCount();
        text->scrollToSubstring(count, count + 5);
        QVERIFY(inView(part.start));
        QCOMPARE(text->cursorPosition(), 0);
    }

    // The field stays a read-only text of many lines that assistive technology cannot edit; the
    // caret, the selection and the font are the field's.
    void theReportIsAReadOnlyMultiLineText() {
        FormProbe probe;
        ShowReport(probe, QStringLiteral("top"));
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(probe.text3);
        QCOMPARE(access->role(), QAccessible::EditableText);
        QVERIFY(access->state().readOnly);
        QVERIFY(access->state().multiLine);
        QVERIFY(!access->state().editable);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("メッセージ"));
        QVERIFY(access->editableTextInterface() == nullptr);
        const QString before = probe.text3->report();
        access->setText(QAccessible::Value, QStringLiteral("書き換え"));
        QCOMPARE(probe.text3->report(), before);

        QAccessibleTextInterface* text = access->textInterface();
        QCOMPARE(text->text(0, 16), QStringLiteral("生年月日:1975/03/21\n"));
        text->setSelection(0, 5, 9);
        QCOMPARE(probe.text3->selectedReport(), QStringLiteral("1975"));
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(5, 9));
        QCOMPARE(text->cursorPosition(), 9);
        int runStart = -1;
        int runEnd = -1;
        const QString attributes = text->attributes(18, &runStart, &runEnd);
        QCOMPARE(std::pair(runStart, runEnd), std::pair(16, 22));
        QVERIFY2(attributes.contains(QStringLiteral("font-family:\"") +
                                     probe.text3->document()->defaultFont().family()),
                 qPrintable(attributes));
        QCOMPARE(text->text(-1, 3), QString());
        QCOMPARE(text->characterRect(text->characterCount()), QRect());
    }
};

QTEST_MAIN(ReportViewAccessibleTest)
#include "report_view_accessible_test.moc"
