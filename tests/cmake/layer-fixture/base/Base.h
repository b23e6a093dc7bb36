/*
 * Declares baseValue() and includes nothing, so it sits lowest.
 */
#pragma once

int baseValue();
