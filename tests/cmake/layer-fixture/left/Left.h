/*
 * Declares leftValue() and passes baseValue() on to its includers.
 */
#pragma once

#include "base/Base.h"

int leftValue();
