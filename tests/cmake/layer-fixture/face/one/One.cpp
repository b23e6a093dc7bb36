/*
 * Adds 1 to the floor's 4 and returns 5.
 */
#include "face/one/One.h"

int oneValue() { return floorValue() + 1; }
