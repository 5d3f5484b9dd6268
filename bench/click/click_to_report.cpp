// click_to_report [RUNS]: the time from a click on 「計算」 to the report painted in Text3,
// measured inside the real window for 1975/03/21, for 3,640 nines and for the longest text that
// computes (32,767 units, so the report's first line wraps over hundreds of lines in Text3); prints
// median, minimum and maximum. "Painted" is the end of the event delivery in which Text3 painted
// itself, which includes flushing the window's backing store to the window system.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "application_setup.h"
#include "form1.h"

namespace {

// Notes, while armed, when an outermost event delivery ends that painted the watched widget or
// one of its children.
class PaintClock : public QApplication {
public:
    using QApplication::QApplication;

    void Watch(const QWidget* widget) { watched_ = widget; }
    void Arm() {
        painted_ = false;
        done_ = false;
        timer_.start();
    }
    bool Done() const { return done_; }
    double ElapsedMs() const { return static_cast<double>(elapsedNs_) / 1e6; }

    bool notify(QObject* receiver, QEvent* event) override {
        ++depth_;
        const bool result = QApplication::notify(receiver, event);
        --depth_;
        if (timer_.isValid() && !done_) {
            if (event->type() == QEvent::Paint && IsWatched(receiver)) {
                painted_ = true;
            }
            if (painted_ && depth_ == 0) {
                elapsedNs_ = timer_.nsecsElapsed();
                done_ = true;
            }
        }
        return result;
    }

private:
    bool IsWatched(const QObject* receiver) const {
        const auto* widget = qobject_cast<const QWidget*>(receiver);
        return widget != nullptr && watched_ != nullptr &&
               (widget == watched_ || watched_->isAncestorOf(widget));
    }

    const QWidget* watched_ = nullptr;
    QElapsedTimer timer_;
    qint64 elapsedNs_ = 0;
    int depth_ = 0;
    bool painted_ = false;
    bool done_ = false;
};

struct Case {
    const char* name;
    QString text;
    std::vector<double> ms;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    PaintClock app(argc, argv);
    unmei::PrepareApplication(app);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 51;

    unmei::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "click_to_report: the window was not shown\n");
        return 1;
    }
    auto* text1 = form.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* command1 = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* text3 = form.findChild<QWidget*>(QStringLiteral("Text3"));
    if (text1 == nullptr || command1 == nullptr || text3 == nullptr) {
        std::fprintf(stderr, "click_to_report: Text1, Command1 or Text3 not found\n");
        return 1;
    }
    app.Watch(text3);

    std::vector<Case> cases = {
        {"1975/03/21", QStringLiteral("1975/03/21"), {}},
        {"3,640 nines", QString(3640, QLatin1Char('9')), {}},
        {"32,767 units", QStringLiteral("1975/03/21") + QString(32757, QLatin1Char('0')), {}},
    };
    // One click of each first, so that fonts and glyph caches are warm; then alternate.
    for (int run = -1; run < runs; ++run) {
        for (Case& c : cases) {
            text1->setText(c.text);
            QTest::qWait(5);
            app.Arm();
            QTest::mouseClick(command1, Qt::LeftButton);
            QElapsedTimer patience;
            patience.start();
            while (!app.Done() && patience.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            }
            if (!app.Done()) {
                std::fprintf(stderr, "click_to_report: Text3 was not painted within 5 s\n");
                return 1;
            }
            if (run >= 0) {
                c.ms.push_back(app.ElapsedMs());
            }
        }
    }

    std::printf("%-12s %10s %10s %10s   (%d clicks each, %s)\n", "input", "median ms", "min ms",
                "max ms", runs, qPrintable(QGuiApplication::platformName()));
    for (const Case& c : cases) {
        const auto [low, high] = std::minmax_element(c.ms.begin(), c.ms.end());
        std::printf("%-12s %10.2f %10.2f %10.2f\n", c.name, Median(c.ms), *low, *high);
    }
    return 0;
}
