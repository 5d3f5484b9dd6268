// SPDX-License-Identifier: MIT
#include "line_edit_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QStyleHints>
#include <functional>
#include <optional>

namespace unmei {

namespace {

// One entry of field's menu as Qt makes it: its text in Qt's context "QLineEdit", the shortcut
// after a tab where the desktop shows shortcuts in context menus, the icon of the theme and the
// action's name; triggered runs while field lives.
void AddEntry(QLineEdit& field, QMenu& menu, const char* text,
              std::optional<QKeySequence::StandardKey> key, const QString& name,
              const QString& iconName, bool enabled, std::function<void()> triggered) {
    QString label = QCoreApplication::translate("QLineEdit", text);
    if (key && QGuiApplication::styleHints()->showShortcutsInContextMenus()) {
        label += u'\t' + QKeySequence(*key).toString(QKeySequence::NativeText);
    }
    QAction* action = menu.addAction(label);
    action->setObjectName(name);
    if (const QIcon icon = QIcon::fromTheme(iconName); !icon.isNull()) {
        action->setIcon(icon);
    }
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, &field, std::move(triggered));
}

}  // namespace

QMenu* MakeLineEditMenu(QLineEdit& field, const QString& clipboardText) {
    auto* menu = new QMenu(&field);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto on = [&field](auto slot) { return [&field, slot] { (field.*slot)(); }; };
    const bool selected = field.hasSelectedText();
    const bool copyable = selected && field.echoMode() == QLineEdit::Normal;
    const QString undo = QStringLiteral("edit-undo");
    const QString redo = QStringLiteral("edit-redo");
    const QString cut = QStringLiteral("edit-cut");
    const QString copy = QStringLiteral("edit-copy");
    const QString paste = QStringLiteral("edit-paste");
    const QString del = QStringLiteral("edit-delete");
    AddEntry(field, *menu, "&Undo", QKeySequence::Undo, undo, undo, field.isUndoAvailable(),
             on(&QLineEdit::undo));
    AddEntry(field, *menu, "&Redo", QKeySequence::Redo, redo, redo, field.isRedoAvailable(),
             on(&QLineEdit::redo));
    menu->addSeparator();
    AddEntry(field, *menu, "Cu&t", QKeySequence::Cut, cut, cut, copyable, on(&QLineEdit::cut));
    AddEntry(field, *menu, "&Copy", QKeySequence::Copy, copy, copy, copyable, on(&QLineEdit::copy));
    AddEntry(field, *menu, "&Paste", QKeySequence::Paste, paste, paste, !clipboardText.isEmpty(),
             [&field, clipboardText] { field.insert(clipboardText); });
    // Enabled only with a selection, so that del() deletes the selection, as Qt's entry does.
    AddEntry(field, *menu, "Delete", std::nullopt, del, del, selected, on(&QLineEdit::del));
    menu->addSeparator();
    const bool allSelected =
        field.selectionStart() == 0 && field.selectionLength() == field.text().size();
    AddEntry(field, *menu, "Select All", QKeySequence::SelectAll, QStringLiteral("select-all"),
             QStringLiteral("edit-select-all"), !field.text().isEmpty() && !allSelected,
             on(&QLineEdit::selectAll));
    return menu;
}

}  // namespace unmei
