// The Yes/No questions of the file helpers (open, replace: "Try again?") shown
// as message boxes. The application installs them at start-up.
#pragma once

#include "foundation/quenlarkfileutilities.h"

// The question that asks in a message box with Yes and No buttons and the
// question icon, over the given parent or, when none is given, the
// application's top window; installed with pnSetFileQuestion.
pnFileQuestion pnMessageBoxFileQuestion();
