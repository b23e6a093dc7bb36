#include "dormant/gui/modulation/QmModUnitChoiceTarget.h"
