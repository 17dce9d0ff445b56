#pragma once
// The two bars: the dialogue bar steps to the previous and next dialogue, the time bar 5 s back
// and forward. Both lay their buttons out alike.
#include "study/playbttn/PlayBttnBase.h"

namespace NmPlayMtrl {

// What differs between the two bars: their ids, the extra buttons' tips and their first state.
struct SPlayBttnKind {
    int mIdMtrlBegin; // then mtrl end, prgp begin, prgp end, previous, next
    const char* mTipPrev;
    const char* mTipNext;
    bool mStepsEnabled; // the extra buttons' state before the first play state
};

class FPlayBttnSteps : public FPlayBttnBase {
    Q_OBJECT
public:
    void SetPlayState(int aState) override;

protected:
    FPlayBttnSteps(QWidget* aParent, const SPlayBttnKind& aKind);
    void CreateUi() override;
    void InitBttnTips() override;
    int IdOf(QToolButton* aBttn) const override;

private:
    SPlayBttnKind m_Kind;
};

class FPlayBttnDilg : public FPlayBttnSteps {
    Q_OBJECT
public:
    explicit FPlayBttnDilg(QWidget* aParent);
};

class FPlayBttnTime : public FPlayBttnSteps {
    Q_OBJECT
public:
    explicit FPlayBttnTime(QWidget* aParent);
};

} // namespace NmPlayMtrl
