// The intact and damaged project files of the document and main window tests.
#include "projectfilebytes.h"

#include "recordbytes.h"

#include <cstdint>

namespace projectbytes {

using recordbytes::Counted;
using recordbytes::EndRecord;
using recordbytes::LongRecord;
using recordbytes::StringRecord;

const char kIntactTitle[] = "Intact caf\xC3\xA9";
const char kIntactChapterTitle[] = "Chapter One";

namespace {

std::string U16(unsigned value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string U32(uint32_t value)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A "list" record of the given element records, stating count elements.
std::string ListRecord(const std::string& name, unsigned count, const std::string& elements)
{
    return Counted("list") + Counted(name) + U16(count) + elements;
}

std::string StringsRecord(const std::string& name, unsigned count, const std::string& strings)
{
    return Counted("arrstring") + Counted(name) + U16(count) + strings;
}

// A string record whose value count is given apart from the bytes that
// follow it.
std::string StringRecordCounting(const std::string& name, uint32_t count, const std::string& bytes)
{
    return Counted("string") + Counted(name) + U32(count) + bytes;
}

// An image record: type, byte count, bytes.
std::string ImageBlock(uint32_t count, const std::string& bytes)
{
    return U32(15 /* PNG */) + U32(count) + bytes;
}

const std::string kPicture = "\x89PNG not really a picture";

// The intact file, piece by piece; each piece is one record (or the image
// record after its entry), and the places where pieces meet are the file's
// record boundaries.
struct Pieces {
    std::vector<std::string> pieces;
    void Add(const std::string& piece) { pieces.push_back(piece); }
    std::string Join(size_t count) const
    {
        std::string out;
        for (size_t i = 0; i < count && i < pieces.size(); ++i)
            out += pieces[i];
        return out;
    }
    // The pieces from first up to (not including) last.
    std::string Range(size_t first, size_t last) const
    {
        std::string out;
        for (size_t i = first; i < last && i < pieces.size(); ++i)
            out += pieces[i];
        return out;
    }
    std::string From(size_t first) const { return Range(first, pieces.size()); }
    std::string All() const { return Join(pieces.size()); }
};

// Indexes of the pieces the damaged files change.
enum Piece : size_t {
    kTitleInstanceCount = 5,
    kTitleAttributeCount = 7,
    kTitleValue = 9,
    kFutureList = 11,
    kFutureStrings = 12,
    kContentCount = 13,
    kBodyEnd = 17,
    kDesignCount = 18,
    kImageBlock = 23,
};

Pieces IntactPieces()
{
    Pieces p;
    p.Add(Header());                                                       // 0
    p.Add(StringRecord("book-title-element", ""));                         // 1
    p.Add(StringRecord("element-name", "dc:title"));                       // 2
    p.Add(StringRecord("element-display-name", "Title"));                  // 3
    p.Add(StringRecord("x-future-head", "passed over"));                   // 4
    p.Add(LongRecord("element-instance-count", 1));                        // 5
    p.Add(EndRecord());                                                    // 6
    p.Add(LongRecord("instance-attribute-count", 2));                      // 7
    p.Add(EndRecord());                                                    // 8
    p.Add(StringRecord("Value", kIntactTitle));                            // 9
    p.Add(StringRecord("xml:lang", "fr"));                                 // 10
    p.Add(ListRecord("x-future-list", 2, StringRecord("a", "1") + LongRecord("b", 2)));   // 11
    p.Add(StringsRecord("x-future-strings", 2, Counted("one") + Counted("two")));         // 12
    p.Add(LongRecord("html-content-file-count", 1));                       // 13
    p.Add(StringRecord("html-content-file-location", "chapter1.html"));   // 14
    p.Add(StringRecord("html-content-file-toc-title", kIntactChapterTitle));  // 15
    p.Add(EndRecord());                                                    // 16
    p.Add(EndRecord());                                                    // 17 the body's end
    p.Add(LongRecord("design-count", 1));                                  // 18
    p.Add(EndRecord());                                                    // 19
    p.Add(StringRecord("object-name", "Background"));                      // 20
    p.Add(EndRecord());                                                    // 21
    p.Add(StringRecord("background-image", ""));                           // 22
    p.Add(ImageBlock(static_cast<uint32_t>(kPicture.size()), kPicture));  // 23
    p.Add(LongRecord("background-style", 1));                              // 24
    p.Add(EndRecord());                                                    // 25
    p.Add(EndRecord());                                                    // 26 first border
    p.Add(EndRecord());                                                    // 27 second border
    return p;
}

} // namespace

std::string Header()
{
    return Counted("ebookproject-utf8") + std::string("\x3F\xFF\x80\0\0\0\0\0\0\0", 10);
}

std::string IntactFile()
{
    return IntactPieces().All();
}

std::vector<DamagedFile> DamagedFiles()
{
    const Pieces p = IntactPieces();
    // The file up to a piece, then the damaged piece, which the file ends in.
    auto endingIn = [&p](size_t piece, const std::string& damaged) { return p.Join(piece) + damaged; };
    const std::string longText(200000, 'a');
    std::vector<DamagedFile> files = {
        {"a text's byte count runs past the end", endingIn(kTitleValue, StringRecordCounting("Value", 1000, "Intact"))},
        {"a long text's byte count runs past the end",
         endingIn(kTitleValue, StringRecordCounting("Value", 300000, longText))},
        {"a text is cut inside a character",
         endingIn(kTitleValue, StringRecordCounting("Value", 12, "Intact caf\xC3"))},
        {"a list's count runs past the end",
         endingIn(kFutureList, ListRecord("x-future-list", 5, StringRecord("a", "1") + LongRecord("b", 2)))},
        {"a string array's count runs past the end",
         endingIn(kFutureStrings, StringsRecord("x-future-strings", 3, Counted("one") + Counted("two")))},
        {"an element's instance count runs past the end",
         endingIn(kTitleInstanceCount,
                  LongRecord("element-instance-count", 2) + p.Range(kTitleInstanceCount + 1, kFutureList))},
        {"an instance's attribute count runs past the end",
         endingIn(kTitleAttributeCount,
                  LongRecord("instance-attribute-count", 3) + p.Range(kTitleAttributeCount + 1, kFutureList))},
        {"the content files' count runs past the end",
         endingIn(kContentCount, LongRecord("html-content-file-count", 2) + p.Range(kContentCount + 1, kBodyEnd))},
        {"the design's object count runs past the end",
         p.Join(kDesignCount) + LongRecord("design-count", 2) + p.From(kDesignCount + 1)},
        {"the image record's byte count runs past the end",
         endingIn(kImageBlock, ImageBlock(100000, kPicture))},
        {"a record of a type nothing reads",
         p.Join(kFutureList) + Counted("quaternion") + Counted("x-future-kind") + std::string(16, '\1')
             + p.From(kFutureList)},
    };
    // The file cut at every record boundary after its header.
    for (size_t piece = 1; piece < p.pieces.size(); ++piece)
        files.push_back({"the file ends after record " + std::to_string(piece), p.Join(piece)});
    return files;
}

} // namespace projectbytes
