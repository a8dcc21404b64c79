// The project file's records as the file format describes them, written out
// by hand and apart from the program's grammar table: every record name,
// the list it stands in, whether that list may hold it again, and what its
// value is.  The tests hold the program's table, its writers and its readers
// against this description, so a name misspelt or put in another list there
// shows here instead of agreeing with itself.
#pragma once

#include "projectfilebytes.h"

#include <string>
#include <vector>

namespace projectformat {

using projectbytes::Place;

// What a record's value is.
enum class Value {
    Marker,    // an element's marker: an empty text, its group follows
    Text,
    Version,   // a "double" (the application's version)
    Number,    // a whole number ("long")
    Flag,      // "bool"
    Count,     // a whole number counting the records or lists that follow
    Colour,    // six hexadecimal digits
    Font,      // a font's text form
    Picture,   // an empty text, an image record follows
};

struct Record {
    const char* name;
    Place place;
    bool repeats;   // the list may hold it again, the last one counting
    Value value;
};

// The records in the order the writer gives them within each list (the
// style's "background-style" twice, as a colour's digits and as a number),
// then the flat element records that only earlier files hold.
inline const std::vector<Record>& Records()
{
    static const std::vector<Record> records = {
        {"application-version", Place::Body, false, Value::Version},
        {"book-title-element", Place::Body, false, Value::Marker},
        {"book-id-element", Place::Body, false, Value::Marker},
        {"book-language-element", Place::Body, false, Value::Marker},
        {"book-author-element", Place::Body, false, Value::Marker},
        {"book-contributors-element", Place::Body, false, Value::Marker},
        {"book-publisher-element", Place::Body, false, Value::Marker},
        {"book-subject-element", Place::Body, false, Value::Marker},
        {"book-description-element", Place::Body, false, Value::Marker},
        {"book-date-element", Place::Body, false, Value::Marker},
        {"book-rights-element", Place::Body, false, Value::Marker},
        {"book-coverage-element", Place::Body, false, Value::Marker},
        {"book-type-element", Place::Body, false, Value::Marker},
        {"book-format-element", Place::Body, false, Value::Marker},
        {"book-source-element", Place::Body, false, Value::Marker},
        {"book-relation-element", Place::Body, false, Value::Marker},
        {"book-url-element", Place::Body, false, Value::Marker},
        {"epub-option-generate-title-page", Place::Body, false, Value::Flag},
        {"epub-option-generate-guide", Place::Body, false, Value::Flag},
        {"epub-option-generate-toc", Place::Body, false, Value::Flag},
        {"epub-option-generate-cover-page", Place::Body, false, Value::Flag},
        {"epub-option-generate-css", Place::Body, false, Value::Flag},
        {"epub-option-expand-cover-image", Place::Body, false, Value::Flag},
        {"epub-option-allow-html-in-text", Place::Body, false, Value::Flag},
        {"epub-option-take-title-from-first-line", Place::Body, false, Value::Flag},
        {"epub-option-import-encoding", Place::Body, false, Value::Text},
        {"epub-option-generate-epub", Place::Body, false, Value::Flag},
        {"epub-option-generate-mobipocket", Place::Body, false, Value::Flag},
        {"epub-option-first-line-indent", Place::Body, false, Value::Number},
        {"epub-option-paragraph-spacing", Place::Body, false, Value::Number},
        {"project-folder", Place::Body, false, Value::Text},
        {"working-folder", Place::Body, false, Value::Text},
        {"destination-file", Place::Body, false, Value::Text},
        {"css-file", Place::Body, false, Value::Text},
        {"cover-image-file", Place::Body, false, Value::Text},
        {"doc-autogenerate-cover", Place::Body, false, Value::Flag},
        {"html-content-file-count", Place::Body, false, Value::Count},

        {"element-name", Place::ElementHead, false, Value::Text},
        {"element-display-name", Place::ElementHead, false, Value::Text},
        {"element-instance-count", Place::ElementHead, false, Value::Count},

        {"instance-attribute-count", Place::InstanceHead, false, Value::Count},

        {"html-content-file-location", Place::ContentFile, false, Value::Text},
        {"html-content-file-guide-type", Place::ContentFile, false, Value::Text},
        {"html-content-file-toc-title", Place::ContentFile, false, Value::Text},
        {"html-content-file-show-in-toc", Place::ContentFile, false, Value::Flag},
        {"html-content-file-level", Place::ContentFile, false, Value::Number},

        {"design-name", Place::DesignHead, true, Value::Text},
        {"design-filename", Place::DesignHead, true, Value::Text},
        {"design-default-font", Place::DesignHead, true, Value::Font},
        {"design-default-text-colour", Place::DesignHead, true, Value::Colour},
        {"design-default-background-colour", Place::DesignHead, true, Value::Colour},
        {"design-count", Place::DesignHead, true, Value::Count},
        {"design-thumbnail-image", Place::DesignHead, true, Value::Picture},

        {"object-name", Place::DesignObject, true, Value::Text},
        {"object-horiz-position-style", Place::DesignObject, true, Value::Number},
        {"object-vert-position-style", Place::DesignObject, true, Value::Number},
        {"object-horiz-size-style", Place::DesignObject, true, Value::Number},
        {"object-vert-size-style", Place::DesignObject, true, Value::Number},
        {"object-x", Place::DesignObject, true, Value::Number},
        {"object-y", Place::DesignObject, true, Value::Number},
        {"object-width", Place::DesignObject, true, Value::Number},
        {"object-height", Place::DesignObject, true, Value::Number},
        {"object-relative-to", Place::DesignObject, true, Value::Text},
        {"object-locked", Place::DesignObject, true, Value::Flag},
        {"object-enabled", Place::DesignObject, true, Value::Flag},
        {"object-type", Place::DesignObject, true, Value::Number},
        {"object-text", Place::DesignObject, true, Value::Text},
        {"object-scale", Place::DesignObject, true, Value::Number},

        {"background-style", Place::DesignStyle, true, Value::Colour},
        {"background-image", Place::DesignStyle, true, Value::Picture},
        {"background-size-x", Place::DesignStyle, true, Value::Number},
        {"background-size-y", Place::DesignStyle, true, Value::Number},
        {"background-style", Place::DesignStyle, true, Value::Number},
        {"background-image-filename", Place::DesignStyle, true, Value::Text},
        {"background-colour", Place::DesignStyle, true, Value::Colour},
        {"foreground-colour", Place::DesignStyle, true, Value::Colour},
        {"object-font", Place::DesignStyle, true, Value::Font},
        {"border-mode", Place::DesignStyle, true, Value::Number},

        {"border-colour", Place::DesignBorder, true, Value::Colour},
        {"border-size", Place::DesignBorder, true, Value::Number},

        {"book-title", Place::Body, false, Value::Text},
        {"book-id", Place::Body, false, Value::Text},
        {"book-language", Place::Body, false, Value::Text},
        {"book-author", Place::Body, false, Value::Text},
        {"book-contributors", Place::Body, false, Value::Text},
        {"book-publisher", Place::Body, false, Value::Text},
        {"book-subject", Place::Body, false, Value::Text},
        {"book-description", Place::Body, false, Value::Text},
        {"book-date", Place::Body, false, Value::Text},
        {"book-rights", Place::Body, false, Value::Text},
        {"book-coverage", Place::Body, false, Value::Text},
        {"book-type", Place::Body, false, Value::Text},
        {"book-format", Place::Body, false, Value::Text},
        {"book-source", Place::Body, false, Value::Text},
        {"book-relation", Place::Body, false, Value::Text},
        {"book-url", Place::Body, false, Value::Text},
    };
    return records;
}

// Whether the record is one that only earlier files hold: the writer gives
// every element as a marker and its group.
inline bool IsFlatElement(const Record& record)
{
    const std::string name = record.name;
    return record.value == Value::Text && record.place == Place::Body && name.compare(0, 5, "book-") == 0;
}

} // namespace projectformat
