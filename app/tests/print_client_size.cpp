// SPDX-License-Identifier: MIT
// Test helper: prints the window's client size as its layout gives it ("width height"), the size
// that the end-to-end tests expect the running window to have and to be placed by. With the
// argument "layout" it prints the whole layout as the drivers read a running window's (the size,
// then each control a line: x y width height, kind, name), for the drivers that cannot ask the
// window over AT-SPI because its accessibility bus is the thing under test.
#include <QByteArray>
#include <QStringView>
#include <cstdio>
#include <cstring>

#include "form1_layout.h"
#include "ui_texts.h"

namespace {

void PrintArea(unmei::layout::Area area, const char* kind, QStringView name) {
    std::printf("%d %d %d %d %s %s\n", area.x, area.y, area.width, area.height, kind,
                name.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv) {
    namespace layout = unmei::layout;
    namespace texts = unmei::texts;
    std::printf("%d %d\n", layout::kClientSize.width, layout::kClientSize.height);
    if (argc > 1 && std::strcmp(argv[1], "layout") == 0) {
        // A field bears the name of the label over it, as the window gives it.
        PrintArea(layout::kText1, "control", texts::kLabel1);
        PrintArea(layout::kLabel1, "label", texts::kLabel1);
        PrintArea(layout::kCommand1, "control", texts::kCommand1);
        PrintArea(layout::kText2, "control", texts::kLabel2);
        PrintArea(layout::kLabel2, "label", texts::kLabel2);
        PrintArea(layout::kText3, "control", texts::kLabel3);
        PrintArea(layout::kCommand2, "control", texts::kCommand2);
        PrintArea(layout::kLabel3, "label", texts::kLabel3);
    }
    return 0;
}
