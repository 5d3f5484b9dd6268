// Test helper: records and dismisses the modal message boxes that an action opens.
#pragma once

#include <QMessageBox>
#include <QRect>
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
    QRect frame;                       // where the box stands on the screen, its frame included
};

// Runs action; each message box that becomes the active modal widget meanwhile is recorded and
// closed with the Enter key.
std::vector<SeenBox> WatchBoxes(const std::function<void()>& action);

// Checks, in a Qt Test function, what every message box of the program shares: modal for the
// application, a single OK button, the given icon and title, and its text drawn with a line
// break at each CR LF.
void VerifyBox(const SeenBox& box, QMessageBox::Icon icon, const QString& title);

// Checks that boxes is the one warning about an error that no command handles: the window's
// title, two lines, the first naming cause, the second saying that nothing on the window changed
// and what to do.
void VerifyWarning(const std::vector<SeenBox>& boxes, const QString& cause);

}  // namespace unmei::testing
