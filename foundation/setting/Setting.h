#pragma once
// The current user's settings: one object tree, loaded from and saved to the per-user XML
// setting file. Values change in memory through the setters; only UpdateToSettingFile
// writes the file.
#include "foundation/setting/SettingEnums.h"
#include "foundation/xml/XmlDocument.h"

namespace NmSetting {

class ISettingGlbl {
public:
    virtual bool GetShowTips() const = 0;
    virtual int SetShowTips(bool aShow) = 0;
    virtual ~ISettingGlbl() {}
};

// Script display options of one mode.
class ISettingDrawDilg {
public:
    virtual bool GetShowTarget() const = 0;
    virtual int SetShowTarget(bool aShow) = 0;
    virtual bool GetShowNative() const = 0;
    virtual int SetShowNative(bool aShow) = 0;
    virtual ~ISettingDrawDilg() {}
};

namespace NmSettingPlayCtrl {

// Play-control options common to every mode.
class ISettingPlayCtrlBase {
public:
    virtual EnMtrlEnd GetMtrlEnd() const = 0;
    virtual int SetMtrlEnd(EnMtrlEnd aValue) = 0;
    virtual EnPrgpEndOper GetPrgpEndOper() const = 0;
    virtual int SetPrgpEndOper(EnPrgpEndOper aValue) = 0;
    virtual bool GetPrgpMode() const = 0;
    virtual int SetPrgpMode(bool aValue) = 0;
    virtual int GetPrgpRepeatTimes() const = 0;
    virtual int SetPrgpRepeatTimes(int aValue) = 0;
    virtual ~ISettingPlayCtrlBase() {}
};

// Extensive listening: played by time.
class ISettingPlayCtrlTime : public ISettingPlayCtrlBase {
public:
    virtual int LoadSettingFromFile(NmXml::CXmlElement aElement) = 0;
    virtual int UpdateSettingToFile(NmXml::CXmlElement aElement) const = 0;
};

// Intensive listening and imitation: played dialogue by dialogue.
class ISettingPlayCtrlDilg : public ISettingPlayCtrlBase {
public:
    virtual EnNxtDlgOper GetNxtDlgOper() const = 0;
    virtual int SetNxtDlgOper(EnNxtDlgOper aValue) = 0;
    // Times each dialogue is played.
    virtual int GetRepeatTimes() const = 0;
    virtual int SetRepeatTimes(int aValue) = 0;
    // Pause between the plays of a dialogue, in seconds.
    virtual int GetIntervalBtwnDilgs() const = 0;
    virtual int SetIntervalBtwnDilgs(int aValue) = 0;
    // Selects dialogues by comparing their difficulty mark with CmpNum.
    virtual EnCmpRltn GetCmpRltn() const = 0;
    virtual int SetCmpRltn(EnCmpRltn aValue) = 0;
    virtual int GetCmpNum() const = 0;
    virtual int SetCmpNum(int aValue) = 0;
    virtual int LoadSettingFromFile(NmXml::CXmlElement aElement) = 0;
    virtual int UpdateSettingToFile(NmXml::CXmlElement aElement) const = 0;
};

} // namespace NmSettingPlayCtrl

class ISettingExtn {
public:
    virtual ISettingDrawDilg* GetDrawDilg() = 0;
    virtual NmSettingPlayCtrl::ISettingPlayCtrlTime* GetPlayCtrl() = 0;
    // A flag the frame keeps for the run; it is never stored and false after every load.
    virtual bool GetUnsavedFlag() const = 0;
    virtual int SetUnsavedFlag(bool aValue) = 0;
    virtual ~ISettingExtn() {}
};

class ISettingListen {
public:
    virtual ISettingDrawDilg* GetDrawDilg() = 0;
    virtual NmSettingPlayCtrl::ISettingPlayCtrlDilg* GetPlayCtrl() = 0;
    virtual ~ISettingListen() {}
};

// The imitation mode has no frame; its section is kept in the file all the same.
class ISettingImitate {
public:
    virtual ISettingDrawDilg* GetDrawDilg() = 0;
    virtual NmSettingPlayCtrl::ISettingPlayCtrlDilg* GetPlayCtrl() = 0;
    virtual ~ISettingImitate() {}
};

class ISettingModify {
public:
    // Both columns are shown again after every load, whatever the file holds.
    virtual ISettingDrawDilg* GetDrawDilg() = 0;
    // Never stored; false after every load.
    virtual bool GetUnsavedFlag() const = 0;
    virtual int SetUnsavedFlag(bool aValue) = 0;
    virtual ~ISettingModify() {}
};

// The creation wizards' settings.
class ISettingMtrlMake {
public:
    virtual EnAudioQ GetAudioQ() const = 0;
    virtual int SetAudioQ(EnAudioQ aValue) = 0;
    // The folder last used for input files (UTF-8); valid until the next change.
    virtual const char* GetRawStffDir() const = 0;
    // Copies the text; null counts as empty.
    virtual int SetRawStffDir(const char* aDir) = 0;
    virtual ~ISettingMtrlMake() {}
};

class ISetting {
public:
    // aPath (UTF-8) is remembered for the save. Every value is set to its default first,
    // so no value may be read before the first call. 0 when the file exists (whatever it
    // holds), -1 when it does not.
    virtual int LoadFromSettingFile(const char* aPath) = 0;
    // Writes every value to the remembered file. 0 when the file holds them (also when it
    // already did and nothing was written), -1 when no file was remembered or the file
    // could not be written; the old file then stays as it was.
    virtual int UpdateToSettingFile() = 0;
    virtual ISettingGlbl* GetGlbl() = 0;
    virtual ISettingExtn* GetExtn() = 0;
    virtual ISettingListen* GetListen() = 0;
    virtual ISettingImitate* GetImitate() = 0;
    virtual ISettingModify* GetModify() = 0;
    virtual ISettingMtrlMake* GetMtrlMake() = 0;
    virtual ~ISetting() {}
};

// A new setting tree (null when memory is short); the caller deletes it.
ISetting* CreateSetting();

} // namespace NmSetting
