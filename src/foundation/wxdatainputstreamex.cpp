// Binary transport: exact reads, extended floats and counted strings.
#include "foundation/wxdatainputstreamex.h"

#include <wx/convauto.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

namespace {

// Gives access to the protected raw stream of any data input stream.
struct DataInputAccess : wxDataInputStream {
    static wxInputStream* Raw(wxDataInputStream& data) { return data.*(&DataInputAccess::m_input); }
};

// Largest step in which counted bytes are gathered when the stream cannot
// say how much is left.
const size_t kReadStep = 64 * 1024;

// Bytes decoded at a time into a long text.
const size_t kDecodeStep = 64 * 1024;

// How many bytes the stream still holds, or 0 when it cannot say.
wxFileOffset RemainingLength(wxInputStream& in)
{
    const wxFileOffset length = in.GetLength();
    const wxFileOffset at = in.TellI();
    if (length == wxInvalidOffset || at == wxInvalidOffset || at > length)
        return 0;
    return length - at;
}

// The length of the bytes up to the first zero character of the given width.
size_t LengthBeforeZero(const std::string& bytes, size_t unit)
{
    if (unit == 0)
        unit = 1;
    if (unit == 1)
        return std::min(bytes.size(), std::char_traits<char>::length(bytes.c_str()));
    for (size_t i = 0; i + unit <= bytes.size(); i += unit) {
        bool zero = true;
        for (size_t k = 0; k < unit && zero; ++k)
            zero = bytes[i + k] == '\0';
        if (zero)
            return i;
    }
    return bytes.size();
}

// Every path returns the one named string: the toolkit's string has no move,
// so a text of megabytes would otherwise be copied on the way out.  cut, when
// given, tells whether a zero character stopped the text before its end.
wxString Decode(const wxMBConv& conv, const std::string& bytes, bool* cut = nullptr)
{
    wxString text;
    const size_t length = LengthBeforeZero(bytes, conv.GetMBNulLen());
    if (cut)
        *cut = length < bytes.size();
    if (length == 0)
        return text;
    size_t outLen = 0;
    wxWCharBuffer wide = conv.cMB2WC(bytes.data(), length, &outLen);
    if (wide.data() && outLen != wxCONV_FAILED)
        text.assign(wide.data(), outLen);
    return text;
}

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// UTF-8 handed over in pieces, decoded into a string sized once: a text of
// megabytes is held once, as its characters, instead of as its bytes, a
// whole-size conversion buffer and a copy of it.  The result is the one
// conversion of all the bytes would give: the text up to the first zero
// byte, or (strict UTF-8) the empty string when any sequence before it does
// not decode.  Pieces are cut only before a byte that starts a sequence,
// where every UTF-8 decoder starts afresh, so the mending one gives the same
// text in pieces as whole too.
class UTF8PieceDecoder {
public:
    // room: characters to make room for (the byte count or less: no UTF-8
    // text has more characters than bytes).
    UTF8PieceDecoder(const wxMBConv& conv, size_t room)
        : m_conv(conv), m_wide(new wchar_t[kDecodeStep + kLongestSequence])
    {
        m_text.reserve(room);
    }

    // The next bytes, cut anywhere.  At most kDecodeStep of them.
    void Add(const std::string& piece)
    {
        if (m_failed || m_ended)
            return;
        m_pending += piece;
        const size_t length = m_pending.size();
        const size_t zero = m_pending.find('\0');
        size_t cut = length;
        if (zero != std::string::npos) {
            cut = zero;
            m_ended = true;
        } else {
            // The last sequence may go on in the next piece: it waits.
            size_t start = length;
            while (start > 0 && length - start < kLongestSequence && IsContinuationByte(m_pending[start - 1]))
                --start;
            if (start > 0 && length - start < kLongestSequence)
                cut = start - 1;
        }
        DecodeUpTo(cut);
        m_pending.erase(0, cut);
    }

    // Whether a zero byte ended the text before its last byte.
    bool Cut() const { return m_ended; }

    // After the last piece: the text, or the empty string.
    void Finish(wxString& value)
    {
        if (!m_failed && !m_ended && !m_pending.empty())
            DecodeUpTo(m_pending.size());
        if (m_failed)
            value.clear();
        else
            value.swap(m_text);
    }

private:
    static const size_t kLongestSequence = 4;

