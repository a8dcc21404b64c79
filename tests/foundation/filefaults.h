// Ways for tests to make the file system refuse a read or a write, even for
// root.
#pragma once

#include <wx/string.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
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

// While alive, permission bits bind the calling thread even when it runs as
// root: the rights to override them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH)
// are taken out of its effective set and given back at the end.  For an
// ordinary user, who has neither, nothing changes.  Ok() is false when the
// rights could not be dropped.
class PermissionsBind {
public:
    PermissionsBind()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~PermissionsBind()
    {
        if (m_ok)
            syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

    bool Ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header;
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
};

} // namespace filefaults
