#pragma once

#include "dormant/core/dsp/QmShelfFilter.h"

namespace qm::qmdsp
{

// Low shelf: pre-warped gain t / s; output weights 1, k A and A^2 - A.
template <typename T>
class QmLowShelf : public QmShelfFilter<T>
{
public:
    QmLowShelf() : QmShelfFilter<T> (QmShelfFilter<T>::Kind::low) {}
};

} // namespace qm::qmdsp
