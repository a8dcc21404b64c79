// The Yes/No questions of the file helpers (open, replace: "Try again?") shown
// as message boxes. The application installs them at start-up.
#pragma once

// Makes the file helpers of the base library ask their questions in a message
// box with Yes and No buttons and the question icon, over the given parent or,
// when none is given, the application's top window.
void pnInstallFileQuestions();
