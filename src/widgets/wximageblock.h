// An image held as the bytes of its encoded file (PNG, JPEG...) with its bitmap
// type, so it can travel inside a binary file and be decoded when needed.
// Its record: signed 32-bit type, unsigned 32-bit byte count, then the bytes
// (integers little-endian).
#pragma once

#include <wx/image.h>
#include <wx/object.h>
#include <wx/stream.h>
#include <wx/string.h>

class wxDataInputStream;
class wxDataOutputStream;

class wxImageBlock : public wxObject {
public:
    wxImageBlock() { Init(); }
    wxImageBlock(const wxImageBlock& block);
    ~wxImageBlock() override;

    void Init();
    void Copy(const wxImageBlock& block);
    wxImageBlock& operator=(const wxImageBlock& block);

    // Frees the data; size 0, type -1.
    void Clear();

    bool IsOk() const { return m_data != nullptr && m_size != 0; }
    unsigned char* GetData() const { return m_data; }
    size_t GetDataSize() const { return m_size; }
    int GetImageType() const { return m_imageType; }

    // Decodes the bytes with the block's type; false when there is no data, it
    // does not decode, or its header claims more pixels than the picture
    // budget (pnpictureloader.h).  Logs nothing.
    bool Load(wxImage& image);

    // Writes the record.  False when the block is empty (its 8 header bytes are
    // written all the same) or the stream failed.
    bool Write(wxOutputStream& stream, wxDataOutputStream& data);
    // Reads a record, dropping the old data first.  False, with no data, for a
    // record of size 0 or one cut short (the stream has fewer bytes than the
    // count says); the type read is kept.  Allocates no more than the stream
    // actually delivers.
    bool Read(wxInputStream& stream, wxDataInputStream& data);
    bool Write(wxOutputStream& stream);
    bool Read(wxInputStream& stream);

    // The bytes as upper-case hexadecimal digits, no separators; nothing for
    // an empty block.
    bool WriteHex(wxOutputStream& stream);
    // Reads length / 2 bytes written by WriteHex and takes the given type.
    // False, with no data, when the stream ends early or holds a character
    // that is not a hexadecimal digit.
    bool ReadHex(wxInputStream& stream, int length, int type);

    // Writes the bytes; the stream's state afterwards.
    static bool WriteBlock(wxOutputStream& stream, unsigned char* data, size_t count);
    // A new array (owned by the caller, delete[]) with count bytes from the
    // stream; null when count is 0 or the stream ends before count bytes.
    static unsigned char* ReadBlock(wxInputStream& stream, size_t count);
    // Creates the file (asking to retry while it cannot be created) and writes the bytes.
    static bool WriteBlock(const wxString& file, unsigned char* data, size_t count);
    // A new array with the first count bytes of the file; null when the file
    // cannot be opened or is shorter.
    static unsigned char* ReadBlock(const wxString& file, size_t count);
    bool Write(const wxString& file);

    // Type for the file name's extension (lower-cased): bmp, xpm, tif/tiff,
    // gif, png, jpg/jpeg, pcx; -1 otherwise.
    static int DetermineImageType(const wxString& file);
    // Extension for a type; "png" for a type it does not know.
    static wxString DetermineExtension(int type);

    // Takes the file's bytes as they are, with the given type (which must not
    // be -1).  Whenever a make fails the block is left without data.  With convertToJpeg and a type other than JPEG the image is
    // saved as JPEG first and those bytes are taken.
    virtual bool MakeImageBlock(const wxString& file, int type, wxImage& image, bool convertToJpeg);
    // Loads the file into the image (within the picture budget), then encodes
    // it as below.
    virtual bool MakeImageBlock(const wxString& file, wxImage& image, int type, int quality);
    // Encodes the image in the given type (JPEG quality 0-100 where it applies).
    virtual bool MakeImageBlock(wxImage& image, int type, int quality);
    virtual bool MakeImageBlock(const wxImage& image, int type, int quality);

    // Read directly by users: the encoded file, its length and its bitmap type.
    unsigned char* m_data;
    size_t m_size;
    int m_imageType;

private:
    void DropData();
    // Takes the whole file as the block's data; false when it cannot be read
    // or is too large for a record.
    bool TakeFile(const wxString& file);
};
