#include "dormant/gui/widgets/QmStepLfo_WaveIndexTarget.h"
