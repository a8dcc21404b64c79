// The project file read record by record apart from the project's own
// reader, with the record stream alone, and its values looked for in what
// the project writes back.  The records and their places are written out
// here again from the file format, so that a reader and this oracle share no
// table a fault could hide in.
#include "projectfileoracle.h"

#include "foundation/wxdatainputstreamex.h"
#include "foundation/wxvarianthandler.h"
#include "widgets/pncolourfonttext.h"
#include "widgets/wximageblock.h"

#include <wx/mstream.h>

#include <map>
#include <vector>

namespace fuzz {

namespace {

// What a record's value is, for what coming back means.
enum class Kind {
    Text,      // a text (another value as its text form)
    Path,      // a text; a path inside the base folder may come back relative to it
    Flag,      // a flag, from a flag, a number or a flag's words
    Number,    // a whole number, from a number (its whole part), a flag or a number's text
    Colour,    // six hexadecimal digits, in either case
    Font,      // a font's text, as the program writes the font it names
    Style,     // a background style: a number, or its colour form
    Picture,   // an empty text, a picture following it
    Dropped    // not kept by design: compared with nothing
};

struct Known {
    const char* name;
    Kind kind;
};

// The body's records that carry a value of their own (the elements and the
// content files are read apart).
const Known kBody[] = {
    {"application-version", Kind::Dropped},   // the writing program's: always this one's
    {"epub-option-generate-title-page", Kind::Flag},
    {"epub-option-generate-guide", Kind::Flag},
    {"epub-option-generate-toc", Kind::Flag},
    {"epub-option-generate-cover-page", Kind::Flag},
    {"epub-option-generate-css", Kind::Flag},
    {"epub-option-expand-cover-image", Kind::Flag},
    {"epub-option-allow-html-in-text", Kind::Flag},
    {"epub-option-take-title-from-first-line", Kind::Flag},
    {"epub-option-import-encoding", Kind::Text},
    {"epub-option-generate-epub", Kind::Flag},
    {"epub-option-generate-mobipocket", Kind::Flag},
    {"epub-option-first-line-indent", Kind::Number},
    {"epub-option-paragraph-spacing", Kind::Number},
    {"project-folder", Kind::Dropped},   // the folder of the file opened replaces it
    {"working-folder", Kind::Path},
    {"destination-file", Kind::Path},
    {"css-file", Kind::Path},
    {"cover-image-file", Kind::Path},
    {"doc-autogenerate-cover", Kind::Flag},
};
const char kContentFileCount[] = "html-content-file-count";
const Known kContentFile[] = {
    {"html-content-file-location", Kind::Path},
    {"html-content-file-guide-type", Kind::Text},
    {"html-content-file-toc-title", Kind::Text},
    {"html-content-file-show-in-toc", Kind::Flag},
    {"html-content-file-level", Kind::Number},
};
// The element groups' heads: the count is the instances'.
const Known kElementHead[] = {
    {"element-name", Kind::Text},
    {"element-display-name", Kind::Text},
};
const char kInstanceCount[] = "element-instance-count";
const char kAttributeCount[] = "instance-attribute-count";
const char kValue[] = "Value";
// The sixteen elements' flat records; a group's marker adds the suffix.
const char* const kElements[] = {
    "book-title",  "book-id",        "book-language", "book-author", "book-contributors", "book-publisher",
    "book-subject", "book-description", "book-date",   "book-rights", "book-coverage",     "book-type",
    "book-format", "book-source",    "book-relation", "book-url",
};
const size_t kElementCount = sizeof(kElements) / sizeof(kElements[0]);
const char kGroupSuffix[] = "-element";

const Known kDesign[] = {
    {"design-name", Kind::Text},
    {"design-filename", Kind::Text},
    {"design-default-font", Kind::Font},
    {"design-default-text-colour", Kind::Colour},
    {"design-default-background-colour", Kind::Colour},
    {"design-thumbnail-image", Kind::Dropped},   // a project file keeps none
};
const char kDesignCount[] = "design-count";
const char kThumbnail[] = "design-thumbnail-image";
const Known kObject[] = {
    {"object-name", Kind::Text},
    {"object-horiz-position-style", Kind::Number},
    {"object-vert-position-style", Kind::Number},
    {"object-horiz-size-style", Kind::Number},
    {"object-vert-size-style", Kind::Number},
    {"object-x", Kind::Number},
    {"object-y", Kind::Number},
    {"object-width", Kind::Number},
    {"object-height", Kind::Number},
    {"object-relative-to", Kind::Text},
    {"object-locked", Kind::Flag},
    {"object-enabled", Kind::Flag},
    {"object-type", Kind::Number},
    {"object-text", Kind::Text},
    {"object-scale", Kind::Number},
};
const Known kStyle[] = {
    {"background-style", Kind::Style},
    {"background-image", Kind::Picture},
    {"background-size-x", Kind::Number},
    {"background-size-y", Kind::Number},
    {"background-image-filename", Kind::Text},
    {"background-colour", Kind::Colour},
    {"foreground-colour", Kind::Colour},
    {"object-font", Kind::Font},
    {"border-mode", Kind::Number},
};
const char kBackgroundImage[] = "background-image";
const Known kBorder[] = {
    {"border-colour", Kind::Colour},
    {"border-size", Kind::Number},
};

// A record as read: its value (named as the record) and, for a record a
// picture follows, the picture's type and bytes.
struct Record {
    wxVariant value;
    std::string picture;
};
// A list's records by name: where a list holds a name again, the last counts.
using List = std::map<wxString, Record>;

struct Element {
    bool seen = false;
    bool grouped = false;   // read from a group (else only from flat records)
    List head;
    std::vector<List> instances;   // each instance's attributes
};

struct Object {
    List entries, style, first, second;
};

// A project file as its records lay it out.
struct Project {
    List body;
    Element elements[kElementCount];
    bool counted = false;   // the content files' count was met
    std::vector<List> contentFiles;
    List design;
    std::vector<Object> objects;
};

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// At most the start of a text, for a message.
std::string Shown(const wxString& text)
{
    const size_t most = 80;
    return "\"" + Utf8(text.length() > most ? text.Left(most) + wxT("...") : text) + "\"";
}

// A number from -2^31 to 2^31-1 as a record may hold it: a "long", a
// "double" (its whole part), a "bool" (0 or 1) or a text that is a number.
bool NumberOf(const wxVariant& value, long& number)
{
    const wxString type = value.GetType();
    long n = 0;
    if (type == wxT("long")) {
        n = value.GetLong();
    } else if (type == wxT("bool")) {
        n = value.GetBool() ? 1 : 0;
    } else if (type == wxT("double")) {
        const double d = value.GetDouble();
        if (!(d > -2147483649.0 && d < 2147483648.0))
            return false;
        n = static_cast<long>(d);
    } else if (type == wxT("string")) {
        if (!value.GetString().ToLong(&n))
            return false;
    } else {
        return false;
    }
    if (n < -2147483647L - 1 || n > 2147483647L)
        return false;
    number = n;
    return true;
}

bool CountOf(const wxVariant& value, long& count)
{
    long n = 0;
    if (!NumberOf(value, n) || n < 0)
        return false;
    count = n;
    return true;
}

// A flag as a record may hold it: a "bool", a number (not 0 for true) or
// the words "true", "yes", "1", "false", "no", "0" in any case.
bool FlagOf(const wxVariant& value, bool& flag)
{
    if (value.GetType() == wxT("string")) {
        const wxString word = value.GetString().Lower();
        if (word == wxT("true") || word == wxT("yes") || word == wxT("1"))
            flag = true;
        else if (word == wxT("false") || word == wxT("no") || word == wxT("0"))
            flag = false;
        else
            return false;
        return true;
    }
    long n = 0;
    if (!NumberOf(value, n))
        return false;
    flag = n != 0;
    return true;
}

wxString TextOf(const wxVariant& value)
{
    return value.GetType() == wxT("string") ? value.GetString() : gvVariantText(value);
}

bool IsColour(const wxString& text)
{
    if (text.length() != 6)
        return false;
    for (const wxUniChar c : text) {
        if (!wxIsxdigit(c))
            return false;
    }
    return true;
}

// A background style as a record may hold it: a number, or the number's
// colour form (its low byte as the red digits, then green, then blue).
bool StyleOf(const wxVariant& value, long& style)
{
    if (value.GetType() != wxT("string"))
        return NumberOf(value, style);
    const wxString text = value.GetString();
    if (!IsColour(text))
        return false;
    unsigned long rgb = 0;
    if (!text.ToULong(&rgb, 16))
        return false;
    style = static_cast<long>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
    return true;
}

// The path as the program writes it: its separators made "/", and relative
// to the folder when it lies inside it.
bool SamePath(const wxString& written, const wxString& read, const wxString& folder)
{
    wxString path = read;
    path.Replace(wxT("\\"), wxT("/"));
    if (written == path)
        return true;
    wxString base = folder;
    if (!base.EndsWith(wxT("/")))
        base += wxT("/");
    return !written.empty() && !written.StartsWith(wxT("/")) && base + written == path;
}

// Reads a project file's records as the file lays them out.
class Reader {
public:
    explicit Reader(const std::string& bytes)
        : m_in(bytes.data(), bytes.size()), m_data(m_in, pnMendingUTF8())
    {
    }

