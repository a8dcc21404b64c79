// Record bytes built by hand, for the tests of every reader and writer of the
// two record formats: the variant record stream (project file, cover designs)
// and the typed attribute stream ("commands.dat").  Integers are little-endian
// and a string is a 32-bit byte count followed by its UTF-8 bytes.
#pragma once

#include "foundation/wxdatastreamhelper.h"

#include <wx/mstream.h>
#include <wx/stream.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace recordbytes {

inline std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// "04 00 6C" form, for readable failure messages.
inline std::string Hex(const std::string& bytes)
{
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

// A 32-bit little-endian count followed by the bytes.
inline std::string Counted(const std::string& text)
{
    std::string s;
    const size_t n = text.size();
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    return s + text;
}

// ---- the variant record stream: type name, record name, value.
inline std::string StringRecord(const std::string& name, const std::string& value)
{
    return Counted("string") + Counted(name) + Counted(value);
}

// A long is stored in 8 bytes.
inline std::string LongRecord(const std::string& name, long value)
{
    std::string out = Counted("long") + Counted(name);
    const int64_t v = static_cast<int32_t>(value);
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

inline std::string BoolRecord(const std::string& name, bool value)
{
    return Counted("bool") + Counted(name) + std::string(1, value ? '\1' : '\0');
}

// The record that closes a list.
inline std::string EndRecord()
{
    return StringRecord("*END*", "*END*");
}

// The 10 bytes of an 80-bit extended value, big-endian.
inline std::string Extended(double value)
{
    unsigned char b[pnEXTENDED_SIZE];
    pnEncodeExtended(value, b);
    return std::string(reinterpret_cast<const char*>(b), sizeof b);
}

// ---- the typed attribute stream: record name, 32-bit type code, value.
struct AttributeRecords {
    std::string bytes;

    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xff);
    }
    void Str(const std::string& s)
    {
        U32(static_cast<uint32_t>(s.size()));
        bytes += s;
    }
    AttributeRecords& Long(const std::string& name, int32_t v)
    {
        Str(name);
        U32(1);
        U32(static_cast<uint32_t>(v));
        return *this;
    }
    AttributeRecords& Text(const std::string& name, const std::string& v)
    {
        Str(name);
        U32(3);
        Str(v);
        return *this;
    }
    AttributeRecords& Bool(const std::string& name, bool v)
    {
        Str(name);
        U32(4);
        U32(v ? 1 : 0);
        return *this;
    }
    AttributeRecords& End() { return Text("END", "END"); }
};

inline std::string Contents(wxMemoryOutputStream& out)
{
    std::string s(out.GetSize(), '\0');
    if (!s.empty())
        out.CopyTo(&s[0], s.size());
    return s;
}

// Hands out its bytes without telling its length or position, like a pipe.
class UnsizedInputStream : public wxInputStream {
public:
    explicit UnsizedInputStream(std::string bytes) : m_bytes(std::move(bytes)) {}
    wxFileOffset GetLength() const override { return wxInvalidOffset; }
    bool IsSeekable() const override { return false; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t n = std::min(size, m_bytes.size() - m_pos);
        if (n == 0) {
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        std::copy(m_bytes.data() + m_pos, m_bytes.data() + m_pos + n, static_cast<char*>(buffer));
        m_pos += n;
        return n;
    }
    wxFileOffset OnSysTell() const override { return wxInvalidOffset; }

private:
    std::string m_bytes;
    size_t m_pos = 0;
};

} // namespace recordbytes
