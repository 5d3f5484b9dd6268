// SPDX-License-Identifier: MIT
// What assistive technology learns of the window through Qt's accessibility API: its role, the
// labels' relations, the order of a field's focus and caret events, and the announced result.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <vector>

#include "box_watcher.h"
#include "form_probe.h"

using unmei::testing::FormProbe;
using unmei::testing::WatchBoxes;

namespace {

// One accessibility event as the platform's bridge would get it.
struct SeenEvent {
    QAccessible::Event type;
    QObject* object;
    QAccessible::Role role;
    QString name;
    QString message;
};

std::vector<SeenEvent>& Seen() {
    static std::vector<SeenEvent> seen;
    return seen;
}

void Record(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    QString message;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        message = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
    }
#endif
    Seen().push_back({event->type(), event->object(),
                      iface != nullptr ? iface->role() : QAccessible::NoRole,
                      iface != nullptr ? iface->text(QAccessible::Name) : QString(), message});
}

// The events of object from the first on, in the order sent.
std::vector<QAccessible::Event> EventsOf(const QObject* object) {
    std::vector<QAccessible::Event> types;
    for (const SeenEvent& event : Seen()) {
        if (event.object == object) {
            types.push_back(event.type);
        }
    }
    return types;
}

bool Sent(const QObject* object, QAccessible::Event type) {
    const std::vector<QAccessible::Event> events = EventsOf(object);
    return std::find(events.begin(), events.end(), type) != events.end();
}

// What was told to the user without a focus change: Qt 6.8's announcements, or before it the
// names of the notifications shown.
std::vector<QString> Announcements() {
    std::vector<QString> told;
    for (const SeenEvent& event : Seen()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event.type == QAccessible::Announcement) {
            told.push_back(event.message);
        }
#else
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification) {
            told.push_back(event.name);
        }
#endif
    }
    return told;
}

