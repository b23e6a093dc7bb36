/*
 * Declares frameValue() without passing on the headers its definition uses.
 */
#pragma once

int frameValue();
