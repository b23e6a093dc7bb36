/*
 * Adds the two values built on the floor: 5 + 6 = 11.
 */
#include "face/frame/Frame.h"
#include "face/one/One.h"
#include "face/two/Two.h"

int frameValue() { return oneValue() + twoValue(); }
