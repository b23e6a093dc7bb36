/*
 * Declares oneValue() and passes floorValue() on to its includers.
 */
#pragma once

#include "face/floor/Floor.h"

int oneValue();
