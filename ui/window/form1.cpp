// SPDX-License-Identifier: MIT
#include "form1.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRect>
#include <QScopeGuard>
#include <QScreen>
#include <QSpacerItem>
#include <QStringView>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <cmath>
#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "accessibility.h"
#include "caption_fit.h"
#include "fixed_size.h"
#include "form1_layout.h"
#include "fortune.h"
#include "input_method.h"
#include "line_edit_accessible.h"
#include "paste_guard.h"
#include "report_view.h"
#include "report_view_accessible.h"
#include "ui_texts.h"
#include "window_icon.h"
#include "window_placement.h"

namespace unmei {

namespace {

// A control's area of the window's design at scale as Qt's rectangle.
constexpr QRect Rect(layout::Area area, double scale) {
    const layout::Area scaled = layout::Scaled(area, scale);
    return {scaled.x, scaled.y, scaled.width, scaled.height};
}

// The widest client area, in pixels, at which the window with its frame still fits its screen's
// work area, keeping the design's proportions; never narrower than the design.
int WidestClient(const QWidget& window) {
    const int design = layout::kClientSize.width;
    const QScreen* screen = window.screen();
    if (!screen) {
        return design;
    }
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameRoom(window);
    const double across = area.width() - frame.left() - frame.right();
    const double down = static_cast<double>(area.height() - frame.top() - frame.bottom()) *
                        layout::kClientSize.width / layout::kClientSize.height;
    return std::max(design, static_cast<int>(std::min(across, down)));
}

// The smallest scale of the design at which an area that is design pixels long there is at least
// needed pixels long: the edges of a scaled area are rounded each, so that it is at most a pixel
// shorter than design times the scale.
double ScaleFor(int needed, int design) {
    return needed <= design ? 1.0 : (needed + 1.0) / design;
}

// What the birth-date field must show whole: a date typed in ASCII and in full-width digits.
QStringList BirthDateSamples() {
    return {QStringLiteral("1975/03/21"), QStringLiteral("１９７５／０３／２１")};
}

// What the number field shows at its widest.
QStringList NumberSamples() {
    return {QStringLiteral("22")};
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

// Widens box so that a title bar as wide as the box shows its whole title: the title in the
// title bar's font, and beside it room for the window menu's icon and the close button, each
// about as wide as the title bar is high, with their margins.
void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    QStyleOptionTitleBar option;
    option.initFrom(&box);
    option.titleBarFlags = box.windowFlags();
    const int barHeight = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &box);
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    const int width = titleFont.horizontalAdvance(box.windowTitle()) + 4 * barHeight;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Shows text (CR LF starts a new line) in an application-modal box with a single OK button and
// waits until it is dismissed. A box without a title of its own bears the window's title, which
// is deliberately not Qt's applicationDisplayName: Qt would append that to every other title.
void ShowMessageBox(QWidget* parent, QStringView text, BoxStyle style,
                    const std::optional<QStringView>& title = std::nullopt) {
    QMessageBox box(IconOf(style), title.value_or(texts::kWindowTitle).toString(), text.toString(),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    MakeRoomForTitle(box);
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

QLabel* MakeLabel(QWidget* parent, const char* name, QStringView caption) {
    auto* label = new QLabel(caption.toString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, QStringView caption) {
    auto* button = new QPushButton(caption.toString(), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(caption.toString());
    return button;
}

// Some styles choose what they set on a field from its size at the moment they polish it
// (adwaita-qt 1.4, Debian 12 and 13: a line edit's text margins, 8 px at the sides and 2 px above
// and below only where the field is high enough for them, kept when another style follows), and
// Qt polishes every control again, at whatever size it then has, when the style changes: the
// room computed would follow the sizes and styles of the layouts before. The field is polished
// afresh from the state a new field starts in (its size, no text margins: those that the window
// sets come after), and then at its natural size there, as in an ordinary layout, so that what
// the style sets depends on the style and the font alone.
void PolishAtNaturalSize(QLineEdit& field) {
    QStyle* style = field.style();
    style->unpolish(&field);
    field.setGeometry(0, 0, 100, 30);
    field.setTextMargins(QMargins());
    style->polish(&field);
    field.resize(field.sizeHint());
    style->unpolish(&field);
    style->polish(&field);
}

QLineEdit* MakeLineEdit(QWidget* parent, const char* name, QStringView accessibleName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessibleName.toString());
    return field;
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

    Label1 = MakeLabel(this, "Label1", texts::kLabel1);
    Label2 = MakeLabel(this, "Label2", texts::kLabel2);
    Label3 = MakeLabel(this, "Label3", texts::kLabel3);

    // The fields come after the labels so that each is drawn over the label row it overlaps.
    Text1 = MakeLineEdit(this, "Text1", texts::kLabel1);
    // The field takes one unit more than the longest text that can be computed: every text too
    // long to compute still reaches the computation as too long and gets the same warning, and
    // nothing that could be computed is ever cut, so every click on 「計算」 ends as it would
    // without a limit. A paste of megabytes, though, is cut at once, so it no longer freezes the
    // window or fills its memory (a line edit shapes and draws its whole text on every repaint).
    // This is the one limit the field sets of its own, by design; Qt's default of 32,767 would cut
    // a longer paste down to a computable text and give a silently wrong number.
    Text1->setMaxLength(static_cast<int>(fortune::MaxBirthDateLength) + 1);
    Command1 = MakeButton(this, "Command1", texts::kCommand1);
    Text2 = MakeLineEdit(this, "Text2", texts::kLabel2);
    Text2->setReadOnly(true);
    Text3 = new ReportView(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setAccessibleName(texts::kLabel3.toString());
    Command2 = MakeButton(this, "Command2", texts::kCommand2);
    // Text1's event filters. Qt calls the one installed last first, so an event meets them in
    // the reverse order of these lines: the accessible focus told first; a pre-edit removed
    // without a commit made the commit of what the field showed; only a removal still without a
    // commit then resets the input method; the paste last, so that it inserts what the others let
    // through.
    GuardPaste(*Text1,
               [this] { ShowMessageBox(this, texts::kPasteOwnerSilent, BoxStyle::Warning); });
    ForgetRemovedPreedit(*Text1);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    KeepShownPreedit(*Text1);
#endif
    AnnounceFocusFirst(*Text1);
    RefuseInputMethod(*Text2);
    RefuseInputMethod(*Text3);
    // The labels name their fields for assistive technology too (labelled-by, label-for).
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Label3->setBuddy(Text3);
    AnnounceFocusFirst(*Text2);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command2);
    setTabOrder(Command2, Text1);

    fitToStyleAndFont();

    connect(Command1, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { RunGuarded(this, [this] { Command2_Click(); }); });

    Text1->setFocus(Qt::OtherFocusReason);
    KeepWithinWorkArea(*this, [this] { fitToStyleAndFont(); });
    KeepNormalState(*this);
}

bool Form1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::ApplicationFontChange:
        case QEvent::StyleChange:
            // After every widget has taken the new font or style: Qt tells them one by one.
            if (!fitting_) {
                refitLater();
            }
            break;
        case QEvent::LayoutRequest:
            if (refitPending_) {
                refit();
            }
            break;
        default:
            break;
    }
    return handled;
}

void Form1::refitLater() {
    if (!refitPending_) {
        refitPending_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
}

void Form1::refit() {
    refitPending_ = false;
    const QPoint middle = geometry().center();
    fitToStyleAndFont();
    if (isVisible()) {
        PlaceAround(*this, middle);
    }
}

void Form1::placeControls(double scale) {
    const layout::Size client = layout::Scaled(layout::kClientSize, scale);
    setFixedSize(client.width, client.height);
    Label1->setGeometry(Rect(layout::kLabel1, scale));
    Label2->setGeometry(Rect(layout::kLabel2, scale));
    Label3->setGeometry(Rect(layout::kLabel3, scale));
    Text1->setGeometry(Rect(layout::kText1, scale));
    Command1->setGeometry(Rect(layout::kCommand1, scale));
    Text2->setGeometry(Rect(layout::kText2, scale));
    Text3->setGeometry(Rect(layout::kText3, scale));
    Command2->setGeometry(Rect(layout::kCommand2, scale));
}

double Form1::scaleNeeded() const {
    double scale = 1.0;
    // A control of the design is at least as large as the room it needs along each axis; a
    // label's rows are those above the field that covers its lowest row.
    const auto need = [&scale](QSize room, layout::Area area, int rows) {
        scale =
            std::max({scale, ScaleFor(room.width(), area.width), ScaleFor(room.height(), rows)});
    };
    need(NeededRoom(*Label1), layout::kLabel1, layout::kText1.y - layout::kLabel1.y);
    need(NeededRoom(*Label2), layout::kLabel2, layout::kText2.y - layout::kLabel2.y);
    need(NeededRoom(*Label3), layout::kLabel3, layout::kText3.y - layout::kLabel3.y);
    need(NeededRoom(*Command1), layout::kCommand1, layout::kCommand1.height);
    need(NeededRoom(*Command2), layout::kCommand2, layout::kCommand2.height);
    need(NeededRoom(*Text1, BirthDateSamples()), layout::kText1, layout::kText1.height);
    need(NeededRoom(*Text2, NumberSamples()), layout::kText2, layout::kText2.height);
    return scale;
}

int Form1::clientWidthNeeded() const {
    const double design = layout::kClientSize.width;
    // The smallest whole width at or above the scale found (less a rounding error of the product).
    return static_cast<int>(std::ceil(design * scaleNeeded() - 1e-9));
}

void Form1::placeTexts(double scale) {
    PlaceCaption(*Label1, Rect(layout::kText1, scale).top() - Label1->y());
    PlaceCaption(*Label2, Rect(layout::kText2, scale).top() - Label2->y());
    PlaceCaption(*Label3, Rect(layout::kText3, scale).top() - Label3->y());
    PlaceText(*Text1, BirthDateSamples());
    PlaceText(*Text2, NumberSamples());
}

void Form1::fitToStyleAndFont() {
    fitting_ = true;
    const auto done = qScopeGuard([this] { fitting_ = false; });
    setFont(QFont());
    ensurePolished();
    for (QLineEdit* field : {Text1, Text2}) {
        PolishAtNaturalSize(*field);
    }
    int width = clientWidthNeeded();
    const int widest = WidestClient(*this);
    if (width > widest) {
        width = widest;
        setFont(FittingFont(font(), [&](const QFont& candidate) {
            setFont(candidate);
            return clientWidthNeeded() <= width;
        }));
    }
    const double scale = static_cast<double>(width) / layout::kClientSize.width;
    placeControls(scale);
    placeTexts(scale);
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
