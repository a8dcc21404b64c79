// The intact and damaged project files of the document and main window tests.
#include "projectfilebytes.h"

#include "recordbytes.h"

#include <algorithm>
#include <cstdint>

namespace projectbytes {

using recordbytes::BoolRecord;
using recordbytes::Counted;
using recordbytes::EndRecord;
using recordbytes::LongRecord;
using recordbytes::StringRecord;

// The title is 12 bytes long, since its last character takes two in UTF-8. The file "cut inside a
// character" relies on this: it states 12 bytes but supplies 11, ending after the first of those
// two, so a new title needs that count and text changed with it.
const char kIntactTitle[] = "Intact caf\xC3\xA9";
const char kIntactChapterTitle[] = "Chapter One";
const char kIntactUnknownAttribute[] = "dir";

namespace {

// Low byte first, so 5 becomes 05 00. Bits above the lowest 16 are dropped, which limits the
// counts of lists and string arrays to 65535.
std::string U16(unsigned value)
{
    // The braces pick the constructor that takes a list of characters. With parentheses the two
    // values would be read as a repeat count and a fill character.
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Low byte first whatever the machine's own byte order: 300000, which is 0x000493E0, becomes E0 93
// 04 00.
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
    // The count is written as given and not compared with the elements. DamagedFiles depends on
    // that when it states five elements and supplies two.
    return Counted("list") + Counted(name) + U16(count) + elements;
}

// Unlike a list's elements, the strings here carry no type or name of their own: each is just a
// length and its bytes, already joined by the caller. The count is again taken on trust from the
// caller.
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
    // No type text or name comes before these bytes, so a reader can recognise them only by the
    // entry in front of them. The count may differ from the size of the bytes, as in the damaged
    // file that states 100000.
    return U32(15 /* PNG */) + U32(count) + bytes;
}

const std::string kPicture = "\x89PNG not really a picture";

// The intact file, piece by piece; each piece is one record (or the image
// record after its entry), and the places where pieces meet are the file's
// record boundaries.
struct Pieces {
    // The position in this vector is the number that the Piece constants refer to, the header
    // being piece 0.
    std::vector<std::string> pieces;
    void Add(const std::string& piece) { pieces.push_back(piece); }
    // Gives the first count pieces, so Join(9) ends just before piece 9. A count past the end
    // gives the whole file.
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
    // These values must equal the numbers beside the Add calls in IntactPieces. A piece added or
    // removed there shifts the ones after it, and nothing checks the match: the damaged files
    // would still be built, but broken at another place than their names say. kTitleEnd and
    // kBodyEnd serve as exclusive ends for Range.
    kTitleInstanceCount = 5,
    kTitleAttributeCount = 7,
    kTitleValue = 9,
    kTitleEnd = 11,   // the first piece after the title's group
    kFutureList = 21,
    kFutureStrings = 22,
    kContentCount = 23,
    kBodyEnd = 27,
    kDesignCount = 28,
    kImageBlock = 33,
};

Pieces IntactPieces()
{
    // The order is the grammar that Walker follows. A head or a group of entries is closed by an
    // end record, while an instance's attributes have none and stop where their count says. So the
    // title's count of 2 covers pieces 9 and 10, and piece 11 already belongs to the body again.
    // Records later joins pieces 32 and 33 into one span and leaves out the header, so the 38
    // pieces become 36 records.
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
    // Two instances whose one attribute each has a name of record form that
    // no record has: left over by a count that falls short, it could pass
    // for another version's record but for where it stands.
    p.Add(StringRecord("book-subject-element", ""));                       // 11
    p.Add(LongRecord("element-instance-count", 2));                        // 12
    p.Add(EndRecord());                                                    // 13
    p.Add(LongRecord("instance-attribute-count", 1));                      // 14
    p.Add(EndRecord());                                                    // 15
    p.Add(StringRecord(kIntactUnknownAttribute, "rtl"));                   // 16
    p.Add(LongRecord("instance-attribute-count", 1));                      // 17
    p.Add(EndRecord());                                                    // 18
    p.Add(StringRecord(kIntactUnknownAttribute, "ltr"));                   // 19
    p.Add(BoolRecord("epub-option-generate-toc", false));                  // 20
    p.Add(ListRecord("x-future-list", 2, StringRecord("a", "1") + LongRecord("b", 2)));   // 21
    p.Add(StringsRecord("x-future-strings", 2, Counted("one") + Counted("two")));         // 22
    p.Add(LongRecord("html-content-file-count", 1));                       // 23
    p.Add(StringRecord("html-content-file-location", "chapter1.html"));   // 24
    p.Add(StringRecord("html-content-file-toc-title", kIntactChapterTitle));  // 25
    p.Add(EndRecord());                                                    // 26
    p.Add(EndRecord());                                                    // 27 the body's end
    p.Add(LongRecord("design-count", 1));                                  // 28
    p.Add(EndRecord());                                                    // 29
    p.Add(StringRecord("object-name", "Background"));                      // 30
    p.Add(EndRecord());                                                    // 31
    // The picture's bytes must come straight after this entry. They are a piece of their own so
    // that one of the truncated files can end between the two.
    p.Add(StringRecord("background-image", ""));                           // 32
    p.Add(ImageBlock(static_cast<uint32_t>(kPicture.size()), kPicture));  // 33
    p.Add(LongRecord("background-style", 1));                              // 34
    p.Add(EndRecord());                                                    // 35
    p.Add(EndRecord());                                                    // 36 first border
    p.Add(EndRecord());                                                    // 37 second border
    return p;
}

} // namespace

