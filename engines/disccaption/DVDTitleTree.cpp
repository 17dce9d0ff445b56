/*
 * Index lookups for the title tree. Each GetItem gives the item at an index, or null when the
 * index is out of range.
 */
#include "engines/disccaption/DVDTitleTree.h"

namespace NmDiscCaption {

namespace {

template <class T>
const T* At(const std::vector<std::unique_ptr<T>>& a_Items, int a_Index)
{
    // The negative test runs first, so the size_t cast never sees a negative index.
    return a_Index >= 0 && a_Index < static_cast<int>(a_Items.size()) ? a_Items[size_t(a_Index)].get() : nullptr;
}

} // namespace

const IDVDSubRipper::IStream* CStreamList::GetItem(int a_Index) const { return At(m_Streams, a_Index); }
const IDVDSubRipper::IAngle* CProgramChain::GetItem(int a_Angle) const { return At(m_Angles, a_Angle); }
const IDVDSubRipper::IProgramChain* CTitleSet::GetItem(int a_Pgc) const { return At(m_Pgcs, a_Pgc); }
const IDVDSubRipper::ITitleSet* CTitleSetList::GetItem(int a_TitleSet) const { return At(m_Sets, a_TitleSet); }

// Null for a missing chain. Otherwise it points into the chain, valid while the chain is in
// m_Pgcs.
const IDVDSubRipper::IStreamList* CTitleSet::GetStreams(int a_Pgc) const
{
    const CProgramChain* chain = At(m_Pgcs, a_Pgc);
    return chain ? &chain->m_Streams : nullptr;
}

} // namespace NmDiscCaption
