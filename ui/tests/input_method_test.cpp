// SPDX-License-Identifier: MIT
// The read-only fields take no text from an input method, whichever way it comes, and still let
// the user select and copy.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QTest>

#include "form_probe.h"

using unmei::testing::FormProbe;

namespace {

QString TextOf(const FormProbe& probe, const QString& field) {
    return field == QLatin1String("Text2") ? probe.text2->text() : probe.text3->report();
}

QWidget* FieldOf(const FormProbe& probe, const QString& field) {
    return field == QLatin1String("Text2") ? static_cast<QWidget*>(probe.text2) : probe.text3;
}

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
};

QTEST_MAIN(InputMethodTest)
#include "input_method_test.moc"