std::string Header()
{
    // The length 10 is given because the literal holds zero bytes, and a string built from the
    // bare pointer would stop at the first of them.
    return Counted("ebookproject-utf8") + std::string("\x3F\xFF\x80\0\0\0\0\0\0\0", 10);
}

std::string IntactFile()
{
    return IntactPieces().All();
}

std::vector<DamagedFile> DamagedFiles()
{
    // The damaged files come in two kinds. Most overruns end with the damaged piece, so that the
    // stated count meets the end of the file instead of swallowing later records. The design count
    // and the unknown record type keep all the pieces that follow.
    const Pieces p = IntactPieces();
    // The file up to a piece, then the damaged piece, which the file ends in.
    auto endingIn = [&p](size_t piece, const std::string& damaged) { return p.Join(piece) + damaged; };
    // This text is 100000 bytes short of the 300000 that its record states, so a reader has plenty
    // of real data before it meets the end.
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
                  LongRecord("element-instance-count", 2) + p.Range(kTitleInstanceCount + 1, kTitleEnd))},
        {"an instance's attribute count runs past the end",
         endingIn(kTitleAttributeCount,
                  LongRecord("instance-attribute-count", 3) + p.Range(kTitleAttributeCount + 1, kTitleEnd))},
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

namespace {

// Reads the pieces of the stream; a cursor over the file's bytes.
class PieceReader {
public:
    // Only a reference to the file is kept, so the string must outlive the reader and stay
    // unchanged while it is read.
    explicit PieceReader(const std::string& file) : m_file(file) {}

