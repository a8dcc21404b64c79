/*
 * Keeps an encoded picture as a heap array with its length and bitmap type, and moves it between
 * streams, files, hexadecimal text and wxImage. The block's own bytes are decoded in Load alone.
 * Making a block from an image goes the other way: the image is saved to a temporary file, and
 * TakeFile reads that file's bytes back. Stream records and whole files both arrive through
 * ReadBlock, whose array the block then owns and frees with delete[]. The length is set only once
 * the array holds that many bytes, and IsOk needs both.
 */
#include "widgets/wximageblock.h"

#include "foundation/pnimagetype.h"
#include "foundation/quenlarkfileutilities.h"
#include "widgets/pnpictureloader.h"

#include <wx/convauto.h>
#include <wx/datstrm.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The record's count is 32 bits: nothing larger can be stored.
const size_t kMaxBlockSize = UINT32_MAX;
// Read in pieces of this size when the stream cannot say how much it holds.
const size_t kReadChunk = 1 << 20;

// Removes a temporary file when the scope ends.
class TemporaryFile {
public:
    explicit TemporaryFile(const wxString& path) : m_path(path) {}
    ~TemporaryFile()
    {
        // Runs on whichever return ends the make; an empty path, left by a failed creation, is
        // skipped.
        if (!m_path.empty() && wxFileExists(m_path))
            wxRemoveFile(m_path);
    }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

wxString NewTemporaryFile()
{
    // The call creates the file as well as choosing its name, and gives an empty string on
    // failure.
    return wxFileName::CreateTempFileName(_("image"));
}

// Takes an int so that the result of GetC fits unchanged. Lower case is accepted too, although
// WriteHex writes upper case; -1 marks anything else.
int HexDigit(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

wxImageBlock::wxImageBlock(const wxImageBlock& block) : wxObject()
{
    // Copy deletes m_data, so the pointer must be null before it is called.
    Init();
    Copy(block);
}

wxImageBlock::~wxImageBlock()
{
    delete[] m_data;
}

void wxImageBlock::Init()
{
    // Nothing is freed here: a block that may hold data has to go through Clear, or its array
    // would leak.
    m_data = nullptr;
    m_size = 0;
    m_imageType = -1;
}

void wxImageBlock::Copy(const wxImageBlock& block)
{
    // Without this test a self-assignment would delete the bytes it is about to copy.
    if (&block == this)
        return;
    m_imageType = block.m_imageType;
    delete[] m_data;
    // The fields are emptied before the allocation, so if new throws, the block does not keep a
    // pointer to freed memory.
    m_data = nullptr;
    m_size = 0;
    if (block.m_size != 0 && block.m_data) {
        m_data = new unsigned char[block.m_size];
        std::memcpy(m_data, block.m_data, block.m_size);
        m_size = block.m_size;
    }
}

wxImageBlock& wxImageBlock::operator=(const wxImageBlock& block)
{
    Copy(block);
    return *this;
}

void wxImageBlock::Clear()
{
    delete[] m_data;
    Init();
}

bool wxImageBlock::Load(wxImage& image)
{
    if (!IsOk())
        return false;
    // The stream reads from the block's array without copying it, so the array must stay in place
    // until the picture is loaded.
    wxMemoryInputStream in(m_data, m_size);
    return pnLoadPicture(image, in, m_imageType) == pnPictureLoad::Loaded;
}

bool wxImageBlock::Write(wxOutputStream& stream, wxDataOutputStream& data)
{
    // Type -1 is written as 0xFFFFFFFF, and the casts in Read turn it back into -1.
    data.Write32(static_cast<wxUint32>(static_cast<wxInt32>(m_imageType)));
    data.Write32(static_cast<wxUint32>(m_size));
    if (m_size == 0 || !m_data)
        return false;
    return WriteBlock(stream, m_data, m_size);
}

bool wxImageBlock::Read(wxInputStream& stream, wxDataInputStream& data)
{
    Clear();
    // A header cut short leaves the block empty: none of its values can be trusted.
    const wxUint32 type = data.Read32();
    // LastRead is asked of stream while the number came through data, so data must be wrapped
    // around this very stream.
    if (stream.LastRead() != 4)
        return false;
    const wxUint32 size = data.Read32();
    if (stream.LastRead() != 4)
        return false;
    // Set only after both header fields have arrived; until then the block keeps the -1 left by
    // Clear.
    m_imageType = static_cast<int>(static_cast<wxInt32>(type));
    if (size == 0)
        return false;
    m_data = ReadBlock(stream, size);
    if (!m_data)
        return false;
    m_size = size;
    return true;
}

bool wxImageBlock::Write(wxOutputStream& stream)
{
    // The converter matters only for text, and the record holds nothing but integers and raw
    // bytes.
    wxDataOutputStream data(stream, wxConvAuto());
    return Write(stream, data);
}

bool wxImageBlock::Read(wxInputStream& stream)
{
    wxDataInputStream data(stream, wxConvAuto());
    return Read(stream, data);
}

bool wxImageBlock::WriteHex(wxOutputStream& stream)
{
    static const char digits[] = "0123456789ABCDEF";
    std::vector<char> text;
    text.reserve(2 * std::min(m_size, kReadChunk));
    for (size_t i = 0; i < m_size; ++i) {
        // The high half of the byte comes first: 0x4F becomes "4" then "F", the order ReadHex
        // expects.
        text.push_back(digits[m_data[i] >> 4]);
        text.push_back(digits[m_data[i] & 0xF]);
        // Text goes out whenever 2 * kReadChunk characters, the digits of 1,048,576 bytes, have
        // gathered; the second test sends the rest after the last byte.
        if (text.size() >= 2 * kReadChunk || i + 1 == m_size) {
            stream.Write(text.data(), text.size());
            text.clear();
        }
    }
    return true;
}

bool wxImageBlock::ReadHex(wxInputStream& stream, int length, int type)
{
    Clear();
    m_imageType = type;
    // An odd last character is not read: length 7 gives 3 bytes. Zero or a negative length gives
    // no bytes, and the call still succeeds with an empty block.
    const size_t count = length > 0 ? static_cast<size_t>(length / 2) : 0;
    std::vector<unsigned char> bytes;
    // The length is only a claim, so no more than one chunk is reserved ahead of the digits.
    bytes.reserve(std::min(count, kReadChunk));
    for (size_t i = 0; i < count; ++i) {
        const int high = stream.GetC();
        const int low = stream.GetC();
        // The bytes gather in a local vector and reach the block after the last pair, so leaving
        // early keeps the block without data.
        if (high == wxEOF || low == wxEOF)
            return false;
        const int highValue = HexDigit(high), lowValue = HexDigit(low);
        if (highValue < 0 || lowValue < 0)
            return false;
        // "4" and "F" give 4 * 16 + 15 = 79.
        bytes.push_back(static_cast<unsigned char>(highValue * 16 + lowValue));
    }
    if (!bytes.empty()) {
        m_data = new unsigned char[bytes.size()];
        std::memcpy(m_data, bytes.data(), bytes.size());
        m_size = bytes.size();
    }
    return true;
}

bool wxImageBlock::WriteBlock(wxOutputStream& stream, unsigned char* data, size_t count)
{
    if (count != 0 && data)
        stream.Write(data, count);
    // LastWrite exposes a write that stopped short. For a count of 0 nothing was written here, so
    // it would describe some earlier write and is not asked.
    return stream.IsOk() && (count == 0 || stream.LastWrite() == count);
}

unsigned char* wxImageBlock::ReadBlock(wxInputStream& stream, size_t count)
{
    if (count == 0)
        return nullptr;

    // When the stream knows its length a count beyond it is refused at once.
    const wxFileOffset length = stream.GetLength();
    const wxFileOffset position = stream.TellI();
    if (length != wxInvalidOffset && position != wxInvalidOffset) {
        // The first test rules out a negative difference before the cast to unsigned. At position
        // 40 of 100 bytes, a count of 61 is refused before any memory is allocated.
        if (length < position || static_cast<unsigned long long>(length - position) < count)
            return nullptr;
        // The smart pointer frees the array if the read falls short; release() hands it to the
        // caller otherwise.
        std::unique_ptr<unsigned char[]> data(new unsigned char[count]);
        stream.Read(data.get(), count);
        if (stream.LastRead() != count)
            return nullptr;
        return data.release();
    }

    // Otherwise the buffer grows only as far as the bytes that really arrive.
    std::vector<unsigned char> bytes;
    while (bytes.size() < count) {
        // A count of 2,500,000 is asked for in pieces of 1,048,576, 1,048,576 and 402,848 when
        // each read is full.
        const size_t piece = std::min(kReadChunk, count - bytes.size());
        const size_t before = bytes.size();
        bytes.resize(before + piece);
        stream.Read(bytes.data() + before, piece);
        const size_t got = stream.LastRead();
        // Trimmed to what arrived, so the next piece follows directly after a short read. A read
        // of nothing ends the loop, which could otherwise run forever.
        bytes.resize(before + got);
        if (got == 0)
            break;
    }
    if (bytes.size() != count)
        return nullptr;
    unsigned char* data = new unsigned char[count];
    std::memcpy(data, bytes.data(), count);
    return data;
}

bool wxImageBlock::WriteBlock(const wxString& file, unsigned char* data, size_t count)
{
    wxFileOutputStream* raw = nullptr;
    if (!pnSafelyCreateFileOutputStream(&raw, file) || !raw)
        return false;
    std::unique_ptr<wxFileOutputStream> stream(raw);
    bool ok = WriteBlock(*stream, data, count);
    // Close stands first in the condition so that it runs even after a failed write, and its own
    // failure counts too.
    ok = stream->Close() && ok;
    return ok;
}

unsigned char* wxImageBlock::ReadBlock(const wxString& file, size_t count)
{
    if (!wxFileExists(file))
        return nullptr;
    wxLogNull noLog;
    wxFileInputStream stream(file);
    if (!stream.IsOk())
        return nullptr;
    return ReadBlock(stream, count);
}

bool wxImageBlock::Write(const wxString& file)
{
    // An empty block still creates the file, with no bytes in it, and that counts as success.
    return WriteBlock(file, m_data, m_size);
}

int wxImageBlock::DetermineImageType(const wxString& file)
{
    return pnDetermineImageType(file);
}

wxString wxImageBlock::DetermineExtension(int type)
{
    if (type == pnIMAGE_TYPE_ICO)
        return wxT("ico");
    const wxString ext = pnDetermineImageExtension(type);
    return ext.empty() ? wxString(wxT("png")) : ext;
}

// Unlike Clear, this keeps m_imageType: the makes set the type before TakeFile, which calls this
// again.
void wxImageBlock::DropData()
{
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

bool wxImageBlock::TakeFile(const wxString& file)
{
    wxFileOffset length = wxInvalidOffset;
    {
        // The inner scope closes the file before ReadBlock opens it again.
        wxLogNull noLog;
        wxFFile in(file, wxT("rb"));
        if (!in.IsOpened())
            return false;
        length = in.Length();
    }
    DropData();
    // wxInvalidOffset is negative, so the first test covers an unknown length as well as an empty
    // file.
    if (length <= 0 || static_cast<unsigned long long>(length) > kMaxBlockSize)
        return false;
    m_data = ReadBlock(file, static_cast<size_t>(length));
    // If the file has shrunk since it was measured, ReadBlock gives null, the size stays 0 and
    // IsOk reports the failure.
    if (m_data)
        m_size = static_cast<size_t>(length);
    return IsOk();
}

bool wxImageBlock::MakeImageBlock(const wxString& file, int type, wxImage& image, bool convertToJpeg)
{
    // The old bytes go with the old type: a failed make leaves no data that the
    // new type would misdescribe.
    DropData();
    m_imageType = type;
    if (type == -1)
        return false;
    // A JPEG file is never encoded again, whatever convertToJpeg says. In this branch the bytes
    // come from the image, and the file is not read.
    if (type != pnIMAGE_TYPE_JPEG && convertToJpeg) {
        if (!image.IsOk())
            return false;
        TemporaryFile temporary(NewTemporaryFile());
        if (temporary.Path().empty())
            return false;
        m_imageType = pnIMAGE_TYPE_JPEG;
        bool saved;
        {
            wxLogNull noLog;
            saved = image.SaveFile(temporary.Path(), wxBITMAP_TYPE_JPEG);
        }
        if (!saved)
            return false;
        return TakeFile(temporary.Path());
    }
    return TakeFile(file);
}

bool wxImageBlock::MakeImageBlock(const wxString& file, wxImage& image, int type, int quality)
{
    // The same type is passed for loading the file and for encoding the result.
    if (pnLoadPicture(image, file, type) != pnPictureLoad::Loaded)
        return false;
    return MakeImageBlock(image, type, quality);
}

bool wxImageBlock::MakeImageBlock(wxImage& image, int type, int quality)
{
    DropData();
    m_imageType = type;
    // The option is set on the caller's image and remains there afterwards.
    if (image.IsOk())
        image.SetOption(wxIMAGE_OPTION_QUALITY, quality);
    if (type == -1 || !image.IsOk())
        return false;
    TemporaryFile temporary(NewTemporaryFile());
    if (temporary.Path().empty())
        return false;
    bool saved;
    {
        wxLogNull noLog;
        saved = image.SaveFile(temporary.Path(), static_cast<wxBitmapType>(type));
    }
    if (!saved)
        return false;
    // The bytes are taken before the temporary object goes out of scope and removes the file.
    return TakeFile(temporary.Path());
}

bool wxImageBlock::MakeImageBlock(const wxImage& image, int type, int quality)
{
    // The copy keeps the quality option off the caller's image; being non-const, it also selects
    // the overload above rather than this one again.
    wxImage copy = image.Copy();
    return MakeImageBlock(copy, type, quality);
}
