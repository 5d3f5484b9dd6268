// The application-modal message box of the two commands and of the error dispatch.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace unmei {

enum class BoxStyle {
    Plain,        // no icon
    Information,  // the information icon
    Warning,      // the warning icon, for errors that no command handles
};

// Shows text (CR LF starts a new line) with a single OK button and waits until it is dismissed.
// A box without a title bears the application's title.
void ShowMessageBox(QWidget* parent, const QString& text, BoxStyle style,
                    const std::optional<QString>& title = std::nullopt);

}  // namespace unmei
