/*
 * WaitEnds runs the event loop until at least a_Count range ends have been recorded or the timeout
 * passes, and Idle runs it with no condition.
 */
#include "support/PlayerReports.h"

#include <QTest>

namespace ParlaTest {

bool WaitEnds(const SReports& a_Reports, size_t a_Count, int a_TimeoutMs)
{
    return QTest::qWaitFor([&] { return a_Reports.m_Ends.size() >= a_Count; }, a_TimeoutMs);
}

void Idle(int a_Ms) { QTest::qWait(a_Ms); }

} // namespace ParlaTest
