// Ways for tests to make the file system refuse a write, even for root.
#pragma once

#include <wx/string.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace filefaults {

// While alive, the process may not write files beyond `bytes` (writes past it
// come back short or fail with EFBIG): a disk that fills up part way.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit m_old;
    sighandler_t m_oldHandler;
};

// Sets the immutable attribute on a file while alive: nobody, root included, may
// write, delete or rename it. Ok() is false where the file system or the
// process's rights do not allow the attribute.
class ImmutableFile {
public:
    explicit ImmutableFile(const wxString& path)
    {
        m_fd = open(path.utf8_str(), O_RDONLY | O_CLOEXEC);
        int attr = 0;
        if (m_fd >= 0 && ioctl(m_fd, FS_IOC_GETFLAGS, &attr) == 0) {
            attr |= FS_IMMUTABLE_FL;
            m_ok = ioctl(m_fd, FS_IOC_SETFLAGS, &attr) == 0;
        }
    }
    ~ImmutableFile()
    {
        if (m_ok) {
            int attr = 0;
            ioctl(m_fd, FS_IOC_GETFLAGS, &attr);
            attr &= ~FS_IMMUTABLE_FL;
            ioctl(m_fd, FS_IOC_SETFLAGS, &attr);
        }
        if (m_fd >= 0)
            close(m_fd);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool Ok() const { return m_ok; }

private:
    int m_fd = -1;
    bool m_ok = false;
};

} // namespace filefaults
