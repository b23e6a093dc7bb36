#pragma once

// The signal primitives of the engines in one include.
#include "core/dsp/QmLookupTable.h"
#include "core/dsp/QmModSig.h"
#include "core/dsp/QmPhasor.h"
#include "core/dsp/QmSafeNumber.h"
#include "core/dsp/QmSlide.h"
#include "core/dsp/QmSwinger.h"
#include "core/dsp/Scurve.h"
