// SPDX-License-Identifier: MIT
#include "form1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRect>
#include <QStringView>
#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "accessibility.h"
#include "caption_fit.h"
#include "form1_layout.h"
#include "fortune.h"
#include "input_method.h"
#include "line_edit_accessible.h"
#include "paste_guard.h"
#include "report_view.h"
#include "report_view_accessible.h"
#include "ui_texts.h"
#include "work_area.h"

namespace unmei {

namespace {

// A control's area of the window's layout as Qt's rectangle.
constexpr QRect Rect(layout::Area area) {
    return {area.x, area.y, area.width, area.height};
}

// On Windows the fixed size also needs the thin frame, or the border offers to resize.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

enum class BoxStyle {
    Plain,        // no icon
    Information,  // the information icon
    Warning,      // the warning icon, for errors that no command handles
};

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

// Shows text (CR LF starts a new line) in an application-modal box with a single OK button and
// waits until it is dismissed. A box without a title of its own bears the window's title, which
// is deliberately not Qt's applicationDisplayName: Qt would append that to every other title.
void ShowMessageBox(QWidget* parent, QStringView text, BoxStyle style,
                    const std::optional<QStringView>& title = std::nullopt) {
    QMessageBox box(IconOf(style), title.value_or(texts::kWindowTitle).toString(), text.toString(),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48, which comes with Qt 6.8 in Debian 13, reads a box's text only from its description:
    // it passes over a label of fewer than three blank-separated words, and Japanese puts no blanks
    // between words. Orca 43, with Qt 6.4 in Debian 12, reads the label and would say a
    // description a second time.
    box.setAccessibleDescription(text.toString());
#endif
    box.setWindowModality(Qt::ApplicationModal);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

// Empties the clipboard of every format it holds, then puts text there as plain text and nothing
// else. Raises ClipboardError when the clipboard's text afterwards is not exactly text.
void PutOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    auto* data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data, QClipboard::Clipboard);
    if (clipboard->text(QClipboard::Clipboard) != text) {
        throw ClipboardError();
    }
}

// What the user is told about an error that no command handles.
QStringView FailureMessage(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const fortune::OverflowError& error) {
        return error.cause() == fortune::OverflowError::Cause::TextTooLong
                   ? texts::kTextTooLong
                   : texts::kDigitTotalTooLarge;
    } catch (const fortune::SubscriptOutOfRangeError&) {
        return texts::kNoReadingForNumber;
    } catch (const ClipboardError&) {
        return texts::kClipboardFailed;
    } catch (const std::bad_alloc&) {
        return texts::kOutOfMemory;
    } catch (...) {
        return texts::kUnexpectedError;
    }
}

// The program's plain window-shaped picture in all its sizes up to 256 px, so that the window
// manager or the taskbar gets a sharp picture at every scale up to 200 % and beyond.
QIcon WindowIcon() {
    QIcon icon;
    for (const char* size : {"16", "24", "32", "48", "64", "128", "256"}) {
        icon.addFile(QStringLiteral(":/icons/unmei-%1.png").arg(QLatin1String(size)));
    }
    return icon;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QStringView caption, const QRect& rect) {
    auto* label = new QLabel(caption.toString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(rect);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QStringView caption, const QRect& rect) {
    auto* button = new QPushButton(caption.toString(), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(caption.toString());
    button->setGeometry(rect);
    return button;
}

QLineEdit* MakeLineEdit(QWidget* parent, const char* name, QStringView accessibleName,
                        const QRect& rect) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessibleName.toString());
    field->setGeometry(rect);
    return field;
}

std::vector<Caption> CaptionsOf(const std::vector<const QLabel*>& labels,
                                const std::vector<const QPushButton*>& buttons) {
    std::vector<Caption> captions;
    captions.reserve(labels.size() + buttons.size());
    for (const QLabel* label : labels) {
        captions.push_back({label->text(), label->size()});
    }
    for (const QPushButton* button : buttons) {
        captions.push_back({button->text(), ButtonCaptionBox(button->size())});
    }
    return captions;
}

}  // namespace

ClipboardError::ClipboardError() : std::runtime_error("the clipboard did not take the text") {}

