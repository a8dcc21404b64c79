// Binary transport: exact reads, extended floats and counted strings.
#include "foundation/wxdatainputstreamex.h"

#include <wx/convauto.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Gives access to the protected raw stream of any data input stream.
struct DataInputAccess : wxDataInputStream {
    static wxInputStream* Raw(wxDataInputStream& data) { return data.*(&DataInputAccess::m_input); }
};

// Largest step in which counted bytes are gathered when the stream cannot
// say how much is left.
const size_t kReadStep = 64 * 1024;

// Cuts the bytes at the first zero character of the given width.
void CutAtZero(std::string& bytes, size_t unit)
{
    if (unit == 0)
        unit = 1;
    for (size_t i = 0; i + unit <= bytes.size(); i += unit) {
        bool zero = true;
        for (size_t k = 0; k < unit && zero; ++k)
            zero = bytes[i + k] == '\0';
        if (zero) {
            bytes.resize(i);
            return;
        }
    }
}

wxString Decode(const wxMBConv& conv, std::string bytes)
{
    CutAtZero(bytes, conv.GetMBNulLen());
    if (bytes.empty())
        return wxString();
    size_t outLen = 0;
    wxWCharBuffer wide = conv.cMB2WC(bytes.data(), bytes.size(), &outLen);
    if (!wide.data() || outLen == wxCONV_FAILED)
        return wxString();
    return wxString(wide.data(), outLen);
}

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

bool pnReadCountedBytes(wxDataInputStream& data, std::string& bytes)
{
    wxUint32 count = 0;
    if (!pnReadUint32(data, count))
        return false;
    // Gathered step by step: a count larger than the data fails when the
    // input runs out, having allocated no more than one step beyond it.
    std::string got;
    while (got.size() < count) {
        const size_t step = std::min<size_t>(kReadStep, count - got.size());
        const size_t old = got.size();
        got.resize(old + step);
        if (!pnReadExact(data, &got[old], step))
            return false;
    }
    bytes.swap(got);
    return true;
}

bool pnReadString(wxDataInputStream& data, wxString& value)
{
    std::string bytes;
    if (!pnReadCountedBytes(data, bytes))
        return false;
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
    // Swapped in, not copied: a text of megabytes is copied once less.
    wxString decoded = Decode(*data.GetConv(), std::move(bytes));
    value.swap(decoded);
    return true;
}

bool pnReadStringLatin1(wxDataInputStream& data, wxString& value)
{
    std::string bytes;
    if (!pnReadCountedBytes(data, bytes))
        return false;
    value = Decode(wxConvISO8859_1, std::move(bytes));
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
    data.WriteString(value);
}
