#pragma once
// What a player under test reported, with the clock time of each report, and the waits for it.
#include <QElapsedTimer>
#include <QObject>

#include <cstddef>
#include <utility>
#include <vector>

namespace ParlaTest {

// How late a poll may come on a loaded machine beyond its own interval: generous, since the
// tests run in parallel on as few as two cores.
constexpr int kSlackMs = 750;

// What a player reported, with the clock time of each report.
struct SReports {
    QElapsedTimer m_Clock;
    std::vector<std::pair<qint64, int>> m_Positions; // (ms since start, position)
    std::vector<qint64> m_Ends;

    void Start() { m_Clock.start(); }
    void Pos(int a_PosMs) { m_Positions.emplace_back(m_Clock.elapsed(), a_PosMs); }
    void End() { m_Ends.push_back(m_Clock.elapsed()); }
};

// Records a learning player's position reports and range ends.
template <class TPlayer>
void Watch(TPlayer* a_Player, SReports& a_Reports)
{
    QObject::connect(a_Player, &TPlayer::sigPlayPosChanged, [&a_Reports](int p) { a_Reports.Pos(p); });
    QObject::connect(a_Player, &TPlayer::sigPlayEnded, [&a_Reports] { a_Reports.End(); });
}

bool WaitEnds(const SReports& a_Reports, size_t a_Count, int a_TimeoutMs = 10000);

// Runs the event loop for a while, for reports that must not come.
void Idle(int a_Ms);

} // namespace ParlaTest
