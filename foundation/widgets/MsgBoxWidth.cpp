#include "foundation/widgets/MsgBoxWidth.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace UIBase {

namespace {
// Room of a title bar beside its text: icon, close, minimise and maximise buttons, margins.
const int kTitleBarRoom = 200;
const int kLeastWidth = 320;
} // namespace

void FitMsgBoxToTitle(QMessageBox* aBox)
{
    auto* grid = aBox ? qobject_cast<QGridLayout*>(aBox->layout()) : nullptr;
    if (grid == nullptr)
        return;
    QFont titleFont = aBox->font();
    titleFont.setBold(true);
    const int width =
        std::max(kLeastWidth, QFontMetrics(titleFont).horizontalAdvance(aBox->windowTitle()) + kTitleBarRoom);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace UIBase
