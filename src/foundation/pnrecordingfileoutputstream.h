// A file output stream for writers that must not see a write error while they
// run (the toolkit's zip and zlib streams): the first failure is recorded with
// its system error, and the writer's later bytes are taken and dropped. The
// caller checks Failed() when the writer is done.  Such writers hand over a
// few bytes at a time (header fields): the bytes are gathered in a buffer and
// reach the file when it fills, when the writer goes elsewhere, and at Close,
// so Failed() is final only after Close.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <string>

class pnRecordingFileOutputStream : public wxOutputStream {
public:
    // Creates or truncates the file (permission bits 0666 before the umask).
    // Unless followLinks, only a regular file of one name is opened (and
    // emptied), never a symbolic link, a pipe or a second name of another
    // file: for a private file just made, which nothing may take the place of.
    explicit pnRecordingFileOutputStream(const wxString& path, bool followLinks = true);
    // Writes what is buffered and closes the file when Close() has not done
    // it yet.
    ~pnRecordingFileOutputStream() override;

    // True while the file is open (or was opened and then closed).
    bool IsOk() const override { return m_opened; }
    // Writers that can go back (the zip writer fills in sizes) may seek.
    bool IsSeekable() const override { return true; }
    // Writes what is buffered and closes the file; a failing close counts as
    // a write failure.
    bool Close() override;

    // Whether the file could not be opened, a write fell short, or closing failed.
    bool Failed() const { return !m_opened || m_errorNumber != 0; }
    // The system's words for the first failure ("No space left on device").
    wxString GetFailureReason() const;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    wxFileOffset OnSysSeek(wxFileOffset offset, wxSeekMode mode) override;
    wxFileOffset OnSysTell() const override;

private:
    void Record(int errorNumber);
    // Writes the bytes at the offset unless a failure came first.
    void WriteAt(const char* bytes, size_t size, wxFileOffset offset);
    void Flush();

    int m_fd = -1;
    bool m_opened = false;
    int m_errorNumber = 0;
    // The writer's idea of the position: it keeps moving after a failure.
    wxFileOffset m_position = 0;
    wxFileOffset m_length = 0;
    // Bytes taken and not written yet; they belong at m_bufferStart.
    std::string m_buffer;
    wxFileOffset m_bufferStart = 0;

    wxDECLARE_NO_COPY_CLASS(pnRecordingFileOutputStream);
};
