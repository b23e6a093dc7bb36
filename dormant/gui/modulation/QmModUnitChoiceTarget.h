#pragma once

// A main panel that switches units when a unit editor inside it reports a chosen unit.
class QmModUnitChoiceTarget
{
public:
    virtual ~QmModUnitChoiceTarget() = default;
    virtual void modSelButtonClicked (int unitIndex) = 0;
};
