// Pictures for the tests of the picture budget, made by the toolkit at test
// time: a few hundred bytes each, whatever size they claim.
#pragma once

#include <string>

namespace testutil {

// A picture a little beyond the budget of 100 megapixels: the toolkit's own
// decoder, which fills what the data lacks with grey, would allocate about
// 324 MB for it.
const int kBeyondBudgetWidth = 12000;
const int kBeyondBudgetHeight = 9000;

// A small JPEG made by the toolkit whose frame header claims this size: the
// data of a 16 x 16 picture that asks a decoder for width x height pixels.
std::string ClaimingJpeg(int width = kBeyondBudgetWidth, int height = kBeyondBudgetHeight);

} // namespace testutil