bool HasRelation(QAccessibleInterface* from, QAccessible::RelationFlag relation,
                 const QObject* to) {
    const auto relations = from->relations(relation);
    return std::any_of(relations.begin(), relations.end(), [to, relation](const auto& pair) {
        return pair.first->object() == to && pair.second.testFlag(relation);
    });
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(QTest::qWaitFor([] { return QAccessible::isActive(); }));
        QAccessible::installUpdateHandler(&Record);
    }

    void init() { Seen().clear(); }

    void theWindowIsAFrameWithItsTitle() {
        FormProbe probe;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(probe.form.get());
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("ピタゴラスの数命術／運命定理"));
        QCOMPARE(window->childCount(), 8);
    }

    void eachLabelNamesItsField_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("field");
        QTest::newRow("birth date") << "Label1"
                                    << "Text1";
        QTest::newRow("number") << "Label2"
                                << "Text2";
        QTest::newRow("report") << "Label3"
                                << "Text3";
    }

    void eachLabelNamesItsField() {
        QFETCH(QString, label);
        QFETCH(QString, field);
        FormProbe probe;
        auto* labelWidget = probe.form->findChild<QLabel*>(label);
        auto* fieldWidget = probe.form->findChild<QWidget*>(field);
        QAccessibleInterface* labelIface = QAccessible::queryAccessibleInterface(labelWidget);
        QAccessibleInterface* fieldIface = QAccessible::queryAccessibleInterface(fieldWidget);
        QVERIFY(HasRelation(fieldIface, QAccessible::Label, labelWidget));
        QVERIFY(HasRelation(labelIface, QAccessible::Labelled, fieldWidget));
        QCOMPARE(fieldIface->text(QAccessible::Name), labelWidget->text());
    }

    // A line edit's text attributes run over its whole text, which is how a screen reader learns
    // what text to say.
    void aLineEditsAttributesCoverItsText_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("one-digit number") << "Text2"
                                          << "1";
        QTest::newRow("birth date") << "Text1"
                                    << "1975/03/21";
        QTest::newRow("kanji date") << "Text1"
                                    << "昭和50年3月21日";
    }

    void aLineEditsAttributesCoverItsText() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        FormProbe probe;
        auto* edit = probe.form->findChild<QLineEdit*>(field);
        edit->setText(text);
        QAccessibleTextInterface* textIface =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        for (int offset = 0; offset <= text.size(); ++offset) {
            int start = -1;
            int end = -1;
            textIface->attributes(offset, &start, &end);
            QCOMPARE(start, 0);
            QCOMPARE(end, text.size());
        }
    }

    // Tab and Shift+Tab into a line edit: its Focus event comes before the selection and caret
    // events of its focus handling, which still selects the whole text.
    void aFieldTakingTheFocusSaysSoFirst_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::newRow("empty number, Tab") << "Text2"
                                           << ""
                                           << "Command1" << false;
        QTest::newRow("number, Tab") << "Text2"
                                     << "22"
                                     << "Command1" << false;
        QTest::newRow("birth date, Tab") << "Text1"
                                         << "1975/03/21"
                                         << "Command2" << false;
        QTest::newRow("birth date, Shift+Tab") << "Text1"
                                               << "1975/03/21"
                                               << "Command1" << true;
    }

    void aFieldTakingTheFocusSaysSoFirst() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        FormProbe probe;
        auto check = [&](auto* edit) {
            edit->setText(text);
            probe.form->findChild<QWidget*>(from)->setFocus(Qt::OtherFocusReason);
            Seen().clear();
            QTest::keyClick(probe.form.get(), Qt::Key_Tab,
                            backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(edit->hasFocus());
            QVERIFY(QTest::qWaitFor([&] { return Sent(edit, QAccessible::TextSelectionChanged); }));
            QCOMPARE(EventsOf(edit).front(), QAccessible::Focus);
            QCOMPARE(edit->selectedText(), text);
        };
        if (field == QLatin1String("Text1")) {
            check(probe.text1);
        } else {
            check(probe.text2);
        }
    }

    // A key typed at once after Tab, before the event loop runs, replaces the selected text as
    // it does in Qt's line edit.
    void aKeyAtOnceAfterTabReplacesTheSelection() {
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        probe.command2->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(probe.form.get(), Qt::Key_Tab);
        QTest::keyClicks(probe.text1, QStringLiteral("2"));
        QCOMPARE(probe.text1->text(), QStringLiteral("2"));
    }

    // A focus that moves on before the event loop runs leaves the field it passed unselected.
    void aFocusPassingThroughLeavesNoSelection() {
        FormProbe probe;
        probe.text2->setText(QStringLiteral("1"));
        probe.command1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(probe.form.get(), Qt::Key_Tab);
        QTest::keyClick(probe.form.get(), Qt::Key_Tab);
        QVERIFY(probe.text3->hasFocus());
        QCoreApplication::processEvents();
        QVERIFY(!probe.text2->hasSelectedText());
    }

    // The number is told where the focus stays, on 「計算」.
    void theResultIsAnnouncedWithoutMovingTheFocus() {
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        probe.command1->setFocus(Qt::OtherFocusReason);
        Seen().clear();
        QTest::keyClick(probe.command1, Qt::Key_Space);
        QVERIFY(probe.command1->hasFocus());
        const std::vector<QString> expected{
            QStringLiteral("運命数は1です。メッセージ欄に占いの結果を表示しました。")};
        QCOMPARE(Announcements(), expected);
        QVERIFY(std::none_of(Seen().begin(), Seen().end(), [](const SeenEvent& event) {
            return event.type == QAccessible::Focus;
        }));
    }

    void aTextWithoutDigitsAnnouncesNothing() {
        FormProbe probe;
        probe.text1->setText(QStringLiteral("誕生日"));
        Seen().clear();
        WatchBoxes([&] { probe.command1->click(); });
        QCOMPARE(Announcements(), std::vector<QString>{});
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
