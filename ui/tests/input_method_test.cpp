// SPDX-License-Identifier: MIT
// The read-only fields take no text from an input method, whichever way it comes, and still let
// the user select and copy; the birth-date field keeps the pre-edit it shows when the focus leaves,
// and nothing of one interaction with the input method reaches into the next.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>

#include "form_probe.h"
#include "input_method.h"

using unmei::testing::FormProbe;

namespace {

QString TextOf(const FormProbe& probe, const QString& field) {
    return field == QLatin1String("Text2") ? probe.text2->text() : probe.text3->report();
}

QWidget* FieldOf(const FormProbe& probe, const QString& field) {
    return field == QLatin1String("Text2") ? static_cast<QWidget*>(probe.text2) : probe.text3;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
void SendInputMethodEvent(QWidget* field, const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QApplication::sendEvent(field, &event);
}

// Lets the event loop run once: a zero-interval timer started before has fired when it returns.
void RunEventLoopOnce() {
    bool ran = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&ran] { ran = true; });
    timer.start();
    QVERIFY(QTest::qWaitFor([&ran] { return ran; }));
}

// A line edit whose pre-edit a click ends as Qt 6.8's ibus plugin ends it with ibus-anthy's
// default setting: the line edit asks the input method to commit, which removes the pre-edit.
class DroppingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        SendInputMethodEvent(this, QString(), QString());
        QLineEdit::mousePressEvent(event);
    }
};

// Such a line edit that keeps the pre-edit it shows, beside a button that can take the focus.
struct PlainField {
    PlainField() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(elsewhere);
        unmei::KeepShownPreedit(*field);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
            qFatal("the window was never exposed and activated");
        }
    }

    QWidget window;
    DroppingLineEdit* field = new DroppingLineEdit(&window);
    QPushButton* elsewhere = new QPushButton(QStringLiteral("x"), &window);
};
#endif

}  // namespace

