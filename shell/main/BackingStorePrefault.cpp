/*
 * Prefaults a window's backing store once: a CShowWatch parented to the window filters its events
 * until the first Show. On that Show it stops watching, sizes the backing store to the screen's
 * available area and hands the address range of the store's image to a pool thread, which asks the
 * kernel to populate those pages for writing. The watcher then deletes itself. A store whose paint
 * device is not an image, or a window without a store or screen, is left to fault its pages in as
 * it paints.
 */
#include "shell/main/BackingStorePrefault.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QScreen>
#include <QThreadPool>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#ifndef MADV_POPULATE_WRITE
// Defined here so the code still builds against headers that lack the name; a kernel that does not
// know the advice only rejects the call.
#define MADV_POPULATE_WRITE 23
#endif

namespace UIMain {

namespace {

// Where the kernel cannot populate (before Linux 5.14), the paint faults the pages in as before.
// A range unmapped meanwhile, the window gone, only makes the call fail.
void PopulatePages(std::uintptr_t aBegin, std::uintptr_t aEnd)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // madvise needs a page-aligned start. With 4096-byte pages, a start of 0x1234 becomes 0x1000
    // and the length grows by 0x234.
    const std::uintptr_t begin = aBegin & ~(page - 1);
    madvise(reinterpret_cast<void*>(begin), aEnd - begin, MADV_POPULATE_WRITE);
}

class CShowWatch : public QObject {
public:
    // Being a child of the window, the watcher is deleted with it if Show never arrives.
    explicit CShowWatch(QWidget* aWindow) : QObject(aWindow), m_pWindow(aWindow) { aWindow->installEventFilter(this); }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override
    {
        // Sent once the native window exists, before it is mapped.
        if (aWatched == m_pWindow && aEvent->type() == QEvent::Show) {
            m_pWindow->removeEventFilter(this);
            Prefault();
            deleteLater();
        }
        // The event is never consumed, so the window's own show handling still runs.
        return false;
    }

private:
    void Prefault()
    {
        QBackingStore* store = m_pWindow->backingStore();
        QScreen* screen = m_pWindow->screen();
        if (store == nullptr || screen == nullptr)
            return;
        store->resize(screen->availableGeometry().size());
        // The empty region opens the paint only to reach the store's paint device; the endPaint
        // below closes it.
        store->beginPaint(QRegion());
        const QPaintDevice* device = store->paintDevice();
        if (device != nullptr && device->devType() == QInternal::Image) {
            const auto* image = static_cast<const QImage*>(device);
            // Only the two addresses go to the pool thread, not the image.
            const auto begin = reinterpret_cast<std::uintptr_t>(image->constBits());
            const std::uintptr_t end = begin + std::uintptr_t(image->sizeInBytes());
            if (begin != 0)
                QThreadPool::globalInstance()->start([begin, end] { PopulatePages(begin, end); });
        }
        store->endPaint();
    }

    QWidget* const m_pWindow;
};

} // namespace

void PrefaultBackingStore(QWidget* aWindow) { new CShowWatch(aWindow); }

} // namespace UIMain
