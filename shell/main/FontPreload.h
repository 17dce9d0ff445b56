#pragma once
// fontconfig reads its configuration and every font cache the first time text is laid out, which
// costs more than Qt's whole connection to the display. Started first thing in main, that reading
// runs beside the QApplication construction instead of ahead of the first paint; once the
// application exists, the same thread fills Qt's font database while the main window's first
// widgets are built.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace UIMain {

class CFontPreload {
public:
    CFontPreload();
    ~CFontPreload();
    CFontPreload(const CFontPreload&) = delete;
    CFontPreload& operator=(const CFontPreload&) = delete;

    // The QApplication exists: Qt's font database may be filled.
    void AppStarted();
    // Before the first text: fontconfig loads once per process only if nobody else starts it
    // meanwhile, so Qt must not ask it while the configuration is still being read. Qt's own
    // font database guards itself.
    void WaitConfig();
    // Before the QApplication goes.
    void Finish();

private:
    enum class EnApp { kWaiting, kStarted, kNone };
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_bConfigRead = false;
    EnApp m_App = EnApp::kWaiting;
    std::thread m_Thread;
};

} // namespace UIMain
