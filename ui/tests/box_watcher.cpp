#include "box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace unmei::testing {

namespace {

QLabel* TextLabel(const QMessageBox& box) {
    return box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

int ShownLines(QLabel* label) {
    if (!label) {
        return 0;
    }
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
    label->setText(text);
    return asGiven == withLineFeeds;
}

SeenBox Describe(const QMessageBox& box) {
    SeenBox seen;
    seen.text = box.text();
    seen.title = box.windowTitle();
    seen.icon = box.icon();
    for (const QAbstractButton* button : box.buttons()) {
        seen.buttons.append(button->text());
    }
    seen.modality = box.windowModality();
    seen.shownLines = ShownLines(TextLabel(box));
    seen.showsCrLfAsLineFeed = ShowsCrLfAsLineFeed(TextLabel(box));
    return seen;
}

}  // namespace

std::vector<SeenBox> WatchBoxes(const std::function<void()>& action) {
    std::vector<SeenBox> seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        seen.push_back(Describe(*box));
        QTest::keyClick(box, Qt::Key_Enter);
    });
    poll.start();
    action();
    return seen;
}

}  // namespace unmei::testing
