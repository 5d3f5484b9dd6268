// SPDX-License-Identifier: MIT
// The design of Form1 in device-independent pixels, in client coordinates: the window at its
// design font and in a style that needs no more room than Fusion. On a desktop whose style or font
// needs more room the window shows the same design at a larger scale (Scaled). The one place the
// window and the tests take it from (the X drivers its client size, through print_client_size;
// where the controls lie they read from the running window). Plain C++, so that drivers without
// Qt (an X client, a Windows API client) include it as well.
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

namespace detail {

// value * scale rounded to the nearest whole number, halves away from zero.
constexpr int Round(double value, double scale) {
    const double scaled = value * scale;
    return static_cast<int>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
}

}  // namespace detail

// The window's client area at scale.
constexpr Size Scaled(Size size, double scale) {
    return {detail::Round(size.width, scale), detail::Round(size.height, scale)};
}

// A control's area at scale. Its edges are scaled and rounded, not its size, so that controls
// that meet or overlap by a row in the design meet or overlap at every scale; at a scale of 1 the
// area is the design's.
constexpr Area Scaled(Area area, double scale) {
    const int left = detail::Round(area.x, scale);
    const int top = detail::Round(area.y, scale);
    return {left, top, detail::Round(area.x + area.width, scale) - left,
            detail::Round(area.y + area.height, scale) - top};
}

}  // namespace unmei::layout
