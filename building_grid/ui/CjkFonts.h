#pragma once

// The font choice lives with the printing library, which measures text in the same faces the
// building table shows it in.
#include "fonts/CjkFonts.h"
