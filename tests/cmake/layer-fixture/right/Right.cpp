/*
 * Reaches 2 from the base, separately from leftValue().
 */
#include "right/Right.h"

int rightValue() { return baseValue() + 1; }
