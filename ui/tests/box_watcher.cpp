// SPDX-License-Identifier: MIT
#include "box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace unmei::testing {

namespace {

// Finds the label by the object name that Qt gives it inside a message box. If there is none, the
// result is null, which the two helpers below turn into 0 lines and false, so VerifyBox fails.
QLabel* TextLabel(const QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

int ShownLines(QLabel* label) {
    if (!label) {
        return 0;
    }
    // Rounding absorbs small margins: a hint of 33 px at a line spacing of 15 px gives 2.2, so 2
    // lines.
    return qRound(static_cast<double>(label->sizeHint().height()) /
                  QFontMetrics(label->font()).lineSpacing());
}

bool ShowsCrLfAsLineFeed(QLabel* label) {
    if (!label) {
        return false;
    }
    const QString text = label->text();
    const QImage asGiven = label->grab().toImage();
    label->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const QImage withLineFeeds = label->grab().toImage();
    // Puts the given text back, so the box goes on as the program made it.
    label->setText(text);
    return asGiven == withLineFeeds;
}

SeenBox Describe(const QMessageBox& box) {
    SeenBox seen;
    seen.text = box.text();
    seen.title = box.windowTitle();
    seen.icon = box.icon();
    const QList<QAbstractButton*> buttons = box.buttons();
    for (const QAbstractButton* button : buttons) {
        seen.buttons.append(button->text());
    }
    seen.modality = box.windowModality();
    seen.shownLines = ShownLines(TextLabel(box));
    seen.showsCrLfAsLineFeed = ShowsCrLfAsLineFeed(TextLabel(box));
    seen.frame = box.frameGeometry();
    return seen;
}

}  // namespace

std::vector<SeenBox> WatchBoxes(const std::function<void()>& action) {
    std::vector<SeenBox> seen;
    QTimer poll;
    poll.setInterval(10);
    // The timer fires while action runs an event loop, as a modal box's exec() does. Boxes opened
    // one after another are met on later ticks; after action returns, nothing is watched.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        // Recorded before the key press, since the box may be gone once it closes.
        seen.push_back(Describe(*box));
        QTest::keyClick(box, Qt::Key_Enter);
    });
    poll.start();
    action();
    return seen;
}

void VerifyBox(const SeenBox& box, QMessageBox::Icon icon, const QString& title) {
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.title, title);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // At least a line for each CR LF; a long line may wrap.
    QVERIFY(box.shownLines >= box.text.count(QStringLiteral("\r\n")) + 1);
    QVERIFY(box.showsCrLfAsLineFeed);
}

void VerifyWarning(const std::vector<SeenBox>& boxes, const QString& cause) {
    const QString nothingChanged = QStringLiteral("画面の内容は変えていません。");
    // Must come first, as boxes[0] needs an element.
    QCOMPARE(boxes.size(), std::size_t{1});
    const SeenBox& box = boxes[0];
    VerifyBox(box, QMessageBox::Warning, QStringLiteral("ピタゴラスの数命術／運命定理"));
    const QStringList lines = box.text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[0].contains(cause), qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(nothingChanged), qPrintable(lines[1]));
    // Some text must follow the fixed sentence.
    QVERIFY(lines[1].size() > nothingChanged.size());
}

}  // namespace unmei::testing
