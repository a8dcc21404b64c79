// Owners of the C handles the JPEG helpers use, so that every exit path (an
// exception thrown from inside libjpeg included) releases them, and the error
// manager that turns libjpeg errors into lvJpegError.  Internal to the imaging
// library.
#pragma once

#include "imaging/lvjpeg.h"

#include <wx/filefn.h>

// Fills the manager with the library's defaults, then makes the error exit and
// the message output throw lvJpegError with the formatted message.  Returns it.
jpeg_error_mgr* setup_jpeg_error(jpeg_error_mgr* manager);

// A decompressor with the throwing error manager; destroyed (never finished)
// when the owner goes, which is the only safe clean-up after a library error.
class lvDecompressor {
public:
    lvDecompressor()
    {
        m_info.err = setup_jpeg_error(&m_errors);
        jpeg_create_decompress(&m_info);
    }
    ~lvDecompressor() { jpeg_destroy_decompress(&m_info); }
    lvDecompressor(const lvDecompressor&) = delete;
    lvDecompressor& operator=(const lvDecompressor&) = delete;

    jpeg_decompress_struct* operator->() { return &m_info; }
    jpeg_decompress_struct* get() { return &m_info; }

private:
    jpeg_error_mgr m_errors;
    jpeg_decompress_struct m_info;
};

// A compressor with the throwing error manager, destroyed with its owner.
class lvCompressor {
public:
    lvCompressor()
    {
        m_info.err = setup_jpeg_error(&m_errors);
        jpeg_create_compress(&m_info);
    }
    ~lvCompressor() { jpeg_destroy_compress(&m_info); }
    lvCompressor(const lvCompressor&) = delete;
    lvCompressor& operator=(const lvCompressor&) = delete;

    jpeg_compress_struct* operator->() { return &m_info; }
    jpeg_compress_struct* get() { return &m_info; }

private:
    jpeg_error_mgr m_errors;
    jpeg_compress_struct m_info;
};

// A C stream closed with its owner.
struct lvFileClose {
    void operator()(FILE* file) const { std::fclose(file); }
};
using lvFile = std::unique_ptr<FILE, lvFileClose>;

inline lvFile lvOpenFile(const wxString& path, const char* mode)
{
    return lvFile(wxFopen(path, mode));
}

// A new buffer of the given byte count; throws lvJpegError when memory runs out.
lvBuffer lvAllocateBuffer(size_t bytes);
