#include "form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <limits>
#include <vector>

#include "caption_fit.h"
#include "clipboard_text.h"
#include "command_guard.h"
#include "form1_layout.h"
#include "fortune.h"
#include "message_box.h"
#include "qstring_convert.h"
#include "report_view.h"
#include "ui_texts.h"
#include "window_icon.h"
#include "window_placement.h"

namespace unmei {

namespace {

constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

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

Form1::Form1(QWidget* parent) : QWidget(parent, kWindowFlags) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::kWindowTitle.toString());
    setWindowIcon(WindowIcon());
    setFixedSize(layout::kClientSize);

    Label1 = MakeLabel(this, "Label1", texts::kLabel1, layout::kLabel1);
    Label2 = MakeLabel(this, "Label2", texts::kLabel2, layout::kLabel2);
    Label3 = MakeLabel(this, "Label3", texts::kLabel3, layout::kLabel3);

    // The fields come after the labels so that each is drawn over the label row it overlaps.
    Text1 = MakeLineEdit(this, "Text1", texts::kLabel1, layout::kText1);
    Text1->setMaxLength(std::numeric_limits<int>::max());
    Command1 = MakeButton(this, "Command1", texts::kCommand1, layout::kCommand1);
    Text2 = MakeLineEdit(this, "Text2", texts::kLabel2, layout::kText2);
    Text2->setReadOnly(true);
    Text3 = new ReportView(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setAccessibleName(texts::kLabel3.toString());
    Text3->setGeometry(layout::kText3);
    Command2 = MakeButton(this, "Command2", texts::kCommand2, layout::kCommand2);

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
}

void Form1::showEvent(QShowEvent* event) {
    if (!placed_) {
        placed_ = true;
        CenterOnScreen(*this);
    }
    QWidget::showEvent(event);
}

void Form1::Command1_Click() {
    const fortune::FortuneResult result = fortune::ComputeFortune(ToU16String(Text1->text()));
    if (result.number == 0) {
        ShowMessageBox(this, texts::kNoNumber.toString(), BoxStyle::Plain);
        return;
    }
    Text2->setText(ToQString(result.numberText));
    Text3->setReport(ToQString(result.report));
}

void Form1::Command2_Click() {
    if (Text3->report().isEmpty()) {
        ShowMessageBox(this, texts::kComputeFirst.toString(), BoxStyle::Information,
                       texts::kComputeFirstTitle.toString());
        return;
    }
    ClearClipboard();
    PutClipboardText(Text3->report());
    ShowMessageBox(this, texts::kCopied.toString(), BoxStyle::Information,
                   texts::kCopiedTitle.toString());
}

}  // namespace unmei
