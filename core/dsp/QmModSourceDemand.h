#pragma once

namespace qm::qmdsp
{

// What fills a modulation buffer on demand: a reader names each source before it reads
// that source's channel, and the channel holds this block's values from then on. Sources
// nobody names in a block are never computed for it.
//
// Audio thread only, within the block that the buffer belongs to.
class QmModSourceDemand
{
public:
    // source 1..12 (channel source - 1); other values are ignored.
    virtual void requireSource (int source) noexcept = 0;

protected:
    ~QmModSourceDemand() = default;
};

} // namespace qm::qmdsp