    // False when the records cannot be followed (Problem says where).
    bool Read(Project& project)
    {
        wxString signature;
        double version = 0;
        if (!pnReadString(m_data, signature) || !pnReadExtended(m_data, version))
            return Fail("the header is cut short");
        Record record;
        while (Next(record, "the body")) {
            const wxString name = record.value.GetName();
            bool group = false;
            const int element = ElementOf(name, group);
            if (element >= 0) {
                if (!ReadElement(project.elements[element], group, record))
                    return false;
            } else if (name == kContentFileCount) {
                if (!ReadContentFiles(project, record))
                    return false;
            } else {
                project.body[name] = record;
            }
        }
        if (!m_problem.empty())
            return false;

        if (!ReadList(project.design, kThumbnail, "the design record"))
            return false;
        long objects = 0;
        const auto count = project.design.find(kDesignCount);
        if (count != project.design.end() && !CountOf(count->second.value, objects))
            return Fail("the design's count of objects is no count");
        for (long i = 0; i < objects; ++i) {
            Object object;
            const std::string where = "object " + std::to_string(i + 1);
            if (!ReadList(object.entries, nullptr, where) || !ReadList(object.style, kBackgroundImage, where)
                || !ReadList(object.first, nullptr, where) || !ReadList(object.second, nullptr, where))
                return false;
            project.objects.push_back(object);
        }
        if (!gvIsStreamAtEnd(m_in))
            return Fail("bytes follow the design record");
        return true;
    }

