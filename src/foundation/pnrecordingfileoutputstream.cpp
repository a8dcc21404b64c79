// The file output stream that records its first failure instead of reporting it.
#include "foundation/pnrecordingfileoutputstream.h"

#include <wx/log.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

pnRecordingFileOutputStream::pnRecordingFileOutputStream(const wxString& path, bool followLinks)
{
    if (followLinks) {
        m_fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } else {
        // A private file just made: what was put at its name meanwhile (a
        // link, a pipe, a second name of another file) is neither waited
        // for nor emptied.
        m_fd = ::open(path.fn_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st;
        if (m_fd >= 0 && (fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1
                          || ftruncate(m_fd, 0) != 0)) {
            ::close(m_fd);
            m_fd = -1;
            errno = EINVAL;
        }
    }
    m_opened = m_fd >= 0;
    if (!m_opened)
        m_errorNumber = errno;
}

pnRecordingFileOutputStream::~pnRecordingFileOutputStream()
{
    if (m_fd >= 0) {
        Flush();
        ::close(m_fd);
    }
}

void pnRecordingFileOutputStream::Record(int errorNumber)
{
    if (m_errorNumber == 0)
        m_errorNumber = errorNumber != 0 ? errorNumber : EIO;
}

wxString pnRecordingFileOutputStream::GetFailureReason() const
{
    return m_errorNumber != 0 ? wxSysErrorMsgStr(m_errorNumber) : wxString();
}

void pnRecordingFileOutputStream::WriteAt(const char* bytes, size_t size, wxFileOffset offset)
{
    if (m_fd < 0 || m_errorNumber != 0)
        return;
    while (size > 0) {
        const ssize_t written = ::pwrite(m_fd, bytes, size, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            Record(written < 0 ? errno : ENOSPC);
            return;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
        offset += written;
    }
}

void pnRecordingFileOutputStream::Flush()
{
    WriteAt(m_buffer.data(), m_buffer.size(), m_bufferStart);
    m_buffer.clear();
}

size_t pnRecordingFileOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    // After a failure nothing more reaches the file, but the writer is told
    // every byte went: a writer that sees an error part-way may fail worse.
    static const size_t kBufferSize = 256 * 1024;
    const char* bytes = static_cast<const char*>(buffer);
    const wxFileOffset bufferEnd = m_bufferStart + static_cast<wxFileOffset>(m_buffer.size());
    if (!m_buffer.empty() && m_position >= m_bufferStart &&
        m_position + static_cast<wxFileOffset>(size) <= bufferEnd) {
        // Going back over bytes still held (an entry's sizes filled in).
        m_buffer.replace(static_cast<size_t>(m_position - m_bufferStart), size, bytes, size);
    } else {
        if (!m_buffer.empty() && (m_position != bufferEnd || m_buffer.size() + size > kBufferSize))
            Flush();
        if (m_buffer.empty())
            m_bufferStart = m_position;
        if (size >= kBufferSize)
            WriteAt(bytes, size, m_position);
        else
            m_buffer.append(bytes, size);
    }
    m_position += static_cast<wxFileOffset>(size);
    if (m_position > m_length)
        m_length = m_position;
    return size;
}

wxFileOffset pnRecordingFileOutputStream::OnSysSeek(wxFileOffset offset, wxSeekMode mode)
{
    wxFileOffset target = offset;
    if (mode == wxFromCurrent)
        target = m_position + offset;
    else if (mode == wxFromEnd)
        target = m_length + offset;
    if (target < 0)
        return wxInvalidOffset;
    m_position = target;
    return m_position;
}

wxFileOffset pnRecordingFileOutputStream::OnSysTell() const
{
    return m_position;
}

bool pnRecordingFileOutputStream::Close()
{
    if (m_fd >= 0) {
        Flush();
        if (::close(m_fd) != 0)
            Record(errno);
        m_fd = -1;
    }
    return !Failed();
}
