/*
 * Joins both sides above the base: 2 + 2 = 4.
 */
#include "left/Left.h"
#include "right/Right.h"
#include "top/Top.h"

int topValue() { return leftValue() + rightValue(); }
