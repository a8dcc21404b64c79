// The binary transport under every record file of the program: exact
// little-endian reads that notice the end of input, the 10-byte extended
// floating-point value, counted strings, and the data input stream that can
// also read a string's bytes as ISO-8859-1.
#pragma once

#include <wx/datstrm.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <string>

// A data input stream with one more way of reading strings.  It keeps no state
// of its own; everything it reads goes through the base stream's input.
class wxDataInputStreamEx : public wxDataInputStream {
public:
    wxDataInputStreamEx(wxInputStream& stream, const wxMBConv& conv = wxConvUTF8);

    // useConverter true: as pnReadString (the stream's converter);
    // false: every byte up to the first zero byte becomes the character of the
    // same code (ISO-8859-1).  Gives the empty string when the input runs out;
    // the stream's input then reports it (LastRead).
    wxString ReadStringEx(bool useConverter);

    // The raw stream this data stream reads from.
    wxInputStream& GetInputStream() const { return *m_input; }
};

// UTF-8 that keeps what can be read: each byte that does not belong to a
// valid sequence (a stray or cut-short sequence, an overlong form, a
// surrogate, a code beyond U+10FFFF) becomes U+FFFD, so a damaged text loses
// only its damaged bytes.  The converter counts the bytes it replaced; a data
// stream holds a copy of its own, which pnMendedBytes asks.  Writes UTF-8.
class pnMendingUTF8 : public wxMBConv {
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen = wxNO_LEN) const override;
    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen = wxNO_LEN) const override;
    size_t GetMBNulLen() const override { return 1; }
    wxMBConv* Clone() const override { return new pnMendingUTF8(*this); }

    // Bytes replaced so far while converting into a buffer (a conversion
    // that only measures counts nothing).
    size_t GetMendedBytes() const { return m_mended; }
    // Texts pnReadString has stopped at a zero byte before their end: no
    // writer of the program writes one, so their count has run on past them.
    size_t GetCutTexts() const { return m_cut; }
    void CountCutText() const { ++m_cut; }

private:
    mutable size_t m_mended = 0;
    mutable size_t m_cut = 0;
};

// The bytes the data stream's converter has replaced so far, and the texts
// stopped at a zero byte: 0 unless it is a pnMendingUTF8.
size_t pnMendedBytes(const wxDataInputStream& data);
size_t pnCutTexts(const wxDataInputStream& data);

// Size of an extended floating-point value in the transport.
enum { pnEXTENDED_SIZE = 10 };

// 80-bit extended precision, big-endian.  Zero gives ten zero bytes, a NaN is
// stored as positive infinity.
void pnEncodeExtended(double value, unsigned char bytes[pnEXTENDED_SIZE]);
double pnDecodeExtended(const unsigned char bytes[pnEXTENDED_SIZE]);

// The raw stream under a data stream.
wxInputStream& pnGetInputStream(wxDataInputStream& data);

// Exact reads.  Each gives false, and leaves the output untouched, when the
// input ends before the item is complete.
bool pnReadExact(wxDataInputStream& data, void* buffer, size_t size);
bool pnReadUint8(wxDataInputStream& data, wxUint8& value);
bool pnReadUint16(wxDataInputStream& data, wxUint16& value);
bool pnReadUint32(wxDataInputStream& data, wxUint32& value);
bool pnReadUint64(wxDataInputStream& data, wxUint64& value);
bool pnReadExtended(wxDataInputStream& data, double& value);

// Reads a 32-bit byte count and that many bytes.  The count is not trusted:
// room is made for no more than the stream still holds (or, when it cannot
// say, the bytes are gathered in bounded steps), so memory only grows with
// data that is really there, and a count beyond the data fails.
bool pnReadCountedBytes(wxDataInputStream& data, std::string& bytes);

// A counted string decoded through the data stream's converter, stopped at the
// first zero character.  Bytes that do not decode give the empty string (the
// count has consumed them), except that pnMendingUTF8 mends them.  When the stream's converter is the automatic one,
// the first non-empty string decides the encoding of the whole stream: a
// byte-order mark (UTF-8, UTF-16 or UTF-32 of either order) is skipped and its
// encoding kept for every later string, otherwise strict UTF-8 is kept.  A
// long UTF-8 text is decoded as it is read, straight into its string.
bool pnReadString(wxDataInputStream& data, wxString& value);
// pnReadString, but false when a zero character stops the text before the end
// of its counted bytes: for names, which hold none, so that a count run on
// past its text is seen.
bool pnReadWholeString(wxDataInputStream& data, wxString& value);
// A counted string whose bytes are ISO-8859-1, up to the first zero byte.
bool pnReadStringLatin1(wxDataInputStream& data, wxString& value);

// Writers.  Strings go through the data output stream's converter, each
// zero character as U+FFFD (no reader keeps a text past one).
void pnWriteExtended(wxDataOutputStream& data, double value);
void pnWriteString(wxDataOutputStream& data, const wxString& value);
