#include "foundation/core/CpuAway.h"

namespace NmThread {

int CurrentCpu() { return sched_getcpu(); }

CCpuAway::CCpuAway(int aCpu)
{
    CPU_ZERO(&m_Allowed);
    if (aCpu < 0 || aCpu >= CPU_SETSIZE || sched_getaffinity(0, sizeof(m_Allowed), &m_Allowed) != 0)
        return;
    // With that CPU alone there is nowhere else to go.
    if (!CPU_ISSET(aCpu, &m_Allowed) || CPU_COUNT(&m_Allowed) < 2)
        return;
    cpu_set_t others = m_Allowed;
    CPU_CLR(aCpu, &others);
    m_bMoved = sched_setaffinity(0, sizeof(others), &others) == 0;
}

CCpuAway::~CCpuAway()
{
    if (m_bMoved)
        sched_setaffinity(0, sizeof(m_Allowed), &m_Allowed);
}

} // namespace NmThread
