#include "modulation/LfoDataImpl.h"
#include "modulation/MacroDataImpl.h"
#include "modulation/ModGlobalDataImpl.h"
#include "modulation/MpeDataImpl.h"
#include "modulation/ProbLfoDataImpl.h"
#include "modulation/QmMod2_EngineBaseImpl.h"
#include "modulation/QmMod_LfoEngineImpl.h"
#include "modulation/QmMod_LookupTableImpl.h"
#include "modulation/QmMod_MacroEngineImpl.h"
#include "modulation/QmMod_MpeEngineImpl.h"
#include "modulation/QmMod_ProbLfoEngineImpl.h"
#include "modulation/QmMod_SahEngineImpl.h"
#include "modulation/QmMod_StepLfoEngineImpl.h"
#include "modulation/QmPelo2_ModHandlerImpl.h"
#include "modulation/QmPelo2_ModUnitEngineImpl.h"
#include "modulation/RndSigGenImpl.h"
#include "modulation/SahDataImpl.h"
#include "modulation/StepLfoDataImpl.h"

// The double-precision instance of the modulation templates. Nothing live constructs it;
// the differences from the float instance are typed into the templates themselves (the
// values each keeps in single precision), so no engine exists twice.
template class LfoData<double>;
template class MacroData<double>;
template class ModGlobalData<double>;
template class MpeData<double>;
template class ProbLfoData<double>;
template class SahData<double>;
template class StepLfoData<double>;
template class RndSigGen<double>;
template class QmMod_LookupTable<double>;
template class QmMod2_EngineBase<double>;
template class QmMod_LfoEngine<double>;
template class QmMod_MpeEngine<double>;
template class QmMod_MacroEngine<double>;
template class QmMod_ProbLfoEngine<double>;
template class QmMod_SahEngine<double>;
template class QmMod_StepLfoEngine<double>;
template class QmPelo2_ModUnitEngine<double>;
template class QmPelo2_ModHandler<double>;
