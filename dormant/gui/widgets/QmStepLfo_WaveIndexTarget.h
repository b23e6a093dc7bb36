#pragma once

// What the first step-LFO wave selector tells the step editor around it: the wave that new
// steps take. The selector looks for the nearest parent implementing it and says nothing
// when there is none.
class QmStepLfo_WaveIndexTarget
{
public:
    virtual ~QmStepLfo_WaveIndexTarget() = default;
    virtual void setActiveWaveIndex (int waveIndex) = 0;
};
