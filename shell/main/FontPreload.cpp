#include "shell/main/FontPreload.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace UIMain {

CFontPreload::CFontPreload() : m_Thread([this] { Run(); }) {}

CFontPreload::~CFontPreload() { Finish(); }

void CFontPreload::Run()
{
    // Sets the current configuration, the one Qt's font database then finds.
    FcInit();
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_bConfigRead = true;
    m_Changed.notify_all();
    m_Changed.wait(lock, [this] { return m_App != EnApp::kWaiting; });
    if (m_App != EnApp::kStarted)
        return;
    lock.unlock();
    // Lists every font once; the main thread waits on Qt's own lock only if it asks meanwhile.
    QFontDatabase::families();
}

void CFontPreload::AppStarted()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_App = EnApp::kStarted;
    m_Changed.notify_all();
}

void CFontPreload::WaitConfig()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Changed.wait(lock, [this] { return m_bConfigRead; });
}

void CFontPreload::Finish()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_App == EnApp::kWaiting)
            m_App = EnApp::kNone;
        m_Changed.notify_all();
    }
    if (m_Thread.joinable())
        m_Thread.join();
}

} // namespace UIMain
