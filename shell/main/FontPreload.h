#pragma once
// fontconfig reads its configuration and every font cache the first time text is laid out, which
// costs more than Qt's whole connection to the display. Started first thing in main, that reading
// runs beside the QApplication construction instead of ahead of the first paint.
#include <thread>

namespace UIMain {

class CFontPreload {
public:
    CFontPreload();
    ~CFontPreload();
    CFontPreload(const CFontPreload&) = delete;
    CFontPreload& operator=(const CFontPreload&) = delete;

    // Before the first text: fontconfig loads once per process only if nobody else starts it
    // meanwhile, so Qt must not ask it while the preload still runs.
    void Wait();

private:
    std::thread m_Thread;
};

} // namespace UIMain
