/*
 * Reads only the 16-byte header common to both fixed-file versions and returns its major version,
 * checking the magic but not the version number itself. CMtrlInfoGetGlblInfo opens the file named
 * by base and extension, lets CFixedHdrGlbl read the header, and closes the file before reporting.
 */
#include "mtrlinfo/container/MtrlFileVersion.h"

#include "foundation/dbglog/DbgLog.h"
#include "mtrlinfo/common/LeBytes.h"
#include "mtrlinfo/common/MtrlErr.h"
#include "foundation/files/RegularFile.h"

#include <QFile>

using namespace NmMtrlInfoCommon;

namespace NmMtrlInfo {

namespace {
namespace FILE_LOCAL {
const uint8_t kMagic[4] = {'M', 'T', 'F', 'H'};
} // namespace FILE_LOCAL
} // namespace

QString GetFixedFileExtV1() { return QStringLiteral("mtf"); }

int CFixedHdrGlbl::LoadFromFileStream(FILE* aFile)
{
    uint8_t bytes[kHdrLen];
    if (std::fread(bytes, 1, kHdrLen, aFile) != size_t(kHdrLen)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Load fixed file hdr from file stream error!\n");
        return kMtrlErr_Read;
    }
    // The bytes are kept only after the magic matches, so a failed load leaves the previous header
    // in place.
    if (!LeMagicIs(bytes, FILE_LOCAL::kMagic)) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 1, "Checksum of file hdr error!\n");
        return kMtrlErr_Format;
    }
    std::copy(bytes, bytes + kHdrLen, m_Bytes);
    return 0;
}

// The version fields are little-endian 16-bit values: major at byte 4, minor at byte 6.
int CFixedHdrGlbl::GetMajorVer() const { return LeGetI16(m_Bytes + 4); }

int CFixedHdrGlbl::GetMinorVer() const { return LeGetI16(m_Bytes + 6); }

int CMtrlInfoGetGlblInfo::LoadFromMtrlFile(const QString& aBase, const QString& aExt)
{
    const QByteArray path = QFile::encodeName(aBase + QLatin1Char('.') + aExt);
    FILE* file = NmUtils::OpenRegularFileForRead(path.constData());
    if (!file) {
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "Cannot open read+binary file.\n");
        return kMtrlErr_OpenRead;
    }
    const int result = m_Hdr.LoadFromFileStream(file);
    // The file is closed whether or not the header read succeeded.
    std::fclose(file);
    if (result != 0)
        DBG_LOG(NmDbg::kDbgLvl_Error, NmDbg::kDbgCat_MtrlInfo, 0, "%s\n", "read global header error!");
    return result;
}

int GetMtrlFileVersion(const QString& aBase, const QString& aExt)
{
    CMtrlInfoGetGlblInfo info;
    // Any failure to open, read or match the magic reads as version 0.
    if (info.LoadFromMtrlFile(aBase, aExt) != 0)
        return 0;
    return info.GetHdr().GetMajorVer();
}

} // namespace NmMtrlInfo
