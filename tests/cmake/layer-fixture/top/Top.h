/*
 * Declares topValue() and keeps left and right out of its includers.
 */
#pragma once

int topValue();
