// SPDX-License-Identifier: MIT
// Test helper: prints the window's client size as its layout gives it ("width height"), the size
// that the end-to-end tests expect the running window to have and to be placed by.
#include <cstdio>

#include "form1_layout.h"

int main() {
    std::printf("%d %d\n", unmei::layout::kClientSize.width, unmei::layout::kClientSize.height);
    return 0;
}
