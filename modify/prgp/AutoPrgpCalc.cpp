#include "modify/prgp/AutoPrgpCalc.h"

#include "mtrlinfo/facade/IMtrlInfoFixed.h"

#include <cstdint>
#include <iterator>

namespace NmPlayMtrlModi {
namespace NmChpt {

namespace {

// The passes work on dialogue indexes c >= 1: the boundary lies just before dialogue c.
class CAutoPrgp {
public:
    CAutoPrgp(NmMtrlInfo::IMtrlInfoFixed* aFixed, int aN)
        : m_M(aFixed->getDilgCount()), m_W(int(aN * 0.2)), m_S(int(aN * 0.6)), m_L(int(aN * 1.8))
    {
        m_Begin.resize(m_M);
        m_End.resize(m_M);
        for (int i = 0; i < m_M; ++i) {
            m_Begin[i] = aFixed->getDilgBeginMs(i);
            m_End[i] = aFixed->getDilgEndMs(i);
        }
        const int k = aN > 0 ? m_M / aN : 0;
        if (k >= 2) {
            const double step = double(m_M) / k;
            for (int j = 1; j < k; ++j)
                m_Dlmts.push_back(int(j * step));
        }
    }

    std::vector<int> Run()
    {
        for (int pass = 0; pass < 10; ++pass) {
            Move();
            Split();
            Drop();
        }
        std::vector<int> times;
        times.reserve(m_Dlmts.size());
        for (int c : m_Dlmts) {
            const int t = c == 0 ? m_Begin[0] : int((int64_t(m_End[c - 1]) + m_Begin[c]) / 2);
            // Two delimiters that moved into one gap would leave an empty paragraph between them.
            if (times.empty() || t > times.back())
                times.push_back(t);
        }
        return times;
    }

private:
    int Clamp(int aIndx) const
    {
        if (aIndx <= 0)
            aIndx = 1;
        if (aIndx >= m_M)
            aIndx = m_M - 1;
        return aIndx;
    }

    // Each delimiter goes to the largest positive gap within W dialogues, the first of equals.
    void Move()
    {
        for (int& c : m_Dlmts) {
            const int lo = Clamp(c - m_W);
            const int hi = Clamp(c + m_W);
            int best = c;
            int64_t bestGap = 0;
            int64_t prevEnd = m_End[lo - 1];
            for (int k = lo; k <= hi; ++k) {
                const int64_t gap = m_Begin[k] - prevEnd;
                if (gap > bestGap) {
                    best = k;
                    bestGap = gap;
                }
                prevEnd = m_End[k];
            }
            c = best;
        }
    }

    // A paragraph longer than L dialogues gets a delimiter in its middle.
    void Split()
    {
        std::vector<int> out;
        out.reserve(m_Dlmts.size() * 2);
        int prev = 0;
        for (int d : m_Dlmts) {
            if (d - prev > m_L)
                out.push_back((prev + d) / 2);
            out.push_back(d);
            prev = d;
        }
        m_Dlmts.swap(out);
    }

    // A delimiter between two short paragraphs goes; the neighbours are those before the pass.
    void Drop()
    {
        const size_t n = m_Dlmts.size();
        if (n <= 1)
            return;
        std::vector<int> out;
        out.reserve(n);
        int prev = 0;
        for (size_t i = 0; i < n; ++i) {
            const int d = m_Dlmts[i];
            const int next = i + 1 < n ? m_Dlmts[i + 1] : m_M;
            if (d - prev > m_S || next - d > m_S)
                out.push_back(d);
            prev = d;
        }
        m_Dlmts.swap(out);
    }

    const int m_M;
    const int m_W, m_S, m_L;
    std::vector<int> m_Begin, m_End;
    std::vector<int> m_Dlmts;
};

} // namespace

int AutoPrgpDilgCountAt(int aIndx)
{
    if (aIndx < 0 || aIndx >= int(std::size(kAutoPrgpDilgCounts)))
        return 22;
    return kAutoPrgpDilgCounts[aIndx];
}

std::vector<int> CalcAutoPrgpDlmtTimes(NmMtrlInfo::IMtrlInfoFixed* aFixed, int aDilgsPerPrgp)
{
    if (aFixed == nullptr || aFixed->getDilgCount() < 2)
        return {};
    return CAutoPrgp(aFixed, aDilgsPerPrgp).Run();
}

} // namespace NmChpt
} // namespace NmPlayMtrlModi
