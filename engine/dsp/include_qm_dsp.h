#pragma once

// The signal primitives of the engines in one include.
#include "engine/dsp/QmLookupTable.h"
#include "engine/dsp/QmModSig.h"
#include "engine/dsp/QmPhasor.h"
#include "engine/dsp/QmSafeNumber.h"
#include "engine/dsp/QmSlide.h"
#include "engine/dsp/QmSwinger.h"
#include "engine/dsp/Scurve.h"