void RunGuarded(QWidget* window, const std::function<void()>& command) {
    std::exception_ptr failure;
    try {
        command();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        ShowMessageBox(window, FailureMessage(failure), BoxStyle::Warning);
    }
}

QString ToQString(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

std::u16string ToU16String(const QString& text) {
    return text.toStdU16String();
}

Form1::Form1(QWidget* parent) : QWidget(parent, kWindowFlags) {
    // Before any field exists, so that assistive technology meets each through them from the start.
    AnswerEveryTextQuery();
    TellWhereReportTextIsDrawn();
    setObjectName(QStringLiteral("Form1"));
    ExposeAsFrame(*this);
    setWindowTitle(texts::kWindowTitle.toString());
    setWindowIcon(WindowIcon());
    setFixedSize(layout::kClientSize.width, layout::kClientSize.height);

    Label1 = MakeLabel(this, "Label1", texts::kLabel1, Rect(layout::kLabel1));
    Label2 = MakeLabel(this, "Label2", texts::kLabel2, Rect(layout::kLabel2));
    Label3 = MakeLabel(this, "Label3", texts::kLabel3, Rect(layout::kLabel3));

    // The fields come after the labels so that each is drawn over the label row it overlaps.
    Text1 = MakeLineEdit(this, "Text1", texts::kLabel1, Rect(layout::kText1));
    // The field takes one unit more than the longest text that can be computed: every text too
    // long to compute still reaches the computation as too long and gets the same warning, and
    // nothing that could be computed is ever cut, so every click on 「計算」 ends as it would
    // without a limit. A paste of megabytes, though, is cut at once, so it no longer freezes the
    // window or fills its memory (a line edit shapes and draws its whole text on every repaint).
    // This is the one limit the field sets of its own, by design; Qt's default of 32,767 would cut
    // a longer paste down to a computable text and give a silently wrong number.
    Text1->setMaxLength(static_cast<int>(fortune::MaxBirthDateLength) + 1);
    Command1 = MakeButton(this, "Command1", texts::kCommand1, Rect(layout::kCommand1));
    Text2 = MakeLineEdit(this, "Text2", texts::kLabel2, Rect(layout::kText2));
    Text2->setReadOnly(true);
    Text3 = new ReportView(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setAccessibleName(texts::kLabel3.toString());
    Text3->setGeometry(Rect(layout::kText3));
    Command2 = MakeButton(this, "Command2", texts::kCommand2, Rect(layout::kCommand2));
    RefuseSilentPaste(
        *Text1, [this] { ShowMessageBox(this, texts::kPasteOwnerSilent, BoxStyle::Warning); });
    ForgetRemovedPreedit(*Text1);
    KeepShownPreedit(*Text1);
    RefuseInputMethod(*Text2);
    RefuseInputMethod(*Text3);
    // The labels name their fields for assistive technology too (labelled-by, label-for).
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);
    AnnounceFocusFirst(*Text1);
    AnnounceFocusFirst(*Text2);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command2);
    setTabOrder(Command2, Text1);

    setFont(FittingFont(font(), CaptionsOf({Label1, Label2, Label3}, {Command1, Command2})));

    connect(Command1, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Command2_Click(); }); });

    Text1->setFocus(Qt::OtherFocusReason);
    KeepWithinWorkArea(*this);
}

void Form1::Command1_Click() {
    const QString birthDate = Text1->text();
    const QStringView units(birthDate);
    const fortune::FortuneResult result = fortune::ComputeFortune(
        std::u16string_view(units.utf16(), static_cast<std::size_t>(units.size())));
    if (result.number == 0) {
        ShowMessageBox(this, texts::kNoNumber, BoxStyle::Plain);
        return;
    }
    Text2->setText(ToQString(result.numberText));
    Text3->setReport(ToQString(result.report));
    Announce(*Command1, texts::kResultAnnouncement.toString().arg(Text2->text()));
}

void Form1::Command2_Click() {
    if (Text3->report().isEmpty()) {
        ShowMessageBox(this, texts::kComputeFirst, BoxStyle::Information,
                       texts::kComputeFirstTitle);
        return;
    }
    PutOnClipboard(Text3->report());
    ShowMessageBox(this, texts::kCopied, BoxStyle::Information, texts::kCopiedTitle);
}

}  // namespace unmei
