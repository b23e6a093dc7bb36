/*
 * Passes topValue() on unchanged, which makes it 4.
 */
#include "face/floor/Floor.h"

int floorValue() { return topValue(); }
