// SPDX-License-Identifier: MIT
// Keeps a D-Bus that does not answer from holding up the window. Qt signs in to the session bus
// and to the accessibility bus (AT-SPI) without a time limit, and its accessibility bridge waits
// on the bus's launcher and registry; a bus whose daemon has stopped would keep the window from
// ever opening or answering.
#pragma once

#include <chrono>

namespace unmei {

// Called before the application exists. Asks the session bus, the accessibility bus's launcher,
// the accessibility bus Qt would use (its address from AT_SPI_BUS_ADDRESS, the root window's
// AT_SPI_BUS or the launcher) and its registry whether they answer, each within kBusAnswerBound.
// Qt is pointed away from one that does not (the program works without D-Bus), and standard
// error says so in Japanese and in English. A bus that is missing altogether is left to Qt,
// which gives up on it at once. Elsewhere than on Linux and the other X11 systems it does nothing.
void AvoidSilentBuses();

// How long a bus may take to answer one step of the probe: far above a healthy daemon's answer
// (well under 10 ms, also on a loaded machine), and short enough that the window still opens
// within a second when one bus has stopped.
inline constexpr std::chrono::milliseconds kBusAnswerBound{400};

}  // namespace unmei
