// SPDX-License-Identifier: MIT
// The fixed geometry of Form1 in device-independent pixels, in client coordinates: the one place
// the window and the tests take it from (the X drivers its client size, through
// print_client_size; where the controls lie they read from the running window). Plain C++, so
// that drivers without Qt (an X client, a Windows API client) include it as well.
#pragma once

namespace unmei::layout {

// A control's rectangle: its top left corner and its size.
struct Area {
    int x;
    int y;
    int width;
    int height;
};

struct Size {
    int width;
    int height;
};

inline constexpr Size kClientSize{296, 238};

inline constexpr Area kText1{16, 24, 169, 18};
inline constexpr Area kLabel1{16, 8, 161, 17};
inline constexpr Area kCommand1{192, 24, 41, 17};
inline constexpr Area kText2{240, 24, 41, 18};
inline constexpr Area kLabel2{240, 8, 41, 17};
inline constexpr Area kText3{16, 64, 265, 129};
inline constexpr Area kCommand2{104, 200, 105, 25};
inline constexpr Area kLabel3{16, 48, 81, 17};

}  // namespace unmei::layout