    void DecodeUpTo(size_t cut)
    {
        if (m_failed || cut == 0)
            return;
        const size_t got = m_conv.ToWChar(m_wide.get(), kDecodeStep + kLongestSequence, m_pending.data(), cut);
        if (got == wxCONV_FAILED) {
            m_failed = true;
            wxString().swap(m_text);
            return;
        }
        m_text.append(m_wide.get(), got);
    }

    const wxMBConv& m_conv;
    std::unique_ptr<wchar_t[]> m_wide;
    wxString m_text;
    std::string m_pending; // bytes not yet decoded
    bool m_failed = false;
    bool m_ended = false; // a zero byte came
};

// The converter that a byte-order mark stands for.
std::unique_ptr<wxMBConv> ConverterForBOM(wxBOM bom)
{
    switch (bom) {
    case wxBOM_UTF32BE: return std::make_unique<wxMBConvUTF32BE>();
    case wxBOM_UTF32LE: return std::make_unique<wxMBConvUTF32LE>();
    case wxBOM_UTF16BE: return std::make_unique<wxMBConvUTF16BE>();
    case wxBOM_UTF16LE: return std::make_unique<wxMBConvUTF16LE>();
    default: return std::make_unique<wxMBConvStrictUTF8>();
    }
}

} // namespace

