// SPDX-License-Identifier: MIT
// The program's one window: the birth-date field, the compute and clipboard commands, and the
// fields that show the destiny number and the fortune report. Beside it, the few services that
// its commands use and that are tested on their own.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace unmei {

class ReportView;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    // Lays the window out at the smallest scale of its design at which every control has the
    // room that its style and the desktop's font need, computed from the style's metrics and the
    // font's; where the window would then leave the work area, at the largest scale that fits
    // there, in the largest font that fits that.
    void fitToStyleAndFont();
    // Lays the window out again once the events already posted are handled, keeping its middle.
    void refitLater();
    void refit();
    // The window's size and its controls at scale of the design.
    void placeControls(double scale);
    // The smallest scale of the design at which every control has that room; the window's width
    // there.
    double scaleNeeded() const;
    int clientWidthNeeded() const;
    // Places the captions and the fields' texts inside the controls laid out at scale.
    void placeTexts(double scale);

    void Command1_Click();
    void Command2_Click();

    QLineEdit* Text1;
    QLabel* Label1;
    QPushButton* Command1;
    QLineEdit* Text2;
    QLabel* Label2;
    ReportView* Text3;
    QPushButton* Command2;
    QLabel* Label3;
    bool fitting_ = false;
    bool refitPending_ = false;
};

// The clipboard does not hold the text after 「クリップボードへ」 put it there.
class ClipboardError : public std::runtime_error {
public:
    ClipboardError();
};

// Runs command, the body of one of the window's commands. An exception that it lets out is
// answered with one warning box over window, with the window's title, and the program goes on.
void RunGuarded(QWidget* window, const std::function<void()>& command);

// The one crossing between the engine's UTF-16 strings and Qt's QString; code units pass
// unchanged both ways.
QString ToQString(std::u16string_view text);
std::u16string ToU16String(const QString& text);

}  // namespace unmei
