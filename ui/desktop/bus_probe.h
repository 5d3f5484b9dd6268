// SPDX-License-Identifier: MIT
// Keeps a D-Bus that does not answer from holding up the window. Qt signs in to the session bus
// and to the accessibility bus (AT-SPI) without a time limit, and its accessibility bridge waits
// on the bus's launcher and registry; a bus whose daemon has stopped would keep the window from
// ever opening or answering.
#pragma once

#include <chrono>

namespace unmei {

// Called before the application exists, with the program's arguments, which name the display Qt
// will use (-display). Asks the session bus, the accessibility bus's launcher,
// the accessibility bus Qt would use (its address from AT_SPI_BUS_ADDRESS, the root window's
// AT_SPI_BUS or the launcher) and its registry whether they answer: each a first time within
// kBusAnswerBound and, where it was silent, a second time within kBusSecondLookBound. Qt is
// pointed away from one that is silent both times (the program works without D-Bus), and
// standard error says so in Japanese and in English; for the accessibility bus, the desktop's
// notifications say so too, where the session bus answers, since they are what a screen reader
// still reads out. A bus that is missing altogether is left to Qt, which gives up on it at once.
// Without a session bus (as over ssh -X), an accessibility bus named on the root window that
// answers is named to Qt, which would not look for it. Elsewhere than on Linux it does nothing.
void AvoidSilentBuses(int argc, char** argv);

// How long a first look at a bus may take, all its steps together: far above a healthy daemon's
// answer (well under 10 ms, also on a loaded machine).
inline constexpr std::chrono::milliseconds kBusAnswerBound{200};

// How long the second look at a bus that was silent may take: a daemon that is slow at a loaded
// login gets twice as long again, and the window still opens within a second when one bus has
// stopped (both looks together).
inline constexpr std::chrono::milliseconds kBusSecondLookBound{400};

}  // namespace unmei
