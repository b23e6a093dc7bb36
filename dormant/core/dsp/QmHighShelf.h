#pragma once

#include "dormant/core/dsp/QmShelfFilter.h"

namespace qm::qmdsp
{

// High shelf: pre-warped gain t x s; output weights A^2, k A^2 and A - A^2.
template <typename T>
class QmHighShelf : public QmShelfFilter<T>
{
public:
    QmHighShelf() : QmShelfFilter<T> (QmShelfFilter<T>::Kind::high) {}
};

} // namespace qm::qmdsp
