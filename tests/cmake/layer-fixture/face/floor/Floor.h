/*
 * Declares floorValue() and brings in the header its definition needs.
 */
#pragma once

#include "top/Top.h"

int floorValue();