    bool U32(uint32_t& value)
    {
        // The test subtracts instead of adding to m_at, so a huge count taken from the file cannot
        // overflow the sum and pass. The subtraction itself cannot wrap because m_at never exceeds
        // the file's size.
        if (m_file.size() - m_at < 4)
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(static_cast<unsigned char>(m_file[m_at + i])) << (8 * i);
        m_at += 4;
        return true;
    }
    bool Skip(size_t count)
    {
        if (m_file.size() - m_at < count)
            return false;
        m_at += count;
        return true;
    }
    // Reads a 4-byte length and that many bytes. When the length runs past the end the cursor has
    // already moved beyond the length field, so after a failure the reader is no longer at a
    // boundary and reading cannot go on from there.
    bool Text(std::string& text)
    {
        uint32_t count = 0;
        if (!U32(count) || m_file.size() - m_at < count)
            return false;
        text = m_file.substr(m_at, count);
        m_at += count;
        return true;
    }
    bool Strings()
    {
        if (m_file.size() - m_at < 2)
            return false;
        // The casts to unsigned char matter: where char is signed, a byte of 0x80 or more would
        // otherwise be widened to a negative number and set the upper bits of the count.
        const unsigned count = static_cast<unsigned char>(m_file[m_at])
                               | static_cast<unsigned char>(m_file[m_at + 1]) << 8;
        m_at += 2;
        std::string text;
        for (unsigned i = 0; i < count; ++i) {
            if (!Text(text))
                return false;
        }
        return true;
    }
    // One record; its type and name.
    bool Record(std::string& type, std::string& name)
    {
        // The type alone decides how many bytes the value takes: a counted text, a fixed number of
        // bytes, nothing, or a counted run of strings or records. The values are passed over, and
        // only the type and the name go back to the caller.
        std::string text;
        if (!Text(type) || !Text(name))
            return false;
        if (type == "string" || type == "datetime")
            return Text(text);
        if (type == "long")
            return Skip(8);
        if (type == "double")
            return Skip(10);
        if (type == "bool" || type == "char")
            return Skip(1);
        if (type == "null" || type == "void*")
            return true;
        if (type == "arrstring" || type == "stringlist")
            return Strings();
        if (type == "list") {
            if (m_file.size() - m_at < 2)
                return false;
            const unsigned count = static_cast<unsigned char>(m_file[m_at])
                                   | static_cast<unsigned char>(m_file[m_at + 1]) << 8;
            m_at += 2;
            // Separate strings for the elements, so that the caller still gets the type and name
            // of the list itself and not those of its last element.
            std::string elementType, elementName;
            for (unsigned i = 0; i < count; ++i) {
                if (!Record(elementType, elementName))
                    return false;
            }
            return true;
        }
        // A type not handled above gives no hint of its value's length, so the start of the next
        // record cannot be found and the reading must stop.
        return false;
    }
    bool ImageBlock()
    {
        // The order of the calls is the order of the fields, and the first failure ends the chain.
        // The picture's type is read only to get past it.
        uint32_t type = 0, count = 0;
        return U32(type) && U32(count) && Skip(count);
    }
    size_t At() const { return m_at; }
    bool AtEnd() const { return m_at == m_file.size(); }

private:
    const std::string& m_file;
    // Stays between 0 and the file's size: each method checks the bytes left before it moves the
    // cursor. The length tests above depend on this.
    size_t m_at = 0;
};

// The value of a "long" record piece.
long LongValue(const std::string& file, const RecordSpan& piece)
{
    // The value is the last 8 bytes of the span, which holds only for a "long" record, so callers
    // must check the type first.
    const size_t at = piece.end - 8;
    uint32_t low = 0;
    for (int i = 0; i < 4; ++i)
        low |= static_cast<uint32_t>(static_cast<unsigned char>(file[at + i])) << (8 * i);
    // Only the low four bytes are used, with their sign: FF FF FF FF gives -1 whatever the upper
    // four bytes hold.
    return static_cast<int32_t>(low);
}

// The file with its 4 bytes at "at" set to the value (little-endian), and
// with 8-byte counts the upper half cleared, as a count of 2^32-1 read as -1
// has it.
std::string WithCount(const std::string& file, size_t at, size_t width, uint32_t value)
{
    // With a width of 8, the value 2^32-1 is written as FF FF FF FF 00 00 00 00. With a width of 4
    // there is no upper half to clear. The file keeps its length, so the offsets of its records
    // stay valid.
    std::string out = file;
    for (size_t i = 0; i < width; ++i)
        out[at + i] = static_cast<char>(i < 4 ? (value >> (8 * i)) & 0xFF : 0);
    return out;
}

std::string Swapped(const std::string& file, const RecordSpan& first, const RecordSpan& second)
{
    // The first span must end where the second begins, because bytes between the two would be
    // lost. Neighbours from Records always meet this.
    return file.substr(0, first.begin) + file.substr(second.begin, second.end - second.begin)
           + file.substr(first.begin, first.end - first.begin) + file.substr(second.end);
}

bool IsEnd(const RecordSpan& piece)
{
    // The type is checked as well, so a record of another type that happens to bear this name does
    // not close a list.
    return piece.name == "*END*" && piece.type == "string";
}

} // namespace

