// Byte-level helpers shared by the record stream tests.
#pragma once

#include <wx/mstream.h>
#include <wx/stream.h>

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
