// SPDX-License-Identifier: MIT
// Test helper: the program's window, set up as unmei sets it up, that also writes what its fields
// hold and show into the folder given as its argument, so that a test driving it through a real
// input method can read the fields through their own objects. After every change it rewrites
//   Text1, Text2, Text3                   each field's text (UTF-8)
//   Text1.preedit, Text2.preedit, ...     the pre-edit text the field shows, empty when none
//   focus                                 the object name of the focus widget
//   barrier                               how many Pause key presses have reached the focus widget
//   layout                                the window's size (width height), then each control in
//                                         it, one a line: its box in the window, its kind and its
//                                         name (x y width height label|control name), a label by
//                                         its object name, any other control by its accessible one
// Without a pre-edit every input method passes Pause on untouched, so a test that presses it and
// waits for the count knows that the keys before it have gone through the input method.
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QRect>
#include <QSaveFile>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "application_setup.h"
#include "form1.h"
#include "report_view.h"

namespace {

constexpr std::array kFields = {"Text1", "Text2", "Text3"};

// Hands on the text that a field's textChanged(QString) signal carries, whatever the field's class.
class TextRelay : public QObject {
    Q_OBJECT

public:
    explicit TextRelay(std::function<void(const QString&)> changed)
        : changed_(std::move(changed)) {}

public slots:
    void relay(const QString& text) { changed_(text); }

private:
    std::function<void(const QString&)> changed_;
};

class FieldProbe : public QApplication {
public:
    FieldProbe(int& argc, char** argv) : QApplication(argc, argv) {
        writeTimer_.setSingleShot(true);
        writeTimer_.setInterval(0);
        connect(&writeTimer_, &QTimer::timeout, this, [this] { write(); });
    }

    void watch(QWidget* window, const QString& folder) {
        window_ = window;
        folder_ = folder;
        connect(this, &QApplication::focusChanged, this, [this] { scheduleWrite(); });
        for (const char* name : kFields) {
            const QString fieldName = QString::fromLatin1(name);
            auto* field = window->findChild<QWidget*>(fieldName);
            if (auto* report = qobject_cast<unmei::ReportView*>(field)) {
                connect(report, &QPlainTextEdit::textChanged, this, [this] { scheduleWrite(); });
                continue;
            }
            const QMetaObject* meta = field->metaObject();
            const int signal = meta->indexOfSignal("textChanged(QString)");
            if (signal < 0) {
                std::fprintf(stderr, "field_probe: %s tells no text changes\n", name);
                std::exit(3);
            }
            const auto& relay = relays_.emplace_back(
                std::make_unique<TextRelay>([this, fieldName](const QString& text) {
                    texts_[fieldName] = text;
                    scheduleWrite();
                }));
            QMetaObject::connect(field, signal, relay.get(),
                                 relay->metaObject()->indexOfSlot("relay(QString)"));
            texts_[fieldName] = field->property("text").toString();
        }
        scheduleWrite();
    }

    bool notify(QObject* receiver, QEvent* event) override {
        const bool result = QApplication::notify(receiver, event);
        if (window_ == nullptr) {
            return result;
        }
        if (event->type() == QEvent::InputMethod && event->isAccepted()) {
            if (const char* name = fieldOf(receiver)) {
                preedits_[QString::fromLatin1(name)] =
                    static_cast<QInputMethodEvent*>(event)->preeditString();
                scheduleWrite();
            }
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Pause &&
                   receiver == QApplication::focusWidget()) {
            ++barrier_;
            scheduleWrite();
        }
        return result;
    }

private:
    const char* fieldOf(QObject* receiver) const {
        for (const char* name : kFields) {
            auto* field = window_->findChild<QWidget*>(QString::fromLatin1(name));
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (field != nullptr && widget != nullptr &&
                (widget == field || field->isAncestorOf(widget))) {
                return name;
            }
        }
        return nullptr;
    }

    void scheduleWrite() {
        if (!writeTimer_.isActive()) {
            writeTimer_.start();
        }
    }

    void write() {
        for (const char* name : kFields) {
            const QString field = QString::fromLatin1(name);
            auto* report = window_->findChild<unmei::ReportView*>(field);
            writeFile(field, report != nullptr ? report->report() : texts_.value(field));
            writeFile(field + QStringLiteral(".preedit"), preedits_.value(field));
        }
        const QWidget* focus = QApplication::focusWidget();
        writeFile(QStringLiteral("focus"), focus != nullptr ? focus->objectName() : QString());
        writeFile(QStringLiteral("barrier"), QString::number(barrier_));
        writeFile(QStringLiteral("layout"), layout());
    }

    QString layout() const {
        QString lines = QStringLiteral("%1 %2\n").arg(window_->width()).arg(window_->height());
        const QList<QWidget*> controls =
            window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls) {
            if (!control->isVisible()) {
                continue;
            }
            const bool label = qobject_cast<const QLabel*>(control) != nullptr;
            const QRect box = control->geometry();
            lines += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                         .arg(box.x())
                         .arg(box.y())
                         .arg(box.width())
                         .arg(box.height())
                         .arg(label ? QStringLiteral("label") : QStringLiteral("control"),
                              label ? control->objectName() : control->accessibleName());
        }
        return lines;
    }

    void writeFile(const QString& name, const QString& text) const {
        QSaveFile file(QDir(folder_).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
            std::fprintf(stderr, "field_probe: cannot write %s\n", qPrintable(file.fileName()));
            std::exit(3);
        }
    }

    QWidget* window_ = nullptr;
    QString folder_;
    QHash<QString, QString> texts_;
    std::vector<std::unique_ptr<TextRelay>> relays_;
    QHash<QString, QString> preedits_;
    int barrier_ = 0;
    QTimer writeTimer_;
};

}  // namespace

int main(int argc, char* argv[]) {
    FieldProbe app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: field_probe FOLDER\n", stderr);
        return 2;
    }
    unmei::PrepareApplication(app);
    unmei::Form1 form;
    app.watch(&form, QString::fromLocal8Bit(argv[1]));
    form.show();
    return QApplication::exec();
}

#include "field_probe.moc"
