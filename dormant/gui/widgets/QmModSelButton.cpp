#include "dormant/gui/widgets/QmModSelButton.h"
