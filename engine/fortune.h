// SPDX-License-Identifier: MIT
// The fortune engine: plain C++ with no dependency beyond the standard library.
#pragma once

#include "append_line.h"
#include "catalogue.h"
#include "compute_fortune.h"
#include "errors.h"
#include "fortune_types.h"
#include "sum_digits.h"