    const std::string& Problem() const { return m_problem; }

private:
    wxMemoryInputStream m_in;
    wxDataInputStreamEx m_data;
    std::string m_problem;

    bool Fail(const std::string& problem)
    {
        if (m_problem.empty())
            m_problem = problem;
        return false;
    }

    // The next record of a list: false at its end record, or with a problem
    // when none can be read.
    bool Next(Record& record, const std::string& where)
    {
        record = Record();
        switch (gvReadRecord(record.value, m_in, m_data)) {
        case gvRecordRead::Record:
            return true;
        case gvRecordRead::End:
            return false;
        case gvRecordRead::Failed:
            break;
        }
        return Fail("a record of " + where + " cannot be read");
    }

    // A list up to its end record; the record named picture is followed by
    // a picture.
    bool ReadList(List& list, const char* picture, const std::string& where)
    {
        Record record;
        while (Next(record, where)) {
            if (picture && record.value.GetName() == picture) {
                wxImageBlock block;
                if (!block.Read(m_in, m_data))
                    return Fail("the picture after \"" + std::string(picture) + "\" in " + where + " is cut short");
                record.picture = std::to_string(block.GetImageType()) + ":"
                                 + std::string(reinterpret_cast<const char*>(block.GetData()), block.GetDataSize());
            }
            list[record.value.GetName()] = record;
        }
        return m_problem.empty();
    }

