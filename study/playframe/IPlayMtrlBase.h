#pragma once
// How a learning-mode frame drives its play frame. Results are 0 unless said otherwise.
class QKeyEvent;

namespace NmMtrlInfo {
class IMtrlInfo;
}
namespace NmSetting {
class ISetting;
}

namespace NmPlayMtrl {

class IPlayMtrlBase {
public:
    virtual int SetMtrl(NmMtrlInfo::IMtrlInfo* aMtrlInfo) = 0;
    // The user's whole setting object; the frame picks its mode's part.
    virtual int SetSetting(NmSetting::ISetting* aSetting) = 0;
    virtual int iActivate() = 0;
    virtual int iDeActivate() = 0;
    // -1 when no material is loaded; 0 also when the audio failed to open.
    virtual int iOpenMtrl() = 0;
    virtual int iCloseMtrl() = 0;
    // 0 when playing or paused was stopped, else -1.
    virtual int CtrlStop() = 0;
    // True when the key (with its modifiers) is a play hotkey, whether or not it did anything.
    virtual bool HandleKey(QKeyEvent* aEvent) = 0;
    // An EnPlayState.
    virtual int GetPlayState() = 0;
    // Dialogue frame: the current dialogue index; time frame: the position in ms.
    virtual int GetCurPos() = 0;
    // A dialogue index or a time in ms; -1 when nothing was done.
    virtual int SeekTo(int aIndxOrMs, bool aPlay) = 0;

protected:
    ~IPlayMtrlBase() = default;
};

// The kinds share one implementation of the interface, hence the virtual base.
class IPlayMtrlDilgBase : public virtual IPlayMtrlBase {
protected:
    ~IPlayMtrlDilgBase() = default;
};

class IPlayMtrlTimeBase : public virtual IPlayMtrlBase {
protected:
    ~IPlayMtrlTimeBase() = default;
};

} // namespace NmPlayMtrl
