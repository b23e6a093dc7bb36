/*
 * Adds 2 to the floor's 4 and returns 6.
 */
#include "face/two/Two.h"

int twoValue() { return floorValue() + 2; }
