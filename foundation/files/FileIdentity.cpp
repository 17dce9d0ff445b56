/*
 * Records a file's identity in two forms. CFileIdentity holds device, inode, size, nanosecond
 * modification time and the first 4096 bytes, and operator== compares them. RecordAt and
 * FolderRecordAt build colon-separated journal words, which IsRecord, IsFolderRecord and
 * SameRecord check. Of opens the path and hands the descriptor to OfOpen; StillAt takes a fresh
 * identity and compares it.
 */
#include "foundation/files/FileIdentity.h"

#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace NmUtils {

namespace {

// Holds a material file's header and its history's statistics.
constexpr int kHeadBytes = 4096;

QByteArray DevInoRecord(const struct stat& aSt)
{
    // Example: device 2049 and inode 131 give "2049:131".
    return QByteArray::number(qulonglong(aSt.st_dev)) + ':' + QByteArray::number(qulonglong(aSt.st_ino));
}

// aWord is aCount decimal numbers split by ':', of which only the one at aSigned may be negative.
bool AreNumberFields(const QByteArray& aWord, qsizetype aCount, qsizetype aSigned)
{
    // Example: "5:7:-3" with aCount 3 and aSigned 2 passes. A '-' on any other field, an empty
    // field or more than 20 digits fails; aSigned -1 allows no sign.
    const QList<QByteArray> fields = aWord.split(':');
    if (fields.size() != aCount)
        return false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QByteArray digits = i == aSigned && fields[i].startsWith('-') ? fields[i].mid(1) : fields[i];
        if (digits.isEmpty() || digits.size() > 20)
            return false;
        for (const char c : digits)
            if (c < '0' || c > '9')
                return false;
    }
    return true;
}

QByteArray ReadHead(int aFd)
{
    QByteArray head(kHeadBytes, Qt::Uninitialized);
    qsizetype got = 0;
    // pread reads at an offset, so the descriptor's position is left unchanged. An interrupted
    // read is retried, and end of file or an error ends the loop with what was read so far.
    while (got < head.size()) {
        const ssize_t n = ::pread(aFd, head.data() + got, size_t(head.size() - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    head.truncate(got);
    return head;
}

} // namespace

CFileIdentity CFileIdentity::OfOpen(int aFd)
{
    CFileIdentity id;
    struct stat st {};
    if (aFd < 0 || ::fstat(aFd, &st) != 0)
        return id;
    id.m_Recorded = true;
    id.m_Exists = true;
    id.m_Dev = st.st_dev;
    id.m_Ino = st.st_ino;
    id.m_Size = int64_t(st.st_size);
    id.m_MtimeSec = int64_t(st.st_mtim.tv_sec);
    id.m_MtimeNsec = st.st_mtim.tv_nsec;
    // Only regular files get a head; for other types m_Head stays empty and the comparison rests
    // on the stat fields.
    if (S_ISREG(st.st_mode))
        id.m_Head = ReadHead(aFd);
    return id;
}

CFileIdentity CFileIdentity::Of(const QByteArray& aPath)
{
    // Non-blocking: a FIFO put under the name must not hold the caller.
    const int fd = ::open(aPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        CFileIdentity id;
        // Any other open failure, such as EACCES, leaves the identity unrecorded, so it matches
        // nothing.
        if (errno == ENOENT || errno == ENOTDIR)
            id.m_Recorded = true; // missing, which is also a state a save must find again
        return id;
    }
    const CFileIdentity id = OfOpen(fd);
    ::close(fd);
    return id;
}

QByteArray CFileIdentity::RecordAt(const QByteArray& aPath)
{
    struct stat st {};
    if (::lstat(aPath.constData(), &st) != 0)
        return errno == ENOENT ? QByteArrayLiteral("-") : QByteArray();
    if (!S_ISREG(st.st_mode))
        return QByteArray();
    return DevInoRecord(st) + ':' + QByteArray::number(qlonglong(st.st_size)) + ':' +
           QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

bool CFileIdentity::IsRecord(const QByteArray& aWord)
{
    // Only the time may lie before 1970.
    return aWord == "-" || AreNumberFields(aWord, 5, 3);
}

bool CFileIdentity::SameRecord(const QByteArray& aA, const QByteArray& aB, bool aRenumbered)
{
    // An empty or "-" record matches only an identical word; two empty records never match.
    if (aA.isEmpty() || aB.isEmpty() || aA == "-" || aB == "-")
        return !aA.isEmpty() && aA == aB;
    if (!aRenumbered)
        return aA == aB;
    // mid(2) drops device and inode, leaving size and both time fields to compare.
    return aA.split(':').mid(2) == aB.split(':').mid(2);
}

QByteArray CFileIdentity::FolderRecordAt(const QByteArray& aDir)
{
    struct stat st {};
    return ::stat(aDir.constData(), &st) == 0 ? DevInoRecord(st) : QByteArray();
}

bool CFileIdentity::IsFolderRecord(const QByteArray& aWord) { return AreNumberFields(aWord, 2, -1); }

bool CFileIdentity::StillAt(const QByteArray& aPath) const { return m_Recorded && Of(aPath) == *this; }

bool CFileIdentity::operator==(const CFileIdentity& aOther) const
{
    if (!m_Recorded || !aOther.m_Recorded || m_Exists != aOther.m_Exists)
        return false;
    if (!m_Exists)
        return true;
    return m_Dev == aOther.m_Dev && m_Ino == aOther.m_Ino && m_Size == aOther.m_Size &&
           m_MtimeSec == aOther.m_MtimeSec && m_MtimeNsec == aOther.m_MtimeNsec && m_Head == aOther.m_Head;
}

} // namespace NmUtils
