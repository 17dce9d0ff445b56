#pragma once
// The position column of the learning panes: a faint block per dialogue row, delimiter signs
// and a marker where playing is.
#include "study/script/DrawLabelPosBase.h"

namespace UIDrawMtrl {
namespace UiDrawLabel {

class WDrawLabelLrnPos : public WDrawLabelPosBase {
    Q_OBJECT
public:
    explicit WDrawLabelLrnPos(QWidget* aParent = nullptr);

protected:
    void paintEvent(QPaintEvent* aEvent) override;
};

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