size_t pnMendingUTF8::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const
{
    if (!src)
        return wxCONV_FAILED;
    if (srcLen == wxNO_LEN)
        srcLen = std::char_traits<char>::length(src) + 1;   // the zero byte is converted too
    const unsigned char* in = reinterpret_cast<const unsigned char*>(src);
    size_t written = 0, mended = 0;
    for (size_t i = 0; i < srcLen;) {
        const unsigned lead = in[i];
        size_t length = 1;
        wxUint32 code = lead;
        wxUint32 least = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else if (lead >= 0x80) {
            length = 0;   // a continuation byte or one that starts nothing
        }
        for (size_t k = 1; k < length; ++k) {
            if (i + k >= srcLen || (in[i + k] & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            code = (code << 6) | (in[i + k] & 0x3F);
        }
        if (length == 0 || code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            code = 0xFFFD;
            length = 1;
            ++mended;
        }
        const size_t units = sizeof(wchar_t) == 2 && code > 0xFFFF ? 2 : 1;
        if (dst) {
            if (written + units > dstLen)
                return wxCONV_FAILED;
            if (units == 2) {
                dst[written] = static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
                dst[written + 1] = static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                dst[written] = static_cast<wchar_t>(code);
            }
        }
        written += units;
        i += length;
    }
    if (dst)
        m_mended += mended;
    return written;
}

size_t pnMendingUTF8::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const
{
    return wxMBConvStrictUTF8().FromWChar(dst, dstLen, src, srcLen);
}

size_t pnCutTexts(const wxDataInputStream& data)
{
    const pnMendingUTF8* mending = dynamic_cast<const pnMendingUTF8*>(data.GetConv());
    return mending ? mending->GetCutTexts() : 0;
}

size_t pnMendedBytes(const wxDataInputStream& data)
{
    const auto* mending = dynamic_cast<const pnMendingUTF8*>(data.GetConv());
    return mending ? mending->GetMendedBytes() : 0;
}

wxDataInputStreamEx::wxDataInputStreamEx(wxInputStream& stream, const wxMBConv& conv)
    : wxDataInputStream(stream, conv)
{
}

wxString wxDataInputStreamEx::ReadStringEx(bool useConverter)
{
    wxString text;
    if (useConverter)
        pnReadString(*this, text);
    else
        pnReadStringLatin1(*this, text);
    return text;
}

void pnEncodeExtended(double value, unsigned char bytes[pnEXTENDED_SIZE])
{
    std::fill(bytes, bytes + pnEXTENDED_SIZE, 0);
    if (value == 0.0)
        return;
    unsigned sign = 0;
    if (std::isnan(value)) {
        value = HUGE_VAL;
    } else if (value < 0) {
        sign = 0x8000;
        value = -value;
    }
    unsigned exponent;
    wxUint32 hi = 0, lo = 0;
    if (std::isinf(value)) {
        exponent = 0x7FFF;
    } else {
        int e = 0;
        double f = std::frexp(value, &e); // 0.5 <= f < 1
        exponent = static_cast<unsigned>(e + 16382);
        double upper = std::ldexp(f, 32);
        double hiPart = std::floor(upper);
        hi = static_cast<wxUint32>(hiPart);
        lo = static_cast<wxUint32>(std::floor(std::ldexp(upper - hiPart, 32)));
    }
    exponent |= sign;
    bytes[0] = static_cast<unsigned char>(exponent >> 8);
    bytes[1] = static_cast<unsigned char>(exponent);
    for (int i = 0; i < 4; ++i) {
        bytes[2 + i] = static_cast<unsigned char>(hi >> (24 - 8 * i));
        bytes[6 + i] = static_cast<unsigned char>(lo >> (24 - 8 * i));
    }
}

double pnDecodeExtended(const unsigned char bytes[pnEXTENDED_SIZE])
{
    const int exponent = ((bytes[0] & 0x7F) << 8) | bytes[1];
    wxUint32 hi = 0, lo = 0;
    for (int i = 0; i < 4; ++i) {
        hi = (hi << 8) | bytes[2 + i];
        lo = (lo << 8) | bytes[6 + i];
    }
    double value;
    if (exponent == 0 && hi == 0 && lo == 0)
        value = 0.0;
    else if (exponent == 0x7FFF)
        value = HUGE_VAL;
    else
        value = std::ldexp(static_cast<double>(hi), exponent - 16383 - 31)
              + std::ldexp(static_cast<double>(lo), exponent - 16383 - 63);
    return (bytes[0] & 0x80) ? -value : value;
}

wxInputStream& pnGetInputStream(wxDataInputStream& data)
{
    return *DataInputAccess::Raw(data);
}

bool pnReadExact(wxDataInputStream& data, void* buffer, size_t size)
{
    if (size == 0)
        return true;
    wxInputStream& in = pnGetInputStream(data);
    in.Read(buffer, size);
    return in.LastRead() == size;
}

namespace {

template <typename T>
bool ReadLittleEndian(wxDataInputStream& data, T& value)
{
    unsigned char b[sizeof(T)];
    if (!pnReadExact(data, b, sizeof b))
        return false;
    T v = 0;
    for (size_t i = sizeof(T); i-- > 0;)
        v = static_cast<T>((v << 8) | b[i]);
    value = v;
    return true;
}

} // namespace

bool pnReadUint8(wxDataInputStream& data, wxUint8& value) { return ReadLittleEndian(data, value); }
bool pnReadUint16(wxDataInputStream& data, wxUint16& value) { return ReadLittleEndian(data, value); }
bool pnReadUint32(wxDataInputStream& data, wxUint32& value) { return ReadLittleEndian(data, value); }
bool pnReadUint64(wxDataInputStream& data, wxUint64& value) { return ReadLittleEndian(data, value); }

bool pnReadExtended(wxDataInputStream& data, double& value)
{
    unsigned char b[pnEXTENDED_SIZE];
    if (!pnReadExact(data, b, sizeof b))
        return false;
    value = pnDecodeExtended(b);
    return true;
}

namespace {

// Appends count bytes.  The count is not trusted: room is made for no more
// than the input still holds, and a count the input cannot hold reads to its
// end through one step's buffer and fails, as reading it would.  When the
// stream cannot say its length, the bytes are gathered step by step, so
// memory only grows with data that is really there.  On failure the bytes
// are as they were.
bool AppendBytes(wxDataInputStream& data, size_t count, std::string& bytes)
{
    wxInputStream& in = pnGetInputStream(data);
    const size_t start = bytes.size();
    if (count > kReadStep) {
        const wxFileOffset remaining = RemainingLength(in);
        if (remaining > 0 && static_cast<wxFileOffset>(count) > remaining) {
            std::unique_ptr<char[]> scratch(new char[kReadStep]);
            do
                in.Read(scratch.get(), kReadStep);
            while (in.LastRead() == kReadStep);
            return false;
        }
        bytes.reserve(start + static_cast<size_t>(remaining > 0 ? count : 0));
    }
    while (bytes.size() - start < count) {
        const size_t room = bytes.capacity() - bytes.size();
        const size_t step = std::min<size_t>(room > 0 ? room : kReadStep, count - (bytes.size() - start));
        const size_t old = bytes.size();
        bytes.resize(old + step);
        if (!pnReadExact(data, &bytes[old], step)) {
            bytes.resize(start);
            return false;
        }
    }
    return true;
}

bool ReadBytes(wxDataInputStream& data, size_t count, std::string& bytes)
{
    std::string got;
    if (!AppendBytes(data, count, got))
        return false;
    bytes.swap(got);
    return true;
}

} // namespace

bool pnReadCountedBytes(wxDataInputStream& data, std::string& bytes)
{
    wxUint32 count = 0;
    return pnReadUint32(data, count) && ReadBytes(data, count, bytes);
}

namespace {

// pnReadString, telling whether a zero character stopped the text before
// the end of its counted bytes.
bool ReadCountedString(wxDataInputStream& data, wxString& value, bool& cut)
{
    cut = false;
    wxUint32 count = 0;
    if (!pnReadUint32(data, count))
        return false;
    // The first step's bytes, enough to find a byte-order mark; a text no
    // longer than a step is all there.
    std::string bytes;
    if (!ReadBytes(data, std::min<size_t>(count, kDecodeStep), bytes))
        return false;
    size_t left = count - bytes.size();
    if (bytes.empty()) {
        value.clear();
        return true;
    }
    // The automatic converter decides once per stream, on the first string
    // that has bytes; from then on the stream keeps the chosen converter.
    if (dynamic_cast<wxConvAuto*>(data.GetConv())) {
        wxBOM bom = wxConvAuto::DetectBOM(bytes.data(), bytes.size());
        size_t markLength = 0;
        if (bom != wxBOM_None && bom != wxBOM_Unknown)
            wxConvAuto::GetBOMChars(bom, &markLength);
        else
            bom = wxBOM_None;
        data.SetConv(*ConverterForBOM(bom));
        bytes.erase(0, markLength);
    }
    const wxMBConv& conv = *data.GetConv();
    // Strict UTF-8 itself, or the mending one: a converter made from strict
    // UTF-8 (the lenient UTF-8 one) decodes what it does not understand in
    // ways the pieces could split.
    if (left > 0 && (typeid(conv) == typeid(wxMBConvStrictUTF8) || typeid(conv) == typeid(pnMendingUTF8))) {
        // A long text is decoded as it is read (see UTF8PieceDecoder).
        const wxFileOffset more = RemainingLength(pnGetInputStream(data));
        UTF8PieceDecoder decoder(conv, bytes.size() + static_cast<size_t>(std::min<wxFileOffset>(left, more)));
        decoder.Add(bytes);
        while (left > 0) {
            const size_t step = std::min(left, kDecodeStep);
            if (!ReadBytes(data, step, bytes))
                return false;
            decoder.Add(bytes);
            left -= step;
        }
        decoder.Finish(value);
        cut = decoder.Cut();
        return true;
    }
    if (left > 0 && !AppendBytes(data, left, bytes))
        return false;
    // Swapped in, not copied: a text of megabytes is copied once less.
    wxString decoded = Decode(conv, bytes, &cut);
    value.swap(decoded);
    return true;
}

} // namespace

bool pnReadString(wxDataInputStream& data, wxString& value)
{
    bool cut = false;
    if (!ReadCountedString(data, value, cut))
        return false;
    if (cut) {
        if (const pnMendingUTF8* mending = dynamic_cast<const pnMendingUTF8*>(data.GetConv()))
            mending->CountCutText();
    }
    return true;
}

bool pnReadWholeString(wxDataInputStream& data, wxString& value)
{
    bool cut = false;
    return ReadCountedString(data, value, cut) && !cut;
}

bool pnReadStringLatin1(wxDataInputStream& data, wxString& value)
{
    std::string bytes;
    if (!pnReadCountedBytes(data, bytes))
        return false;
    value = Decode(wxConvISO8859_1, bytes);
    return true;
}

void pnWriteExtended(wxDataOutputStream& data, double value)
{
    unsigned char b[pnEXTENDED_SIZE];
    pnEncodeExtended(value, b);
    data.Write8(b, sizeof b);
}

void pnWriteString(wxDataOutputStream& data, const wxString& value)
{
    // Readers stop a text at a zero character, and the project's reader
    // takes one for damage: each is written as U+FFFD instead.
    const wxUniChar zero(0);
    if (value.find(zero) != wxString::npos) {
        wxString written(value);
        written.Replace(wxString(zero), wxString(wxUniChar(0xFFFD)));
        data.WriteString(written);
        return;
    }
    data.WriteString(value);
}
