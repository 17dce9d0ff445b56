#pragma once
// A real file system whose calls can be made to never answer, as on a hung NFS or sshfs mount or
// a drive that stops answering: a read-only FUSE pass-through of a folder (the daemon
// tests/support/stallfs, a process of its own), where the test names the calls that stall.
//
// What the kernel does with a caller of a stalled call (seen on Linux 6.18):
// - stat (a lookup), open, opendir: it sleeps (S); after SIGKILL it stays (D) until the end.
// - read: the kernel reads ahead in the background and the reader waits on the page (D, but
//   SIGKILL ends it); the page stays locked, so every later reader of it waits too, even once
//   the stall is lifted.
// - a stalled first lookup of a name holds its folder's lock: the first lookups of the folder's
//   other names wait with it (D); names looked up before still answer.
// Ending the file system (End or the destructor) kills the daemon: the kernel then fails every
// waiting call, and the callers go on or die.
//
// Never touch the mount from the test's own thread while a stall is armed: do it in a forked
// child, and wait for that child with WNOHANG and a limit, never with a blocking waitpid (a killed
// child cannot end before the file system does: RunInChildWithin would hang). Declare the folder
// that holds the mount point before this object, so that the mount is gone before the folder is
// removed.
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <string>

#include <sys/types.h>

namespace ParlaTest {

// The calls a test can stall. Getattr is also the kernel's lookup of a path, so it stalls every
// call that names the path (stat, open, opendir, a walk through a folder); Readdir stalls opendir
// and readdir of a folder; Read stalls reading the file's pages that are not in the page cache yet
// (pages read before the stall was armed still answer).
enum class EnStallCall { Getattr, Readdir, Open, Read };

class CStallFs {
public:
    // Mounts a_Backing at a_MountPoint (made when missing) and waits, within a limit, until the
    // mount answers. Error() tells whether it did.
    CStallFs(const QString& a_Backing, const QString& a_MountPoint);
    ~CStallFs();
    CStallFs(const CStallFs&) = delete;
    CStallFs& operator=(const CStallFs&) = delete;

    // "" once mounted, otherwise why not (the daemon's own message included).
    const QString& Error() const { return m_Error; }
    // The machine has no FUSE device: the one reason to skip a test rather than fail it.
    bool NoFuseDevice() const { return m_NoFuseDevice; }

    // From now on a_Call on a_Path never answers. a_Path is a path inside the mount
    // ("/A/VIDEO_TS/VIDEO_TS.IFO"); with a trailing "/" it stands for everything below that
    // folder, not the folder itself. False when the control file could not be written.
    bool Stall(EnStallCall a_Call, const QString& a_Path);
    // Later calls on a_Path answer again; a call already waiting waits until the end.
    bool Unstall(EnStallCall a_Call, const QString& a_Path);

    // The mount point as /proc/self/mountinfo names it (symbolic links resolved).
    const QString& MountPoint() const { return m_MountPoint; }
    // The daemon, a child of this process until the end (-1 after it): leave it out of a count of
    // children.
    pid_t DaemonPid() const { return m_Daemon; }

    // Ends every stall for good: kills the daemon (SIGKILL), detaches the mount and reaps the
    // daemon within a limit. "" when that worked, else what did not. The destructor calls it and
    // reports a failure as a test failure.
    QString End();

private:
    bool WriteList(EnStallCall a_Call);
    bool Mounted() const;
    QString DaemonLog() const;

    QTemporaryDir m_Work; // the control folder and the daemon's log
    QString m_MountPoint;
    QString m_Error;
    bool m_NoFuseDevice = false;
    pid_t m_Daemon = -1;
    std::string m_Source; // the mount's source in the mount table, naming the daemon
    bool m_Ended = false;
    std::map<EnStallCall, std::set<QString>> m_Stalled;
};

} // namespace ParlaTest