class InputMethodTest : public QObject {
    Q_OBJECT

private slots:
    void readOnlyFieldsRefuseInputMethodText_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("preedit");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<int>("replaceFrom");
        QTest::addColumn<int>("replaceLength");
        for (const char* field : {"Text2", "Text3"}) {
            const QString name = QString::fromLatin1(field);
            QTest::addRow("%s: commit", field) << name << QString() << "あいう" << 0 << 0;
            QTest::addRow("%s: pre-edit", field) << name << "あいう" << QString() << 0 << 0;
            QTest::addRow("%s: commit over the text", field)
                << name << QString() << "５" << -1 << 1;
            QTest::addRow("%s: deletion", field) << name << QString() << QString() << -1 << 1;
        }
    }
    void readOnlyFieldsRefuseInputMethodText() {
        QFETCH(QString, field);
        QFETCH(QString, preedit);
        QFETCH(QString, commit);
        QFETCH(int, replaceFrom);
        QFETCH(int, replaceLength);
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        probe.command1->click();
        const QString before = TextOf(probe, field);
        QWidget* target = FieldOf(probe, field);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_End);

        QInputMethodEvent event(preedit, {});
        event.setCommitString(commit, replaceFrom, replaceLength);
        QApplication::sendEvent(target, &event);

        QCOMPARE(TextOf(probe, field), before);
        QVERIFY(!event.isAccepted());
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
        QApplication::sendEvent(target, &query);
        QCOMPARE(query.value(Qt::ImEnabled), QVariant(false));
        QVERIFY(query.value(Qt::ImCursorRectangle).toRect().isValid());
    }

    void readOnlyNumberCanStillBeSelectedAndCopied() {
        FormProbe probe;
        probe.text1->setText(QStringLiteral("1975/03/21"));
        probe.command1->click();
        probe.text2->setFocus();
        QTest::keyClick(probe.text2, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(probe.text2, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1"));
    }

    void birthDateFieldTakesInputMethodText() {
        FormProbe probe;
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QApplication::sendEvent(probe.text1, &query);
        QCOMPARE(query.value(Qt::ImEnabled), QVariant(true));
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.4's input method commits the pre-edit itself; from Qt 6.5 on the field keeps it.
    // Qt asks the input method to commit before the focus leaves a field and when a click in a
    // line edit ends its pre-edit; from Qt 6.8 on, ibus with ibus-anthy's default setting removes
    // the pre-edit instead. What the field showed stays in it; a pre-edit the user removed before
    // stays gone, and one committed is not doubled.
    void preeditShownStays_data() {
        QTest::addColumn<bool>("plainLineEdit");
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("expected");
        for (const bool plain : {false, true}) {
            const char* field = plain ? "a plain line edit" : "Text1";
            QTest::addRow("%s: removed as the focus leaves", field) << plain << "at once"
                                                                    << "focus elsewhere"
                                                                    << "1975/０３";
            QTest::addRow("%s: committed as the focus leaves", field) << plain << "committed"
                                                                      << "focus elsewhere"
                                                                      << "1975/０３";
            QTest::addRow("%s: removed by the user, then the focus leaves", field)
                << plain << "by the user"
                << "focus elsewhere"
                << "1975/";
        }
        QTest::newRow("a plain line edit: removed by a click in it") << true << "by the click"
                                                                     << "click in the field"
                                                                     << "1975/０３";
        QTest::newRow("a plain line edit: removed by the user, then a click in it")
            << true << "by the user"
            << "click in the field"
            << "1975/";
    }
    void preeditShownStays() {
        QFETCH(bool, plainLineEdit);
        QFETCH(QString, removal);
        QFETCH(QString, then);
        QFETCH(QString, expected);
        std::unique_ptr<FormProbe> probe;
        std::unique_ptr<PlainField> plain;
        QWidget* field = nullptr;
        QWidget* elsewhere = nullptr;
        std::function<QString()> textOf;
        if (plainLineEdit) {
            plain = std::make_unique<PlainField>();
            field = plain->field;
            elsewhere = plain->elsewhere;
            textOf = [&plain] { return plain->field->text(); };
        } else {
            probe = std::make_unique<FormProbe>();
            field = probe->text1;
            elsewhere = probe->command1;
            textOf = [&probe] { return probe->text1->text(); };
        }
        field->setFocus();
        SendInputMethodEvent(field, QString(), QStringLiteral("1975/"));
        SendInputMethodEvent(field, QStringLiteral("０３"), QString());

        if (removal == QLatin1String("committed")) {
            SendInputMethodEvent(field, QString(), QStringLiteral("０３"));
        } else if (removal != QLatin1String("by the click")) {
            SendInputMethodEvent(field, QString(), QString());
        }
        if (removal == QLatin1String("by the user")) {
            RunEventLoopOnce();
        }
        if (then == QLatin1String("focus elsewhere")) {
            elsewhere->setFocus(Qt::MouseFocusReason);
            QCOMPARE(QApplication::focusWidget(), elsewhere);
        } else {
            QTest::mouseClick(field, Qt::LeftButton);
        }
        QCOMPARE(textOf(), expected);
    }

    // What one interaction leaves behind (a click that ended a pre-edit, a pre-edit removed as
    // the focus left) must not reach into the next: each sequence of steps, on the birth-date
    // field and on a plain line edit whose pre-edit a click ends. Steps: "pre-edit X" and
    // "commit X" from the input method, "removed" (the input method removes the pre-edit without
    // a commit: Esc, BackSpace, or its own focus-out), "loop" (the event loop runs: the user's
    // next key or click comes later), "click" in the field, "away" (the focus goes to the other
    // control) and "back".
    void nothingOutlivesOneInteraction_data() {
        QTest::addColumn<bool>("plainLineEdit");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        const auto add = [](bool plain, const char* name, const QString& steps,
                            const char* expected) {
            QTest::addRow("%s: %s", plain ? "a plain line edit" : "Text1", name)
                << plain << steps.split(QStringLiteral(", ")) << QString::fromUtf8(expected);
        };
        for (const bool plain : {false, true}) {
            add(plain, "removed as the focus leaves, then a pre-edit cancelled later",
                QStringLiteral("pre-edit ０３, removed, away, loop, back, pre-edit ２１, removed, "
                               "loop, away"),
                "1975/０３");
            add(plain, "removed as the focus leaves, then back and away before the loop runs",
                QStringLiteral("pre-edit ０３, removed, away, back, away, loop"), "1975/０３");
            add(plain, "committed, then an empty event before the focus leaves",
                QStringLiteral("pre-edit ０３, commit ０３, loop, removed, away"), "1975/０３");
            add(plain, "cancelled, then a new pre-edit committed",
                QStringLiteral("pre-edit ０３, removed, loop, pre-edit ２１, commit ２１, loop, "
                               "away"),
                "1975/２１");
        }
        add(true, "a click ends the pre-edit, a later one is cancelled",
            QStringLiteral("pre-edit ０３, click, loop, pre-edit ２１, removed, loop, away"),
            "1975/０３");
        add(true, "a click ends the pre-edit, a later one is cancelled, then a click",
            QStringLiteral("pre-edit ０３, click, loop, pre-edit ２１, removed, loop, click, loop"),
            "1975/０３");
        add(true, "a click ends each of two pre-edits",
            QStringLiteral("pre-edit ０３, click, loop, pre-edit ２１, click, loop, away"),
            "1975/０３２１");
        add(true, "a cancelled pre-edit, a click, then the focus leaves",
            QStringLiteral("pre-edit ０３, removed, loop, click, loop, away"), "1975/");
        add(true, "a click without a pre-edit, then one cancelled",
            QStringLiteral("click, loop, pre-edit ２１, removed, loop, away"), "1975/");
    }
    void nothingOutlivesOneInteraction() {
        QFETCH(bool, plainLineEdit);
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        std::unique_ptr<FormProbe> probe;
        std::unique_ptr<PlainField> plain;
        QLineEdit* field = nullptr;
        QWidget* elsewhere = nullptr;
        if (plainLineEdit) {
            plain = std::make_unique<PlainField>();
            field = plain->field;
            elsewhere = plain->elsewhere;
        } else {
            probe = std::make_unique<FormProbe>();
            field = probe->text1;
            elsewhere = probe->command1;
        }
        field->setFocus();
        SendInputMethodEvent(field, QString(), QStringLiteral("1975/"));
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("pre-edit "))) {
                SendInputMethodEvent(field, step.mid(9), QString());
            } else if (step.startsWith(QLatin1String("commit "))) {
                SendInputMethodEvent(field, QString(), step.mid(7));
            } else if (step == QLatin1String("removed")) {
                SendInputMethodEvent(field, QString(), QString());
            } else if (step == QLatin1String("loop")) {
                RunEventLoopOnce();
            } else if (step == QLatin1String("click")) {
                QTest::mouseClick(field, Qt::LeftButton);
            } else if (step == QLatin1String("away")) {
                elsewhere->setFocus(Qt::MouseFocusReason);
                QCOMPARE(QApplication::focusWidget(), elsewhere);
            } else if (step == QLatin1String("back")) {
                field->setFocus(Qt::MouseFocusReason);
                QCOMPARE(QApplication::focusWidget(), field);
            } else {
                QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
            }
        }
        QCOMPARE(field->text(), expected);
    }
#endif
};

QTEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
