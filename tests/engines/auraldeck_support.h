#pragma once
// Shared by the AuralDeck tests: records what the engine logs through the program's callback.
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engines/api/DllDbgLogCallback.h"

namespace ParlaTest {

// A log callback as the program hands it over: reference counted, callable from any thread.
class CRecordingLog final : public NmDbg::IDllDbgLogCallback {
public:
    int AddRef() override
    {
        ++m_Refs;
        return 0;
    }
    int Release() override
    {
        --m_Refs; // owned by the test; never deletes itself
        return 0;
    }
    int Log(int a_Level, const char* a_A, const char* a_B) override
    {
        return LogText(a_Level, (std::string(a_A ? a_A : "") + " " + (a_B ? a_B : "")).c_str());
    }
    int LogText(int a_Level, const char* a_Text) override
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Lines.push_back(std::to_string(a_Level) + " " + (a_Text ? a_Text : ""));
        return 0;
    }

    int Refs() const { return m_Refs; }
    size_t LineCount()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Lines.size();
    }
    std::string Joined()
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::string all;
        for (const std::string& line : m_Lines)
            all += line;
        return all;
    }

private:
    std::atomic<int> m_Refs{1};
    std::mutex m_Lock;
    std::vector<std::string> m_Lines;
};

} // namespace ParlaTest
