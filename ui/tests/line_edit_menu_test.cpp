// SPDX-License-Identifier: MIT
// The birth-date field's context menu made without asking the clipboard is Qt's own standard
// menu, entry for entry, in each state of the field, and each entry does what Qt's does; its
// Paste offers the text it was given, not the clipboard's.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <memory>

#include "application_setup.h"
#include "line_edit_menu.h"

namespace {

// A field typed into as the user would, undone undos times, with a selection where length is
// not 0.
void Prepare(QLineEdit& field, const QString& typed, int undos, int start, int length,
             QLineEdit::EchoMode echo) {
    field.setEchoMode(echo);
    QTest::keyClicks(&field, typed);
    for (int i = 0; i < undos; ++i) {
        field.undo();
    }
    if (length != 0) {
        field.setSelection(start, length);
    }
}

// The entries of menu, separators as empty strings, each as its text, icon and enabled state.
QStringList Entries(const QMenu& menu) {
    QStringList entries;
    const QList<QAction*> actions = menu.actions();
    for (const QAction* action : actions) {
        entries.append(action->isSeparator()
                           ? QString()
                           : QStringList{action->text(), action->icon().name(),
                                         action->isEnabled() ? QStringLiteral("enabled")
                                                             : QStringLiteral("disabled")}
                                 .join(u'|'));
    }
    return entries;
}

QAction* Entry(const QMenu& menu, const QString& name) {
    return menu.findChild<QAction*>(name);
}

// Where the entry named name stands in the menu made without the clipboard; -1 where none is.
qsizetype PlaceOf(const QString& name) {
    QLineEdit field;
    const std::unique_ptr<QMenu> menu(unmei::MakeLineEditMenu(field, QString()));
    return menu->actions().indexOf(Entry(*menu, name));
}

}  // namespace

class LineEditMenuTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { unmei::PrepareApplication(*qApp); }

    void fieldStates_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("undos");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("echo");
        QTest::addColumn<QString>("clipboard");
        const QString date = QStringLiteral("1975/03/21");
        const QString clip = QStringLiteral("2000/01/01");
        const int normal = QLineEdit::Normal;
        QTest::newRow("empty, empty clipboard") << QString() << 0 << 0 << 0 << normal << QString();
        QTest::newRow("empty, text on the clipboard") << QString() << 0 << 0 << 0 << normal << clip;
        QTest::newRow("typed, nothing selected") << date << 0 << 0 << 0 << normal << clip;
        QTest::newRow("typed, a part selected") << date << 0 << 2 << 3 << normal << QString();
        QTest::newRow("typed, all selected") << date << 0 << 0 << 10 << normal << clip;
        QTest::newRow("typed, all but the first selected") << date << 0 << 1 << 9 << normal << clip;
        QTest::newRow("typed and undone") << date << 1 << 0 << 0 << normal << clip;
        QTest::newRow("password, selected")
            << date << 0 << 0 << 4 << static_cast<int>(QLineEdit::Password) << clip;
    }

    // Entry for entry what Qt's own menu shows, with the clipboard holding what was fetched.
    void fieldStates() {
        QFETCH(QString, typed);
        QFETCH(int, undos);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(int, echo);
        QFETCH(QString, clipboard);
        QGuiApplication::clipboard()->setText(clipboard);
        QLineEdit field;
        Prepare(field, typed, undos, start, length, static_cast<QLineEdit::EchoMode>(echo));
        const std::unique_ptr<QMenu> qt(field.createStandardContextMenu());
        const std::unique_ptr<QMenu> ours(unmei::MakeLineEditMenu(field, clipboard));
        QCOMPARE(Entries(*ours), Entries(*qt));
    }

    void entriesDoWhatQtsDo_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("undos");
        QTest::addColumn<int>("length");
        QTest::newRow("undo") << QStringLiteral("edit-undo") << 0 << 0;
        QTest::newRow("redo") << QStringLiteral("edit-redo") << 1 << 0;
        QTest::newRow("cut") << QStringLiteral("edit-cut") << 0 << 4;
        QTest::newRow("copy") << QStringLiteral("edit-copy") << 0 << 4;
        QTest::newRow("paste over a selection") << QStringLiteral("edit-paste") << 0 << 4;
        QTest::newRow("delete") << QStringLiteral("edit-delete") << 0 << 4;
        QTest::newRow("select all") << QStringLiteral("select-all") << 0 << 0;
    }

    // Two fields in the same state, one through Qt's entry and one through ours of the same name
    // (Qt 6.4 names none: Qt's is the one in the same place): the same text, selection and
    // clipboard after.
    void entriesDoWhatQtsDo() {
        QFETCH(QString, name);
        QFETCH(int, undos);
        QFETCH(int, length);
        const qsizetype place = PlaceOf(name);
        QVERIFY2(place >= 0, qPrintable(name));
        const QString clip = QStringLiteral("2000/01/01");
        const auto run = [&](bool qtsOwn) {
            QGuiApplication::clipboard()->setText(clip);
            QLineEdit field;
            Prepare(field, QStringLiteral("1975/03/21"), undos, 2, length, QLineEdit::Normal);
            const std::unique_ptr<QMenu> menu(qtsOwn ? field.createStandardContextMenu()
                                                     : unmei::MakeLineEditMenu(field, clip));
            QAction* entry = menu->actions().value(place);
            if (entry == nullptr || !entry->isEnabled()) {
                return QStringList{QStringLiteral("no enabled entry")};
            }
            entry->trigger();
            return QStringList{field.text(), field.selectedText(),
                               QString::number(field.cursorPosition()),
                               QGuiApplication::clipboard()->text()};
        };
        const QStringList qts = run(true);
        QVERIFY2(qts.size() > 1, qPrintable(name));
        QCOMPARE(run(false), qts);
    }

    // Paste inserts the text it was given, whatever the clipboard holds by then; with none, it
    // is offered disabled, and the other entries still are as the field's state gives them.
    void pasteOffersTheFetchedText() {
        QGuiApplication::clipboard()->setText(QStringLiteral("other"));
        QLineEdit field;
        Prepare(field, QStringLiteral("1975/"), 0, 0, 0, QLineEdit::Normal);
        const std::unique_ptr<QMenu> menu(unmei::MakeLineEditMenu(field, QStringLiteral("03/21")));
        Entry(*menu, QStringLiteral("edit-paste"))->trigger();
        QCOMPARE(field.text(), QStringLiteral("1975/03/21"));

        const std::unique_ptr<QMenu> without(unmei::MakeLineEditMenu(field, QString()));
        QVERIFY(!Entry(*without, QStringLiteral("edit-paste"))->isEnabled());
        QVERIFY(Entry(*without, QStringLiteral("edit-undo"))->isEnabled());
        QVERIFY(Entry(*without, QStringLiteral("select-all"))->isEnabled());
    }
};

QTEST_MAIN(LineEditMenuTest)
#include "line_edit_menu_test.moc"