std::vector<RecordSpan> Records(const std::string& file)
{
    // All or nothing: a wrong header or one unreadable record gives an empty list, never the
    // records read so far. A file of the header alone gives an empty list too. Records inside a
    // "list" record get no span of their own, only the list does.
    std::vector<RecordSpan> pieces;
    const std::string header = Header();
    if (file.compare(0, header.size(), header) != 0)
        return pieces;
    PieceReader reader(file);
    reader.Skip(header.size());
    while (!reader.AtEnd()) {
        RecordSpan piece{reader.At(), 0, std::string(), std::string()};
        if (!reader.Record(piece.type, piece.name))
            return {};
        // The picture has no type or name, so the entry's name is the only sign that one follows.
        // Left unread, its type number 15 would be taken as the length of the next record's type
        // text. Ending the span after the picture also makes the two move together when records
        // are swapped.
        if ((piece.name == "background-image" || piece.name == "design-thumbnail-image") && !reader.ImageBlock())
            return {};
        piece.end = reader.At();
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<DamagedFile> CountsChanged(const std::string& file)
{
    // One count to change: its description, its first byte, its width in bytes and the value it
    // has now.
    struct Count {
        std::string what;
        size_t at;
        size_t width;
        uint32_t value;
    };
    std::vector<Count> counts;
    for (const RecordSpan& piece : Records(file)) {
        const std::string at = " at byte " + std::to_string(piece.begin);
        if (piece.type == "long"
            && (piece.name == "element-instance-count" || piece.name == "instance-attribute-count"
                || piece.name == "html-content-file-count" || piece.name == "design-count")) {
            counts.push_back({piece.name + at, piece.end - 8, 8, static_cast<uint32_t>(LongValue(file, piece))});
        } else if (piece.name == "background-image" || piece.name == "design-thumbnail-image") {
            // The picture's byte count follows its entry's value and its type.
            const size_t countAt = piece.begin + 4 + 6 + 4 + piece.name.size() + 4 + 4;
            // For "background-image", with its 16 letters, the count lies 38 bytes into the span:
            // 4 + 6 + 4 + 16 + 4 + 4. That holds only while the entry is a "string" record with an
            // empty text.
            uint32_t value = 0;
            for (int i = 0; i < 4; ++i)
                value |= static_cast<uint32_t>(static_cast<unsigned char>(file[countAt + i])) << (8 * i);
            counts.push_back({"the picture's byte count after " + piece.name + at, countAt, 4, value});
        }
    }
    std::vector<DamagedFile> files;
    for (const Count& count : counts) {
        const struct {
            const char* name;
            uint32_t value;
        } values[] = {
            {"0", 0},
            {"one less", count.value - 1},
            {"2^32-1", 0xFFFFFFFFu},
            {"2^31-1", 0x7FFFFFFFu},
        };
        // A count of 2 gives four files: 0, 1, 2^32-1 and 2^31-1. A count of 1 gives three,
        // because "one less" would repeat the file set to 0.
        for (const auto& value : values) {
            // A count that is 0 or 1 already has fewer rows.
            if (value.value == count.value || (value.value == 0 && value.name[0] != '0'))
                continue;
            files.push_back({count.what + " set to " + value.name,
                             WithCount(file, count.at, count.width, value.value)});
        }
    }
    return files;
}

namespace {

// Where each count of the file lies: its first byte and its width.
struct CountField {
    std::string what;
    size_t at;
    size_t width;
};

std::vector<CountField> CountFields(const std::string& file)
{
    // Covers the counts of lists and string arrays too, which CountsChanged leaves alone. A count
    // nested inside a list record is not found, since Records gives a span only to the outer
    // record.
    std::vector<CountField> fields;
    for (const RecordSpan& piece : Records(file)) {
        const std::string at = " at byte " + std::to_string(piece.begin);
        // The value follows the type's and the name's counted bytes.
        const size_t valueAt = piece.begin + 4 + piece.type.size() + 4 + piece.name.size();
        if (piece.type == "long"
            && (piece.name == "element-instance-count" || piece.name == "instance-attribute-count"
                || piece.name == "html-content-file-count" || piece.name == "design-count")) {
            fields.push_back({piece.name + at, valueAt, 8});
        } else if (piece.type == "list" || piece.type == "arrstring" || piece.type == "stringlist") {
            fields.push_back({"the count of the " + piece.type + " \"" + piece.name + "\"" + at, valueAt, 2});
        }
        // Not an "else" branch: the picture's count is looked for whatever the entry's type. The
        // two fours added to the value's offset are the empty text's length field and the
        // picture's type.
        if (piece.name == "background-image" || piece.name == "design-thumbnail-image") {
            // After the entry's empty text, the picture's type and its byte count.
            fields.push_back({"the picture's byte count after " + piece.name + at, valueAt + 4 + 4, 4});
        }
    }
    return fields;
}

uint64_t FieldValue(const std::string& file, const CountField& field)
{
    // Takes the whole width without treating it as signed, so 8 bytes of FF give 2^64-1 and not
    // -1.
    uint64_t value = 0;
    for (size_t i = 0; i < field.width; ++i)
        value |= static_cast<uint64_t>(static_cast<unsigned char>(file[field.at + i])) << (8 * i);
    return value;
}

std::string WithFieldValue(const std::string& file, const CountField& field, uint64_t value)
{
    // Writes the upper half of an 8-byte value as given, where WithCount clears it. Stepped needs
    // this for sign-extended values and for flips above bit 31.
    std::string out = file;
    for (size_t i = 0; i < field.width; ++i)
        out[field.at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// The file with each of the fields raised by one and by two, and with each
// of its bits flipped in turn.
std::vector<DamagedFile> Stepped(const std::string& file, const std::vector<CountField>& fields)
{
    std::vector<DamagedFile> files;
    for (const CountField& field : fields) {
        // Each field yields two raised files and one for each of its bits: 18 files for a 2-byte
        // count, 34 for 4 bytes and 66 for 8.
        const uint64_t value = FieldValue(file, field);
        // A record's count is a 32-bit value sign-extended to 64 bits.
        const uint64_t low = field.width == 8 ? static_cast<uint32_t>(value) : value;
        for (uint64_t step : {1, 2}) {
            // For an 8-byte field the step is taken in the low 32 bits and the sign then spread
            // again. 2^31-1 raised by one becomes 0x80000000 and is written as 0xFFFFFFFF80000000.
            uint64_t raised = low + step;
            if (field.width == 8)
                raised = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(raised)));
            files.push_back({field.what + " raised by " + std::to_string(step), WithFieldValue(file, field, raised)});
        }
        // The flips start from the full value, not from its low half. In an 8-byte count, bits 32
        // to 63 therefore leave the low half right and disturb only the sign extension.
        for (size_t bit = 0; bit < 8 * field.width; ++bit) {
            files.push_back({field.what + " with bit " + std::to_string(bit) + " flipped",
                             WithFieldValue(file, field, value ^ (uint64_t(1) << bit))});
        }
    }
    return files;
}

} // namespace

std::vector<DamagedFile> CountsStepped(const std::string& file)
{
    return Stepped(file, CountFields(file));
}

std::vector<DamagedFile> TextLengthsStepped(const std::string& file)
{
    std::vector<CountField> fields;
    for (const RecordSpan& piece : Records(file)) {
        const std::string of = " of \"" + piece.name + "\" at byte " + std::to_string(piece.begin);
        // For the string record "Value" the type's length is at offset 0, the name's at 4 + 6 = 10
        // and the text's at 10 + 4 + 5 = 19.
        const size_t nameAt = piece.begin + 4 + piece.type.size();
        fields.push_back({"the type's length" + of, piece.begin, 4});
        fields.push_back({"the name's length" + of, nameAt, 4});
        if (piece.type == "string" || piece.type == "datetime")
            fields.push_back({"the text's length" + of, nameAt + 4 + piece.name.size(), 4});
    }
    return Stepped(file, fields);
}

const char* PlaceName(Place place)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // Place that was added but not named here.
    switch (place) {
    case Place::Body:
        return "the body";
    case Place::ElementHead:
        return "an element's head";
    case Place::InstanceHead:
        return "an instance's head";
    case Place::Attributes:
        return "an instance's attributes";
    case Place::ContentFile:
        return "a content file";
    case Place::DesignHead:
        return "the design's head";
    case Place::DesignObject:
        return "an object";
    case Place::DesignStyle:
        return "a style";
    case Place::DesignBorder:
        return "a border";
    }
    return "";
}

namespace {

// Walks the records by the grammar: each list its records, then its end.
class Walker {
public:
    // The walk's records must be filled and its listOf sized to match before the walk starts,
    // because Take and Close write to listOf by index. Body must run before Design, as both move
    // the same cursor.
    Walker(const std::string& file, FileWalk& walk) : m_file(file), m_walk(walk) {}

    bool Body()
    {
        const size_t list = Open(Place::Body);
        while (More() && !AtEnd()) {
            // The reference stays valid while Element opens further lists: those are added to
            // m_walk.lists, and m_walk.records does not change during the walk.
            const RecordSpan& record = Take(list);
            const std::string& name = record.name;
            // The length test comes before the subtraction of 8, which would wrap round for a
            // shorter name and make compare throw.
            if (name.compare(0, 5, "book-") == 0 && name.size() > 8
                && name.compare(name.size() - 8, 8, "-element") == 0) {
                if (!Element())
                    return false;
            } else if (name == "html-content-file-count") {
                // Each counted file is one group with its own end record. A count larger than the
                // groups present fails as soon as the records run out, so a huge number does not
                // keep the loop going.
                const long count = Count(record);
                for (long i = 0; i < count; ++i) {
                    if (!Closed(Place::ContentFile))
                        return false;
                }
            }
        }
        return Close(list);
    }

    bool Design()
    {
        long objects = 0;
        const size_t list = Open(Place::DesignHead);
        while (More() && !AtEnd()) {
            const RecordSpan& record = Take(list);
            if (record.name == "design-count")
                objects = Count(record);
        }
        if (!Close(list))
            return false;
        // An object is four lists in a fixed order, each with its own end record: the object, its
        // style and two borders. An empty border is therefore still one record, its end.
        for (long i = 0; i < objects; ++i) {
            if (!Closed(Place::DesignObject) || !Closed(Place::DesignStyle) || !Closed(Place::DesignBorder)
                || !Closed(Place::DesignBorder))
                return false;
        }
        // Records left after the last counted object make the walk fail, so a count that is too
        // small is noticed as well as one that is too large.
        return !More();
    }

private:
    bool Element()
    {
        // Runs after the body has taken the "book-...-element" record. The head gives the number
        // of instances, and each instance is a head closed by an end record, followed by its
        // attributes.
        long instances = 0;
        const size_t head = Open(Place::ElementHead);
        while (More() && !AtEnd()) {
            const RecordSpan& record = Take(head);
            if (record.name == "element-instance-count")
                instances = Count(record);
        }
        if (!Close(head))
            return false;
        for (long i = 0; i < instances; ++i) {
            long attributes = 0;
            size_t countAt = std::string::npos;
            const size_t instanceHead = Open(Place::InstanceHead);
            while (More() && !AtEnd()) {
                // The index is kept before Take moves the cursor on, because the attribute list
                // has to point back to the record that counts it.
                const size_t at = m_at;
                const RecordSpan& record = Take(instanceHead);
                if (record.name == "instance-attribute-count") {
                    attributes = Count(record);
                    countAt = at;
                }
            }
            if (!Close(instanceHead))
                return false;
            // Attributes have no end record, so Close is not used: the count alone ends the run,
            // and no record is consumed at its end. For the same reason the loop does not ask
            // AtEnd, and an end record met within the count would be taken as an attribute.
            const size_t run = Open(Place::Attributes);
            m_walk.lists[run].count = countAt;
            for (long a = 0; a < attributes; ++a) {
                if (!More())
                    return false;
                Take(run);
            }
            m_walk.lists[run].end = m_at;
        }
        return true;
    }

    // A list with nothing inside it but records of its own.
    bool Closed(Place place)
    {
        const size_t list = Open(place);
        while (More() && !AtEnd())
            Take(list);
        return Close(list);
    }

    size_t Open(Place place)
    {
        // The list starts out empty and with no count. An index is returned and not a reference,
        // because opening a nested list may move the vector's contents.
        m_walk.lists.push_back({place, m_at, m_at, std::string::npos});
        return m_walk.lists.size() - 1;
    }
    bool Close(size_t list)
    {
        // Called once the loop over a list has stopped, so the cursor stands either on the end
        // record or past the last record, which is the failure. The end record is stepped over and
        // marked as belonging to no list.
        if (!More())
            return false;
        m_walk.lists[list].end = m_at;
        m_walk.listOf[m_at++] = std::string::npos;
        return true;
    }
    const RecordSpan& Take(size_t list)
    {
        // The caller must have asked More() first, since neither index is checked here.
        m_walk.listOf[m_at] = list;
        return m_walk.records[m_at++];
    }
    bool More() const { return m_at < m_walk.records.size(); }
    // Looks at the current record without a bounds check, which is why the loops test More()
    // before it.
    bool AtEnd() const { return IsEnd(m_walk.records[m_at]); }
    long Count(const RecordSpan& record) const
    {
        // A negative count, or one in a record that is not a "long", is treated as 0, so the loops
        // over it do nothing.
        return record.type == "long" ? std::max(0L, LongValue(m_file, record)) : 0;
    }

    const std::string& m_file;
    FileWalk& m_walk;
    size_t m_at = 0;
};

} // namespace

FileWalk Walk(const std::string& file)
{
    FileWalk walk;
    walk.records = Records(file);
    // Every record starts out in no list, and the size is fixed here because the walker only
    // assigns to existing places.
    walk.listOf.assign(walk.records.size(), std::string::npos);
    Walker walker(file, walk);
    // Body and Design run in this order through the short-circuit. A file that does not fit the
    // grammar gives an empty walk, so a caller never sees one that stopped halfway.
    if (walk.records.empty() || !walker.Body() || !walker.Design())
        return FileWalk();
    return walk;
}

std::string InsertedAt(const std::string& file, const FileWalk& walk, size_t record, const std::string& bytes)
{
    // An index at or past the number of records means the end of the file. The walk must come from
    // this same file, because its offsets are used directly. No count is adjusted for the new
    // bytes.
    const size_t at = record < walk.records.size() ? walk.records[record].begin : file.size();
    return file.substr(0, at) + bytes + file.substr(at);
}

std::string WithCountChanged(const std::string& file, const FileWalk& walk, size_t list, int by)
{
    // Only attribute lists that had a count record carry an index here; for the others the file
    // comes back unchanged.
    const size_t countAt = walk.lists[list].count;
    if (countAt == std::string::npos)
        return file;
    const RecordSpan& count = walk.records[countAt];
    // The 8 bytes are replaced in place, so the offsets of the same walk also fit the result, and
    // InsertedAt can be applied to it afterwards. A count of 2 changed by -1 becomes 1.
    return WithCount(file, count.end - 8, 8, static_cast<uint32_t>(LongValue(file, count) + by));
}

std::vector<DamagedFile> OutOfStep(const std::string& file)
{
    const std::vector<RecordSpan> pieces = Records(file);
    std::vector<DamagedFile> files;
    auto bytesOf = [&file](const RecordSpan& piece) { return file.substr(piece.begin, piece.end - piece.begin); };
    // The body's end record follows the content files' groups, each closed
    // by an end record.
    size_t bodyEnd = pieces.size();
    // In the intact file the count is record 22 and its one group closes at record 25. The loop
    // steps past that end record and leaves 26, the body's own end.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].name != "html-content-file-count")
            continue;
        long groups = LongValue(file, pieces[i]);
        size_t at = i + 1;
        for (; at < pieces.size() && groups > 0; ++at) {
            if (IsEnd(pieces[at]))
                --groups;
        }
        bodyEnd = at;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        const RecordSpan& piece = pieces[i];
        const std::string at = " at byte " + std::to_string(piece.begin);
        if (IsEnd(piece)) {
            files.push_back({(i == bodyEnd ? "the body's end record" : "the end record") + at + " doubled",
                             file.substr(0, piece.end) + bytesOf(piece) + file.substr(piece.end)});
        }
        // The last record has nothing after it to swap with. The doubling comes before this test
        // so that the file's final end record is doubled too.
        if (i + 1 == pieces.size())
            continue;
        if (piece.type == "long"
            && (piece.name == "element-instance-count" || piece.name == "instance-attribute-count"
                || piece.name == "html-content-file-count" || piece.name == "design-count")) {
            files.push_back({piece.name + at + " swapped with the record after it",
                             Swapped(file, piece, pieces[i + 1])});
        }
        // An instance's attributes follow its head's end record, counted.
        if (piece.name == "instance-attribute-count" && piece.type == "long") {
            size_t end = i + 1;
            while (end < pieces.size() && !IsEnd(pieces[end]))
                ++end;
            // For the title, the head's end is record 7 and the count is 2, so the last attribute
            // is record 9, "xml:lang", which is swapped with the "book-subject-element" record. A
            // count of 0 or less does not lead past the end record and is left out by the test
            // below.
            const size_t last = end + static_cast<size_t>(LongValue(file, piece));
            if (last > end && last + 1 < pieces.size()) {
                files.push_back({"the last attribute \"" + pieces[last].name + "\" at byte "
                                     + std::to_string(pieces[last].begin) + " swapped with the record after it",
                                 Swapped(file, pieces[last], pieces[last + 1])});
            }
        }
    }
    // After the design record: the last object is its last four lists of
    // entries, each closed by an end record.
    size_t lastObject = pieces.size();
    // Going backwards, four end records belong to the last object itself. The fifth closes
    // whatever stands before it, the design's head or an earlier object, so the object's first
    // record is the one after that.
    for (int ends = 0; lastObject > 0 && ends < 5;) {
        --lastObject;
        if (IsEnd(pieces[lastObject]))
            ++ends;
    }
    const std::string lastObjectBytes =
        lastObject < pieces.size() ? file.substr(pieces[lastObject + 1].begin) : std::string();
    files.push_back({"an end record after the design record", file + EndRecord()});
    files.push_back({"a record of another version after the design record",
                     file + StringRecord("x-future-trailer", "after the end")});
    // The copy is complete and well formed, but the design count does not include it.
    files.push_back({"a copy of the last object after the design record", file + lastObjectBytes});
    files.push_back({"a byte after the design record", file + std::string(1, '\0')});
    return files;
}

std::vector<DamagedFile> NeighboursSwapped(const std::string& file)
{
    const std::vector<RecordSpan> pieces = Records(file);
    std::vector<DamagedFile> files;
    // Gives one file fewer than there are records: 35 for the 36 of the intact file. The records
    // themselves stay whole and only their order changes. Where two neighbours are equal, as the
    // end records of two empty borders are, the swap leaves the bytes as they were.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        files.push_back({"\"" + pieces[i].name + "\" at byte " + std::to_string(pieces[i].begin)
                             + " swapped with \"" + pieces[i + 1].name + "\"",
                         Swapped(file, pieces[i], pieces[i + 1])});
    }
    return files;
}

} // namespace projectbytes