    static int ElementOf(const wxString& name, bool& group)
    {
        for (size_t i = 0; i < kElementCount; ++i) {
            const wxString flat = wxString::FromUTF8(kElements[i]);
            if (name == flat || name == flat + kGroupSuffix) {
                group = name != flat;
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // A flat record gives the first instance its value; a group replaces the
    // element's head and every instance.
    bool ReadElement(Element& element, bool group, const Record& record)
    {
        element.seen = true;
        const std::string where = "the group of \"" + Utf8(record.value.GetName()) + "\"";
        if (!group) {
            if (element.instances.empty())
                element.instances.emplace_back();
            Record value = record;
            value.value.SetName(kValue);
            element.instances[0][kValue] = value;
            return true;
        }
        element.grouped = true;
        element.head.clear();
        element.instances.clear();
        if (!ReadList(element.head, nullptr, where))
            return false;
        long instances = 0;
        const auto count = element.head.find(kInstanceCount);
        if (count != element.head.end() && !CountOf(count->second.value, instances))
            return Fail("the count of instances of " + where + " is no count");
        for (long i = 0; i < instances; ++i) {
            List head;
            if (!ReadList(head, nullptr, where))
                return false;
            long attributes = 0;
            const auto counted = head.find(kAttributeCount);
            if (counted != head.end() && !CountOf(counted->second.value, attributes))
                return Fail("a count of attributes of " + where + " is no count");
            List instance;
            for (long a = 0; a < attributes; ++a) {
                Record attribute;
                if (!Next(attribute, where))
                    return Fail("the attributes of an instance of " + where + " end before their count");
                instance[attribute.value.GetName()] = attribute;
            }
            element.instances.push_back(instance);
        }
        return true;
    }

    bool ReadContentFiles(Project& project, const Record& record)
    {
        long files = 0;
        if (!CountOf(record.value, files))
            return Fail("the count of content files is no count");
        project.counted = true;
        project.contentFiles.clear();
        for (long i = 0; i < files; ++i) {
            List file;
            if (!ReadList(file, nullptr, "content file " + std::to_string(i + 1)))
                return false;
            project.contentFiles.push_back(file);
        }
        return true;
    }
};

// Compares what came back of one list's known records.
class Comparison {
public:
    Comparison(const wxArrayString& excused, const wxString& folder) : m_excused(excused), m_folder(folder) {}

    // Every known record of read (its kinds in known) that written lacks or
    // holds otherwise, as the first such one's description; empty when
    // none.
    template <size_t N>
    std::string Lost(const List& read, const List& written, const Known (&known)[N], const std::string& where) const
    {
        for (const auto& entry : read) {
            const wxString& name = entry.first;
            const Known* rule = nullptr;
            for (const Known& k : known) {
                if (name == k.name)
                    rule = &k;
            }
            if (!rule || rule->kind == Kind::Dropped)
                continue;
            const auto back = written.find(name);
            const bool excused = m_excused.Index(name) != wxNOT_FOUND;
            const std::string lost =
                Compare(rule->kind, entry.second, back == written.end() ? nullptr : &back->second, excused);
            if (!lost.empty())
                return where + ": the record \"" + Utf8(name) + "\" " + lost;
        }
        return std::string();
    }

    // An instance's attributes: every attribute is kept, its value as text.
    static std::string LostAttributes(const List& read, const List& written, const std::string& where)
    {
        for (const auto& entry : read) {
            const auto back = written.find(entry.first);
            const wxString value = TextOf(entry.second.value);
            if (back == written.end())
                return where + ": the attribute \"" + Utf8(entry.first) + "\" (" + Shown(value)
                       + ") is not written back";
            if (TextOf(back->second.value) != value)
                return where + ": the attribute \"" + Utf8(entry.first) + "\" held " + Shown(value)
                       + ", written back as " + Shown(TextOf(back->second.value));
        }
        return std::string();
    }

private:
    const wxArrayString& m_excused;
    wxString m_folder;

    // A cover shows no font above a thousand points: the program keeps its
    // own font for a size beyond that.
    static bool ShowableSize(const wxString& text)
    {
        int size = 0, family = 0, style = 0, weight = 0;
        bool underline = false;
        wxString face;
        pnParseFontString(text, size, family, style, weight, underline, face);
        return size <= 1000;
    }

    // The tally names a record whose value was not taken, not where it
    // stood: a name excuses only the records of that name whose value this
    // record cannot hold, not one elsewhere (another object's) that holds a
    // good value.
    std::string Compare(Kind kind, const Record& read, const Record* written, bool excused) const
    {
        const wxVariant& value = read.value;
        const std::string held = "held " + Shown(TextOf(value)) + " (" + Utf8(value.GetType()) + ")";
        if (kind == Kind::Picture) {
            if (read.picture.empty() || (written && written->picture == read.picture))
                return std::string();
            return "held a picture of " + std::to_string(read.picture.size()) + " bytes that is not written back";
        }
        // A text of another type is one the program does not take.
        if (excused && (kind == Kind::Text || kind == Kind::Path) && value.GetType() != wxT("string"))
            return std::string();
        if (!written)
            return held + ", and is not written back";
        const wxVariant& back = written->value;
        const std::string but = ", written back as " + Shown(TextOf(back));
        switch (kind) {
        case Kind::Text:
            return TextOf(back) == TextOf(value) ? std::string() : held + but;
        case Kind::Path:
            return SamePath(TextOf(back), TextOf(value), m_folder) ? std::string() : held + but;
        case Kind::Flag: {
            bool flag = false, flagBack = false;
            if (!FlagOf(value, flag))
                return excused ? std::string() : held + ", no flag, and was not named as not taken";
            return FlagOf(back, flagBack) && flagBack == flag ? std::string() : held + but;
        }
        case Kind::Number: {
            long number = 0, numberBack = 0;
            if (!NumberOf(value, number))
                return excused ? std::string() : held + ", no number, and was not named as not taken";
            return NumberOf(back, numberBack) && numberBack == number ? std::string() : held + but;
        }
        case Kind::Style: {
            long style = 0, styleBack = 0;
            if (!StyleOf(value, style))
                return excused ? std::string() : held + ", no background style, and was not named as not taken";
            return StyleOf(back, styleBack) && styleBack == style ? std::string() : held + but;
        }
        case Kind::Colour:
            if (!IsColour(TextOf(value)) || value.GetType() != wxT("string"))
                return excused ? std::string() : held + ", no colour, and was not named as not taken";
            return TextOf(back).Upper() == TextOf(value).Upper() ? std::string() : held + but;
        case Kind::Font: {
            const wxString text = TextOf(value);
            const wxFont font = pnStringToFont(text);
            if (!font.IsOk() || value.GetType() != wxT("string") || !ShowableSize(text))
                return excused ? std::string() : held + ", no font, and was not named as not taken";
            const wxString backText = TextOf(back);
            return backText == text || backText == pnFontToString(font) ? std::string() : held + but;
        }
        case Kind::Picture:
        case Kind::Dropped:
            break;
        }
        return std::string();
    }
};

std::string Compared(const Project& read, const Project& written, const Comparison& compare)
{
    std::string lost = compare.Lost(read.body, written.body, kBody, "the body");
    for (size_t e = 0; lost.empty() && e < kElementCount; ++e) {
        const Element& element = read.elements[e];
        const Element& back = written.elements[e];
        if (!element.seen)
            continue;
        const std::string where = std::string("the element \"") + kElements[e] + "\"";
        if (!back.seen)
            return where + " is not written back";
        lost = compare.Lost(element.head, back.head, kElementHead, where);
        if (!lost.empty())
            break;
        if (element.grouped ? back.instances.size() != element.instances.size()
                            : back.instances.size() < element.instances.size())
            return where + " held " + std::to_string(element.instances.size()) + " instances, written back "
                   + std::to_string(back.instances.size());
        for (size_t i = 0; lost.empty() && i < element.instances.size(); ++i)
            lost = Comparison::LostAttributes(element.instances[i], back.instances[i],
                                              where + ", instance " + std::to_string(i + 1));
    }
    if (!lost.empty())
        return lost;

    if (read.counted && read.contentFiles.size() != written.contentFiles.size())
        return "the project held " + std::to_string(read.contentFiles.size()) + " content files, written back "
               + std::to_string(written.contentFiles.size());
    for (size_t i = 0; lost.empty() && i < read.contentFiles.size(); ++i)
        lost = compare.Lost(read.contentFiles[i], written.contentFiles[i], kContentFile,
                            "content file " + std::to_string(i + 1));
    if (!lost.empty())
        return lost;

    lost = compare.Lost(read.design, written.design, kDesign, "the design");
    if (!lost.empty())
        return lost;
    if (read.objects.size() != written.objects.size())
        return "the design held " + std::to_string(read.objects.size()) + " objects, written back "
               + std::to_string(written.objects.size());
    for (size_t i = 0; lost.empty() && i < read.objects.size(); ++i) {
        const Object& object = read.objects[i];
        const Object& back = written.objects[i];
        const std::string where = "object " + std::to_string(i + 1);
        lost = compare.Lost(object.entries, back.entries, kObject, where);
        if (lost.empty())
            lost = compare.Lost(object.style, back.style, kStyle, where + "'s style");
        if (lost.empty())
            lost = compare.Lost(object.first, back.first, kBorder, where + "'s first border");
        if (lost.empty())
            lost = compare.Lost(object.second, back.second, kBorder, where + "'s second border");
    }
    return lost;
}

} // namespace

std::string LostValue(const std::string& input, const std::string& written, const wxArrayString& excused,
                      const wxString& folder)
{
    Project read, back;
    Reader inputReader(input);
    if (!inputReader.Read(read))
        return "the file the project accepted cannot be followed record by record: " + inputReader.Problem();
    Reader writtenReader(written);
    if (!writtenReader.Read(back))
        return "what the project writes back cannot be followed record by record: " + writtenReader.Problem();
    return Compared(read, back, Comparison(excused, folder));
}

} // namespace fuzz
