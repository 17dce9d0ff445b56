// stallfs: a read-only FUSE pass-through of a folder whose calls a test can make never answer,
// as on a hung network mount or a drive that stops answering (tests/support/StallFs.h starts it).
//
//   stallfs <backing folder> <mount point> <control folder>
//
// Runs in the foreground until it is killed. The control folder (outside the mount) may hold a
// file per call: getattr (which also answers the kernel's lookups), readdir (opendir too), open
// and read. Each line of it is a path inside the mount ("/A/VIDEO_TS/VIDEO_TS.IFO"), or with a
// trailing "/" everything below one; a call on such a path never answers, its thread waits until
// the daemon ends. The files are read at each call, so a test can change them at any time
// (written whole and renamed into place). Once the file system answers, "<control>/ready" is made.
// When its parent ends (or on SIGTERM, SIGINT, SIGHUP) the daemon detaches its mount and ends.
// 3.12: the loop's thread limit can be raised (each stalled call holds a thread for good).
#define FUSE_USE_VERSION 312

#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

int g_Backing = -1;
std::string g_MountPoint;
std::string g_Control;
pid_t g_Parent = 0;
volatile std::sig_atomic_t g_Ended = 0;

// The backing file of a path of the mount, relative to g_Backing.
std::string Backing(const char* a_Path) { return a_Path[1] == '\0' ? std::string(".") : std::string(a_Path + 1); }

bool Listed(const char* a_List, const char* a_Path)
{
    std::ifstream list(g_Control + "/" + a_List);
    const std::string path(a_Path);
    for (std::string line; std::getline(list, line);) {
        if (line.empty())
            continue;
        if (line.back() == '/' ? path.size() > line.size() && path.compare(0, line.size(), line) == 0 : path == line)
            return true;
    }
    return false;
}

// A listed call waits here until the daemon ends: the kernel keeps its caller waiting, killed or
// not, until then.
void StallIfListed(const char* a_List, const char* a_Path)
{
    if (!Listed(a_List, a_Path))
        return;
    for (;;)
        pause();
}

void* Init(fuse_conn_info*, fuse_config* a_Config)
{
    // Every lookup and stat reaches the daemon, so a stall armed later is met.
    a_Config->entry_timeout = 0;
    a_Config->attr_timeout = 0;
    a_Config->negative_timeout = 0;
    a_Config->use_ino = 1;
    // Pages stay cached across opens as on a disk's file system, and a page whose read stalls
    // stays locked for every reader.
    a_Config->kernel_cache = 1;
    a_Config->direct_io = 0;
    std::ofstream((g_Control + "/ready").c_str());
    return nullptr;
}

int GetAttr(const char* a_Path, struct stat* a_Stat, fuse_file_info*)
{
    StallIfListed("getattr", a_Path);
    return fstatat(g_Backing, Backing(a_Path).c_str(), a_Stat, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : -errno;
}

int ReadLink(const char* a_Path, char* a_Buffer, size_t a_Size)
{
    const ssize_t length = readlinkat(g_Backing, Backing(a_Path).c_str(), a_Buffer, a_Size - 1);
    if (length < 0)
        return -errno;
    a_Buffer[length] = '\0';
    return 0;
}

int OpenDir(const char* a_Path, fuse_file_info* a_File)
{
    StallIfListed("readdir", a_Path);
    const int fd = openat(g_Backing, Backing(a_Path).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        const int error = errno;
        close(fd);
        return -error;
    }
    a_File->fh = reinterpret_cast<uintptr_t>(dir);
    return 0;
}

int ReadDir(const char* a_Path, void* a_Buffer, fuse_fill_dir_t a_Fill, off_t, fuse_file_info* a_File,
            fuse_readdir_flags)
{
    StallIfListed("readdir", a_Path);
    DIR* dir = reinterpret_cast<DIR*>(a_File->fh);
    rewinddir(dir);
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        struct stat st {};
        st.st_ino = entry->d_ino;
        st.st_mode = DTTOIF(entry->d_type);
        if (a_Fill(a_Buffer, entry->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0)) != 0)
            return -ENOMEM;
    }
    return -errno;
}

int ReleaseDir(const char*, fuse_file_info* a_File)
{
    closedir(reinterpret_cast<DIR*>(a_File->fh));
    return 0;
}

int Open(const char* a_Path, fuse_file_info* a_File)
{
    StallIfListed("open", a_Path);
    if ((a_File->flags & O_ACCMODE) != O_RDONLY)
        return -EROFS;
    const int fd = openat(g_Backing, Backing(a_Path).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    a_File->fh = static_cast<uint64_t>(fd);
    return 0;
}

int Read(const char* a_Path, char* a_Buffer, size_t a_Size, off_t a_Offset, fuse_file_info* a_File)
{
    StallIfListed("read", a_Path);
    const ssize_t got = pread(static_cast<int>(a_File->fh), a_Buffer, a_Size, a_Offset);
    return got < 0 ? -errno : static_cast<int>(got);
}

int Release(const char*, fuse_file_info* a_File)
{
    close(static_cast<int>(a_File->fh));
    return 0;
}

int StatFs(const char*, struct statvfs* a_Stat) { return fstatvfs(g_Backing, a_Stat) == 0 ? 0 : -errno; }

void Detach()
{
    if (geteuid() == 0) {
        umount2(g_MountPoint.c_str(), MNT_DETACH);
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("fusermount3", "fusermount3", "-u", "-z", g_MountPoint.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
}

// A test that dies without ending its file system (a crash, a kill on timeout) leaves no mount:
// the stalled calls keep the loop from ending normally, so the daemon detaches the mount itself.
void Watch()
{
    while (!g_Ended && getppid() == g_Parent)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Detach();
    _exit(2);
}

void OnEndSignal(int) { g_Ended = 1; }

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <backing folder> <mount point> <control folder>\n", argv[0]);
        return 2;
    }
    g_Parent = getppid();
    g_MountPoint = argv[2];
    g_Control = argv[3];
    g_Backing = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (g_Backing < 0) {
        std::fprintf(stderr, "stallfs: backing folder %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    for (const int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);

    fuse_operations ops{};
    ops.init = Init;
    ops.getattr = GetAttr;
    ops.readlink = ReadLink;
    ops.opendir = OpenDir;
    ops.readdir = ReadDir;
    ops.releasedir = ReleaseDir;
    ops.open = Open;
    ops.read = Read;
    ops.release = Release;
    ops.statfs = StatFs;

    // The pid in the source name tells this daemon's mount from another one at the same place.
    std::string options = "ro,default_permissions,subtype=stallfs,fsname=stallfs-" + std::to_string(getpid());
    if (geteuid() == 0)
        options += ",allow_other";
    char program[] = "stallfs", dashO[] = "-o";
    char* args[] = {program, dashO, options.data(), nullptr};
    fuse_args fuseArgs = FUSE_ARGS_INIT(3, args);
    fuse* fs = fuse_new(&fuseArgs, &ops, sizeof ops, nullptr);
    if (!fs)
        return 1;
    if (fuse_mount(fs, g_MountPoint.c_str()) != 0) {
        fuse_destroy(fs);
        return 1;
    }
    std::thread(Watch).detach();
    // Each stalled call holds a thread for good: room for many besides those that answer.
    fuse_loop_config* loop = fuse_loop_cfg_create();
    fuse_loop_cfg_set_max_threads(loop, 1000);
    const int result = fuse_loop_mt(fs, loop);
    Detach();
    _exit(result == 0 ? 0 : 1);
}
