// SPDX-License-Identifier: MIT
#include "input_barrier.h"

#include <QPushButton>
#include <QTest>

namespace unmei::testing {

bool WaitUntilInputHandled() {
    // It needs no window: animateClick presses it at once, and a timer served by qWaitFor's event
    // loop releases it.
    QPushButton sentinel;
    bool clicked = false;
    QObject::connect(&sentinel, &QPushButton::clicked, &sentinel, [&clicked] { clicked = true; });
    sentinel.animateClick();
    return QTest::qWaitFor([&clicked] { return clicked; }, 5000);
}

}  // namespace unmei::testing
