/*
 * Turns numeric status codes from the engine libraries, audio, subtitles, DVD ripping and
 * materials into texts for the user. Each family has its own table pairing a code with an
 * untranslated source text. Translate finds the code with FindText, passes the text through
 * QCoreApplication::translate under the family's context and fills in "%1". A code missing from
 * its table gives an empty string. GetDllLoadErrLogText stands apart from this: it builds
 * untranslated English lines for the log.
 */
#include "foundation/app/ErrorProcessing.h"

#include "foundation/dbglog/DbgLogMain.h"
#include "foundation/app/DllLoadErr.h"
#include "foundation/files/StrConv.h"

#include <QCoreApplication>

namespace {

// The texts stand in QT_TRANSLATE_NOOP so that lupdate finds them with their contexts; they
// are translation keys and must stay exactly as they are, misspellings included.
struct SErrText {
    // The status code as the reporting layer returns it; lookups compare it exactly.
    int code;
    // The untranslated source text, which is also the translation key; it may hold one "%1" place
    // holder.
    const char* text;
};

// Each context must equal the literal given to QT_TRANSLATE_NOOP in its tables. lupdate stores
// that literal and translate looks up with this constant, so any mismatch leaves the English
// source text on screen.
const char kCtxDllLoad[] = "QtAppDll";
const char kCtxErrProc[] = "CErrorProcessing";
const char kCtxConvert[] = "TFFmpeg";
const char kCtxVobSub[] = "TVobSubLoader";
const char kCtxDVDRip[] = "TDVDRipper";

// These codes equal the EnDllLoadErr values. %1 takes the library name, and each text ends in a
// line break, so the system text that GetDllLoadErrBoxText appends starts on its own line.
const SErrText kDllLoadTexts[] = {
    {0x10100001, QT_TRANSLATE_NOOP("QtAppDll", "Cannot load dll \"%1\"!\n")},
    {0x10100002, QT_TRANSLATE_NOOP("QtAppDll", "Incorrect version of dll \"%1\"!\n")},
    {0x10100003, QT_TRANSLATE_NOOP("QtAppDll", "Canot get interface \"%1\"!\n")},
};

// Errors of the audio player library; where %1 appears, it takes the audio file name.
const SErrText kAudioTexts[] = {
    {0x20000000, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error!")},
    {0x20000001, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot find the audio file:\n  \"%1\"!")},
    {0x20000002, QT_TRANSLATE_NOOP("CErrorProcessing", "Alloc momery error!")},
    {0x20000003, QT_TRANSLATE_NOOP("CErrorProcessing", "Audio file haven't opened!")},
    {0x20000004, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot play!")},
    {0x20000005, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot support this type of audio file:\n  \"%1\"!")},
    {0x20000006,
     QT_TRANSLATE_NOOP("CErrorProcessing", "No wave device exit, please install a sound card & its driver!")},
    {0x20000007, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open the default wave out device!")},
};

// Converter errors: none has a place holder, and every text starts with the library's name.
const SErrText kConvertTexts[] = {
    {0x3000001, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Internal error.")},
    {0x3000002, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot open input file.")},
    {0x3000003, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Unupported file formate.")},
    {0x3000004, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Unknown codec.")},
    {0x3000005, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Invalid codec type.")},
    {0x3000006, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot find input stream.")},
    {0x3000007, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot find input audio track.")},
    {0x3000008, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot find decoder.")},
    {0x3000009, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot open decoder.")},
    {0x300000a, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Failed to decode audio.")},
    {0x300000b, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot find output format.")},
    {0x300000c, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot create audio file.")},
    {0x300000d, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot init resample context.")},
    {0x300000e, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot convert sample format.")},
    {0x300000f, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Write file error.")},
    {0x3000010, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Unsupported output codec.")},
    {0x3000011, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Cannot open output codec.")},
    {0x3000012, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: No input stream for one output stream.")},
    {0x3000013, QT_TRANSLATE_NOOP("TFFmpeg", "TranscodeKit: Decoding error.")},
};

// Text-subtitle and VobSub codes overlap. 0x40001 reads "Have no input file!" here but "Internal
// dll error." in kVobSubTexts, so a code has a meaning only together with its table.
const SErrText kTxtSubTexts[] = {
    {0x40000, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error!")},
    {0x40001, QT_TRANSLATE_NOOP("CErrorProcessing", "Have no input file!")},
    {0x40002, QT_TRANSLATE_NOOP("CErrorProcessing", "Parsing subtitle file error!")},
};

// This table has a context of its own, so its "Unknown error." is translated apart from the
// "Unknown error!" entries under CErrorProcessing.
const SErrText kVobSubTexts[] = {
    {0x40000, QT_TRANSLATE_NOOP("TVobSubLoader", "Unknown error.")},
    {0x40001, QT_TRANSLATE_NOOP("TVobSubLoader", "Internal dll error.")},
    {0x40002, QT_TRANSLATE_NOOP("TVobSubLoader", "Have no input file.")},
    {0x40003, QT_TRANSLATE_NOOP("TVobSubLoader", "Open .idx file error.")},
    {0x40004, QT_TRANSLATE_NOOP("TVobSubLoader", "Open .sub file error.")},
    {0x40005, QT_TRANSLATE_NOOP("TVobSubLoader", "Open .ifo file error.")},
    {0x40006, QT_TRANSLATE_NOOP("TVobSubLoader", "Parse .idx file error.")},
    {0x40007, QT_TRANSLATE_NOOP("TVobSubLoader", "Cannot load unrar.dll.")},
    {0x40008, QT_TRANSLATE_NOOP("TVobSubLoader", "unrar.dll is invalid")},
    {0x40009, QT_TRANSLATE_NOOP("TVobSubLoader", "Cannot open .rar file.")},
    {0x4000a, QT_TRANSLATE_NOOP("TVobSubLoader", "Cannot process .rar file.")},
};

// 0x41001 (stopped by the user) and 0x4100b have no text.
const SErrText kDVDRipTexts[] = {
    {0x41000, QT_TRANSLATE_NOOP("TDVDRipper", "Unknown error.")},
    {0x41002, QT_TRANSLATE_NOOP("TDVDRipper", "Programming bug.")},
    {0x41003,
     QT_TRANSLATE_NOOP("TDVDRipper", "No disc found\n Put DVD disc into drive, click SearchDVD button again.")},
    {0x41004, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot unlock disc with aspi.")},
    {0x41005, QT_TRANSLATE_NOOP("TDVDRipper", "Some files are still locked. Try to unlock with a player.")},
    {0x41006, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot find any file.")},
    {0x41007,
     QT_TRANSLATE_NOOP("TDVDRipper",
                       "Cannot open some file. Maybe those files are still locked. Try to unlock with a player.")},
    {0x41008,
     QT_TRANSLATE_NOOP("TDVDRipper",
                       "Cannot read some file. Maybe those files are still locked. Try to unlock with a player.")},
    {0x41009, QT_TRANSLATE_NOOP("TDVDRipper", "Search path is not a valid dvd path.")},
    {0x4100a, QT_TRANSLATE_NOOP("TDVDRipper", "No vts path. Please search dvd path first.")},
    {0x4100c, QT_TRANSLATE_NOOP("TDVDRipper", "Invalid ifo file name.")},
    {0x4100d, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot open ifo file.")},
    {0x4100e, QT_TRANSLATE_NOOP("TDVDRipper", "Ifo file format error.")},
    {0x4100f, QT_TRANSLATE_NOOP("TDVDRipper", "No .vob file found under this folder.")},
    {0x41010, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot open vob file.")},
    {0x41011, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot read vob file. The disk might be corrupted.")},
    {0x41012, QT_TRANSLATE_NOOP("TDVDRipper", "Invalid PGC index for ripping.")},
    {0x41013, QT_TRANSLATE_NOOP("TDVDRipper", "Invalid angle index for ripping.")},
    {0x41014, QT_TRANSLATE_NOOP("TDVDRipper", "No language ID selected.")},
    {0x41015, QT_TRANSLATE_NOOP("TDVDRipper", "No vobcell selected.")},
    {0x41016, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot open the audio out file.")},
    {0x41017, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot write audio data to file.")},
    {0x41018, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot find vob key. Please use another DVD ripping software")},
    {0x41019, QT_TRANSLATE_NOOP("TDVDRipper", "Bad sector header encounted. Disc is corrupted.")},
    {0x4101a, QT_TRANSLATE_NOOP("TDVDRipper", "It is not a valid DVD-Video disk.")},
    {0x4101b, QT_TRANSLATE_NOOP("TDVDRipper", "Cannot save idx/sub file.")},
    {0x4101c, QT_TRANSLATE_NOOP("TDVDRipper", "No vob subtitles exists.")},
};

// Material codes by value: the material model owns EnMtrlErr, which this layer cannot include.
// Version-2 materials: 0x10000008 and 0x1000000d have no text.
const SErrText kMtrlTexts[] = {
    {0x10000002, QT_TRANSLATE_NOOP("CErrorProcessing", "Incorrect directory \"%1\"!")},
    {0x10000003, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error to open \"%1\"!")},
    {0x10000004, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mf2\" donot exist!")},
    {0x10000005, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mf2\" is unreadable!")},
    {0x10000006,
     QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mf2\" is unwritable, make sure learning materials in hard disk!")},
    {0x10000007, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open \"%1.mf2\"!")},
    {0x10000009, QT_TRANSLATE_NOOP("CErrorProcessing", "Loading \"%1.mf2\" error!")},
    {0x1000000a, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mf2\" format error!")},
    {0x1000000b,
     QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot parse this version of .mtf file.\nPlease update this software")},
    {0x1000000c, QT_TRANSLATE_NOOP("CErrorProcessing", "Open \"%1.mf2\" for writing error!")},
    {0x1000000e, QT_TRANSLATE_NOOP("CErrorProcessing", "Writing \"%1.mf2\" error!")},
    {0x1000000f, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error to open \"%1\"!")},
    {0x10000010, QT_TRANSLATE_NOOP("CErrorProcessing", "History file of \"%1\" donot exist!")},
    {0x10000011, QT_TRANSLATE_NOOP("CErrorProcessing", "hist file \"%1\" is unreadable!")},
    {0x10000012, QT_TRANSLATE_NOOP("CErrorProcessing",
                                   "hist file \"%1\" is unwritable, make sure learning materials in hard disk!")},
    {0x10000013, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open the history file of \"%1\"!")},
    {0x10000014, QT_TRANSLATE_NOOP("CErrorProcessing", "Loading the history file of \"%1\" error!")},
    {0x10000015, QT_TRANSLATE_NOOP("CErrorProcessing", "Format of the history file \"%1\" error!")},
    {0x10000016,
     QT_TRANSLATE_NOOP("CErrorProcessing",
                       "This version cannot parse this version of the history file.Please update this software")},
    {0x10000017, QT_TRANSLATE_NOOP("CErrorProcessing", "Open the history file of \"%1\" for writing error!")},
    {0x10000018, QT_TRANSLATE_NOOP("CErrorProcessing", "Writing the history file of \"%1\" error!")},
    {0x10000019,
     QT_TRANSLATE_NOOP("CErrorProcessing", "The material \"%1\" was changed on disk since it was opened: the edits "
                                           "and the study progress of this opening are not saved.")},
};

// Version-1 materials: 0x10000009, 0x1000000e and 0x1000000f have no text.
const SErrText kMtrlV1Texts[] = {
    {0x10000002, QT_TRANSLATE_NOOP("CErrorProcessing", "Incorrect directory \"%1\"!")},
    {0x10000003, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error to open \"%1\"!")},
    {0x10000004, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mtf\" donot exist!")},
    {0x10000005, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mtf\" is unreadable!")},
    {0x10000006,
     QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mtf\" is unwritable, make sure learning materials in hard disk!")},
    {0x10000007, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open \"%1.mtf\"!")},
    {0x10000008, QT_TRANSLATE_NOOP("CErrorProcessing", "Loading \"%1.mtf\" error!")},
    {0x1000000a, QT_TRANSLATE_NOOP("CErrorProcessing", "\"%1.mtf\" format error!")},
    {0x1000000b,
     QT_TRANSLATE_NOOP("CErrorProcessing",
                       "This version cannot parse higher version of .mtf file.\nPlease update this software")},
    {0x1000000c, QT_TRANSLATE_NOOP("CErrorProcessing", "Open \"%1.mtf\" for writing error!")},
    {0x1000000d, QT_TRANSLATE_NOOP("CErrorProcessing", "Writing \"%1.mtf\" error!")},
    {0x10000010, QT_TRANSLATE_NOOP("CErrorProcessing", "Unknown error to open \"%1\"!")},
    {0x10000011, QT_TRANSLATE_NOOP("CErrorProcessing", "History file of \"%1\" donot exist!")},
    {0x10000012, QT_TRANSLATE_NOOP("CErrorProcessing", "hist file \"%1\" is unreadable!")},
    {0x10000013, QT_TRANSLATE_NOOP("CErrorProcessing",
                                   "hist file \"%1\" is unwritable, make sure learning materials in hard disk!")},
    {0x10000014, QT_TRANSLATE_NOOP("CErrorProcessing", "Cannot open the history file of \"%1\"!")},
    {0x10000015, QT_TRANSLATE_NOOP("CErrorProcessing", "Loading the history file of \"%1\" error!")},
    {0x10000016, QT_TRANSLATE_NOOP("CErrorProcessing", "Format of the history file \"%1\" error!")},
    {0x10000017,
     QT_TRANSLATE_NOOP("CErrorProcessing",
                       "This version cannot parse higher version of the history file.Please update this software")},
    {0x10000018, QT_TRANSLATE_NOOP("CErrorProcessing", "Open the history file of \"%1\" for writing error!")},
    {0x10000019, QT_TRANSLATE_NOOP("CErrorProcessing", "Writing the history file of \"%1\" error!")},
};

// A linear search that returns the first entry with aCode, or null. Taking the array by reference
// lets N follow from the table, so only a real array can be passed, not a pointer.
template <size_t N>
const char* FindText(const SErrText (&aTable)[N], int aCode)
{
    for (const SErrText& entry : aTable) {
        if (entry.code == aCode)
            return entry.text;
    }
    return nullptr;
}

// The translated text of aCode with aArg in place of "%1"; empty when the code has no text.
template <size_t N>
QString Translate(const char* aContext, const SErrText (&aTable)[N], int aCode, const QString& aArg = QString())
{
    // Example: GetMtrlErrText(0x10000007, "Lesson1") finds "Cannot open \"%1.mf2\"!" and returns
    // its translation with %1 replaced, which is "Cannot open \"Lesson1.mf2\"!" when no
    // translation is loaded.
    const char* source = FindText(aTable, aCode);
    // An unknown code gives an empty string rather than a generic text, which leaves any fallback
    // to the caller.
    if (source == nullptr)
        return QString();
    // translate returns the source text itself when no translation for this context and text is
    // loaded.
    const QString text = QCoreApplication::translate(aContext, source);
    // Only texts with a place holder take the argument (QString::arg warns otherwise).
    return text.contains(QLatin1String("%1")) ? text.arg(aArg) : text;
}

} // namespace

namespace CErrorProcessing {

// Takes an EnDllLoadErr code; any other value gives an empty string.
QString GetDllLoadErrText(int aCode, const QString& aName)
{
    return Translate(kCtxDllLoad, kDllLoadTexts, aCode, aName);
}

// aFile fills the "%1" of the texts that name a file; the other texts ignore it.
QString GetAudioErrText(int aCode, const QString& aFile) { return Translate(kCtxErrProc, kAudioTexts, aCode, aFile); }

// Codes outside 0x3000001..0x3000013 give an empty string.
QString GetConvertErrText(int aCode) { return Translate(kCtxConvert, kConvertTexts, aCode); }

// Covers only the text-subtitle codes 0x40000 to 0x40002.
QString GetTxtSubErrText(int aCode) { return Translate(kCtxErrProc, kTxtSubTexts, aCode); }

// None of the VobSub texts has a place holder, so no argument is passed.
QString GetVobSubErrText(int aCode) { return Translate(kCtxVobSub, kVobSubTexts, aCode); }

// None of the ripper texts has a place holder, so no argument is passed.
QString GetDVDRipErrText(int aCode) { return Translate(kCtxDVDRip, kDVDRipTexts, aCode); }

// For version-2 materials (".mf2"). The two material tables give some codes different meanings:
// 0x10000010 is a missing history file here but "Unknown error to open" in kMtrlV1Texts, so
// callers must choose by the material's version.
QString GetMtrlErrText(int aCode, const QString& aName) { return Translate(kCtxErrProc, kMtrlTexts, aCode, aName); }

// For version-1 materials (".mtf"); 0x10000008 has a text here but none in kMtrlTexts.
QString GetMtrlV1ErrText(int aCode, const QString& aName) { return Translate(kCtxErrProc, kMtrlV1Texts, aCode, aName); }

// Returns the translated text followed directly by aSysErr, which is read in the local 8-bit
// encoding. A null aSysErr gives only the translated text, and an unknown code gives only the
// system text.
QString GetDllLoadErrBoxText(int aCode, const QString& aName, const char* aSysErr)
{
    QString text = GetDllLoadErrText(aCode, aName);
    // Nothing is put between the two parts; the translated text's own trailing line break
    // separates them.
    if (aSysErr != nullptr)
        text += QString::fromLocal8Bit(aSysErr);
    return text;
}

// Builds an untranslated English line for the log, with aName unquoted, unlike the dialogue texts;
// a code outside EnDllLoadErr adds no text of its own.
std::string GetDllLoadErrLogText(int aCode, const std::string& aName, const char* aSysErr)
{
    std::string text;
    switch (aCode) {
    case kDllLoadErr_LoadDll:
        text = "Cannot load dll " + aName + "!\n";
        break;
    case kDllLoadErr_Version:
        text = "Incorrect version of dll " + aName + "!\n";
        break;
    case kDllLoadErr_GetIntf:
        text = "Canot get interface " + aName + "!\n";
        break;
    default:
        break;
    }
    // Because aSysErr is not empty, text.back() below always has a character to read. Example:
    // kDllLoadErr_LoadDll with "TranscodeKit.so" and a system text without a line end gives
    // "Cannot load dll TranscodeKit.so!\n", then that text, then "\n".
    if (aSysErr != nullptr && aSysErr[0] != '\0') {
        text += aSysErr;
        // Every log line brings its own line end; dlerror()'s text has none.
        if (text.back() != '\n')
            text += '\n';
    }
    // Empty for an unknown code with no system text.
    return text;
}

} // namespace CErrorProcessing
