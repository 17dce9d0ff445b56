#include "shell/main/FontPreload.h"

#include <fontconfig/fontconfig.h>

namespace UIMain {

CFontPreload::CFontPreload()
    : m_Thread([] {
          // Sets the current configuration, the one Qt's font database then finds.
          FcInit();
      })
{}

CFontPreload::~CFontPreload() { Wait(); }

void CFontPreload::Wait()
{
    if (m_Thread.joinable())
        m_Thread.join();
}

} // namespace UIMain
