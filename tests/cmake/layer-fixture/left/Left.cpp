/*
 * Adds 1 to the base's 1 and returns 2.
 */
#include "left/Left.h"

int leftValue() { return baseValue() + 1; }
