#pragma once
// The dialogue-number column of the modification panes: each dialogue row's index and a
// marker at the marked position.
#include "study/script/DrawLabelPosBase.h"

namespace UIDrawMtrl {
namespace UiDrawLabel {

class WDrawLabelDilgIndx : public WDrawLabelPosBase {
    Q_OBJECT
public:
    explicit WDrawLabelDilgIndx(QWidget* aParent = nullptr);

protected:
    void paintEvent(QPaintEvent* aEvent) override;
};

} // namespace UiDrawLabel
} // namespace UIDrawMtrl
