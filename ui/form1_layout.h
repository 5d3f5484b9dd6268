// The fixed geometry of the main window, in device-independent pixels.
#pragma once

#include <QRect>
#include <QSize>

namespace unmei::layout {

inline constexpr QSize kClientSize{296, 238};

inline constexpr QRect kText1{16, 24, 169, 18};
inline constexpr QRect kLabel1{16, 8, 161, 17};
inline constexpr QRect kCommand1{192, 24, 41, 17};
inline constexpr QRect kText2{240, 24, 41, 18};
inline constexpr QRect kLabel2{240, 8, 41, 17};
inline constexpr QRect kText3{16, 64, 265, 129};
inline constexpr QRect kCommand2{104, 200, 105, 25};
inline constexpr QRect kLabel3{16, 48, 81, 17};

}  // namespace unmei::layout
