/*
 * Returns the constant 1 on which the left and right values build.
 */
#include "base/Base.h"

int baseValue() { return 1; }
