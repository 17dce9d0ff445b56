#pragma once
// What a DVD page shows while a disc call runs: what it waits for and a busy bar, with the busy
// cursor over its window. The window still takes input (no application-wide wait cursor).
#include <QCursor>
#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace NmMtrlMake {
namespace NmDVD {

class TDiscBusyLine : public QWidget {
    Q_OBJECT

public:
    TDiscBusyLine(const QString& aText, QWidget* aParent);

    // Shows the line and sets the busy cursor, or hides it and gives the window back its cursor.
    void SetBusy(bool aBusy);
    bool IsBusy() const { return m_bBusy; }
    QLabel* Label() const { return mLabel; }
    QProgressBar* Bar() const { return mBar; }

private:
    QLabel* mLabel = nullptr;
    QProgressBar* mBar = nullptr;
    bool m_bBusy = false;
    // The window whose cursor was set, and what it had before.
    QPointer<QWidget> m_pWindow;
    bool m_bWindowHadCursor = false;
    QCursor m_WindowCursor;
};

} // namespace NmDVD
} // namespace NmMtrlMake
