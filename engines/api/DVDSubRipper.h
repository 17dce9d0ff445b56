#pragma once
// The DVD ripper of the "DiscCaption.so" engine: finds a DVD-Video disc, reads its title
// structure and rips one angle to "<output>.vob", ".idx" and ".sub" on the engine's threads.
// Plain C++ without Qt: the program and the engine compile against this one header.
// Status codes are EnDVDRipErr values.
#include "engines/api/EngineErrorCodes.h"

namespace NmDll {
namespace NmDVDRipper {

class IDVDSubRipper {
public:
    // How the ripper reports from its threads; owned by the program, outlives the ripper.
    class IDVDSubRipperCallback {
    public:
        // A message of an engine-defined type and value. Returns 0.
        virtual int OnLog(int a_Type, int a_Value, const char* a_Text) = 0;
        // Fraction of the rip done. Returns 0.
        virtual int OnProgress(double a_Fraction) = 0;
        // The rip finished with this EnDVDRipErr code (0 success). Returns 0.
        virtual int OnValue(int a_Value) = 0;
        virtual ~IDVDSubRipperCallback() = default;
    };

    // The disc's title structure, valid after OpenIFO; every object belongs to the ripper.
    class IStream {
    public:
        virtual int GetKind() const = 0;         // kDVDStream_Audio, kDVDStream_Sub, ...
        virtual const char* GetName() const = 0; // UTF-8
    protected:
        virtual ~IStream() = default;
    };
    class IStreamList {
    public:
        virtual int GetCount() const = 0;
        virtual const IStream* GetItem(int a_Index) const = 0;

    protected:
        virtual ~IStreamList() = default;
    };
    class IAngle {
    public:
        virtual int GetLengthSec() const = 0;
        virtual int GetSizeKB() const = 0;

    protected:
        virtual ~IAngle() = default;
    };
    class IProgramChain {
    public:
        virtual int GetCount() const = 0; // angles
        virtual const IAngle* GetItem(int a_Angle) const = 0;

    protected:
        virtual ~IProgramChain() = default;
    };
    class ITitleSet {
    public:
        virtual int GetCount() const = 0; // program chains
        virtual const IProgramChain* GetItem(int a_Pgc) const = 0;
        virtual const IStreamList* GetStreams(int a_Pgc) const = 0;

    protected:
        virtual ~ITitleSet() = default;
    };
    class ITitleSetList {
    public:
        virtual int GetCount() const = 0;
        virtual const ITitleSet* GetItem(int a_TitleSet) const = 0;

    protected:
        virtual ~ITitleSetList() = default;
    };

    // The operations are called from the GUI thread, but for SearchDVD and OpenIFO: a disc or a
    // mount may stall, so those two read it in processes of their own that each get a time limit
    // to answer, and the program calls them on a thread of its own so that its window goes on
    // meanwhile. While one of them runs, nothing of the ripper is called but CancelWait.
    virtual void SetCallback(IDVDSubRipperCallback* a_Callback) = 0;
    virtual int SearchDVD() = 0;               // 0 or a code
    virtual const char* GetVTSPath() = 0;      // UTF-8 path of the disc's video folder
    virtual const char16_t* GetDiscName() = 0; // zero-terminated UTF-16
    virtual int OpenIFO() = 0;                 // 0 or a code
    // From any thread: true makes a running SearchDVD or OpenIFO return kDVDRipErr_Stopped at
    // once, and every later one until CancelWait(false).
    virtual void CancelWait(bool a_Cancel) = 0;
    virtual const ITitleSetList* GetTitleSets() = 0;
    virtual int Select(int a_TitleSet, int a_Pgc, int a_Angle) = 0; // 0-based; 0 or a code
    virtual int SetOutput(const char* a_PathNoExt) = 0;             // UTF-8; 0 or a code
    virtual int StartRip() = 0;                                     // the outcome comes through OnValue
    virtual int StopRip() = 0;                                      // the rip then finishes with kDVDRipErr_Stopped
    virtual int Release(int a_Flag) = 0;                            // called with 1: deletes the ripper

protected:
    virtual ~IDVDSubRipper() = default;
};

// IStream::GetKind; other values are streams the program ignores.
constexpr int kDVDStream_Audio = 1;
constexpr int kDVDStream_Sub = 2;

} // namespace NmDVDRipper
} // namespace NmDll
