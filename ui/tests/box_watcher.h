// Test helper: records and dismisses the modal message boxes that an action opens.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace unmei::testing {

struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    int shownLines = 0;                // lines that the box's text takes on the screen
    bool showsCrLfAsLineFeed = false;  // drawn exactly as with LF in place of each CR LF
};

// Runs action; each message box that becomes the active modal widget meanwhile is recorded and
// closed with the Enter key.
std::vector<SeenBox> WatchBoxes(const std::function<void()>& action);

}  // namespace unmei::testing
