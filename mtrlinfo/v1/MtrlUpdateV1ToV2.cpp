/*
 * Converts a version-1 material to version 2. UpdateMtrl checks the source version and that no
 * target path can land on the source. It then loads the version-1 material through the reader
 * facade and creates an empty version-2 material with the same dialogue count and kind. Times,
 * texts or VobSub pictures are copied into it, and learning data too when a history exists, before
 * it is saved. Every failure after the version check returns -1 with a user text built from the
 * error code.
 */
#include "mtrlinfo/v1/MtrlUpdateV1ToV2.h"

#include "foundation/app/ErrorProcessing.h"
#include "mtrlinfo/common/DilgMarkType.h"
#include "mtrlinfo/common/IMtrlInfoCreate.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "mtrlinfo/container/MtrlFileVersion.h"
#include "mtrlinfo/v1/IMtrlInfoGetV1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include <sys/stat.h>

namespace NmMtrlInfo {

namespace {

const char* const kHistExt = "mha";

// Both names lead to one file: the same existing file (also through links), or the same
// absolute path.
bool SamePlace(const QString& aA, const QString& aB)
{
    // Two existing names are the same file when device and inode match, which also covers hard
    // links and symbolic links, since stat follows them.
    struct stat a, b;
    if (stat(QFile::encodeName(aA).constData(), &a) == 0 && stat(QFile::encodeName(aB).constData(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // If either name does not exist, the cleaned absolute paths are compared instead, so "a/./b"
    // and "a/b" match.
    return QDir::cleanPath(QFileInfo(aA).absoluteFilePath()) == QDir::cleanPath(QFileInfo(aB).absoluteFilePath());
}

// Version-1 and version-2 histories share their extension: a target at the source's base
// path would read the binary history as XML and then overwrite it.
bool TargetOverwritesSource(const QString& aV1Base, const QString& aV2Base, const QString& aV2HistBase)
{
    const QString ext = QLatin1Char('.') + QLatin1String(kHistExt);
    // Three pairs are checked: the version-1 base against the version-2 base, the version-1 base
    // against the history base, and the two history files themselves.
    return SamePlace(aV1Base, aV2Base) || SamePlace(aV1Base, aV2HistBase) ||
           SamePlace(aV1Base + ext, aV2HistBase + ext);
}

void CopyFixed(NmV1::IMtrlInfoGetFixedV1* aSrc, IMtrlInfoCreateFixed* aDst, int aCount, int aKind)
{
    // Times are copied for every kind. When no block was loaded, the facade returns 0 for them.
    for (int i = 0; i < aCount; ++i) {
        aDst->setDilgBeginMs(i, aSrc->getDilgBeginMs(i));
        aDst->setDilgEndMs(i, aSrc->getDilgEndMs(i));
    }
    if (aKind == kDilgKind_Txt) {
        for (int i = 0; i < aCount; ++i) {
            aDst->setDilgOrigTxt(i, aSrc->getDilgOrigTxt(i));
            aDst->setDilgTranTxt(i, aSrc->getDilgTranTxt(i));
        }
    } else if (aKind == kDilgKind_VobSub) {
        QString origId, origName, tranId, tranName;
        aSrc->getVobSubHdrTxt(&origId, &origName, &tranId, &tranName);
        aDst->setVobSubHdrTxt(origId, origName, tranId, tranName);
        // The buffers start zeroed because the source leaves them untouched when it has no VobSub
        // block.
        uint32_t palette[16] = {};
        uint32_t custom[4] = {};
        bool useCustom = false;
        aSrc->getVobSubPalette(palette, &useCustom, custom);
        aDst->setVobSubPalette(palette, useCustom, custom);
        for (int i = 0; i < aCount; ++i) {
            // A picture whose packet cannot be read is left out; the rest goes on.
            const uint8_t* packet = nullptr;
            int size = 0;
            int ctrl = 0;
            if (aSrc->getDilgOrigRawPacket(i, &packet, &size, &ctrl) == 0)
                aDst->AddDilgOrigGlyph(i, packet, size, ctrl);
            if (aSrc->getDilgTranRawPacket(i, &packet, &size, &ctrl) == 0)
                aDst->AddDilgTranGlyph(i, packet, size, ctrl);
        }
    }
}

void CopyHist(NmV1::IMtrlInfoGetHistV1* aSrc, IMtrlInfoCreateHist* aDst, int aCount)
{
    // Four modes are copied, but version-1 histories hold times only for modes 0..2. Mode 3's
    // times arrive as 0, and only its last position carries data.
    for (int m = 0; m < 4; ++m) {
        int pos = 0;
        aSrc->getLrnModeLastPos(m, &pos);
        aDst->setLrnModeLastPos(m, pos);
    }
    for (int m = 0; m < 4; ++m)
        aDst->setLrnModeFrstTime(m, aSrc->getLrnModeFrstTime(m));
    for (int m = 0; m < 4; ++m)
        aDst->setLrnModeLastTime(m, aSrc->getLrnModeLastTime(m));
    for (int m = 0; m < 4; ++m)
        aDst->setLrnModeTotalDur(m, aSrc->getLrnModeTotalDur(m));
    for (int i = 0; i < aCount; ++i) {
        // Only these two mark kinds are copied; the other version-1 marks are dropped.
        aDst->setDilgMark(kDilgMark_Ls, i, aSrc->getDilgMark(kDilgMark_Ls, i));
        aDst->setDilgMark(kDilgMark_Pr, i, aSrc->getDilgMark(kDilgMark_Pr, i));
    }
}

} // namespace

QString CMtrlUpdateV1ToV2::GetSrcFileExt() { return GetFixedFileExtV1(); }

int CMtrlUpdateV1ToV2::UpdateMtrl(const QString& aV1Base, const char* /*aUnused*/, const QString& aV2Base,
                                  const char* aV2HistBase, QString& aErrText)
{
    // Not a version-1 material: -1 without touching aErrText.
    if (GetMtrlFileVersion(aV1Base, GetFixedFileExtV1()) != 1)
        return -1;
    // A null history base becomes an empty string, which is both compared and passed on to
    // CreateMtrl.
    const QByteArray histBase(aV2HistBase ? aV2HistBase : "");
    if (TargetOverwritesSource(aV1Base, aV2Base, QFile::decodeName(histBase))) {
        aErrText = CErrorProcessing::GetMtrlErrText(kMtrlErr_IncorrectDir, aV2Base);
        return -1;
    }

    // The unique_ptr deletes the facade, which in turn deletes its fixed and history parts.
    std::unique_ptr<NmV1::IMtrlInfoGetV1> src(CreateMtrlInfoGetV1());
    std::unique_ptr<IMtrlInfoCreate> dst(CreateMtrlInfoCreate());
    if (!src || !dst) {
        aErrText = CErrorProcessing::GetMtrlErrText(kMtrlErr_Unexpected, aV2Base);
        return -1;
    }
    if (const int r = src->Load(aV1Base, QLatin1String(kHistExt))) {
        aErrText = CErrorProcessing::GetMtrlV1ErrText(r, aV1Base);
        return -1;
    }

    const int count = src->getDilgCount();
    const int kind = src->GetMtrlInfoGetFixed()->getDilgKind();
    const bool hasHist = src->HasHist();
    // The history extension is passed only when the source had a history, so no version-2 history
    // is asked for otherwise.
    if (const int r = dst->CreateMtrl(aV2Base, histBase.constData(), 0, count, QStringLiteral("Ogg"),
                                      hasHist ? kHistExt : "", static_cast<EnDilgKind>(kind))) {
        aErrText = CErrorProcessing::GetMtrlErrText(r, aV2Base);
        return -1;
    }
    CopyFixed(src->GetMtrlInfoGetFixed(), dst->GetMtrlInfoCreateFixed(), count, kind);
    if (hasHist)
        CopyHist(src->GetMtrlInfoGetHist(), dst->GetMtrlInfoCreateHist(), count);

    // The save result alone decides between 0 and -1 at this point.
    if (const int r = dst->SaveToMtrlFile()) {
        aErrText = CErrorProcessing::GetMtrlErrText(r, aV2Base);
        return -1;
    }
    return 0;
}

} // namespace NmMtrlInfo
