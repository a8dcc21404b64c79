// Helpers of the project document tests: a project that uses every stored
// field, field-by-field comparison, and record bytes built by hand.
#pragma once

#include "project/ebdocument.h"
#include "recordbytes.h"

#include <wx/string.h>

#include <string>

namespace doctest {

// A document whose every stored field differs from the defaults: several
// instances with several attributes, options, paths inside and outside the
// project folder, three content files and a two-object cover design.  Its
// file name is folder + "/book.ebkproj" and its project folder is folder.
void FillFullProject(ebDocument& doc, const wxString& folder);

// Compares elements (names, instances, attribute names and values as text),
// options (not the compression level), paths, the flag, the content files and
// the stored fields of the cover design; each difference is a test failure.
void ExpectSameProject(const ebDocument& expected, const ebDocument& actual);

// The project file bytes of a document (Write into memory).
std::string WriteBytes(ebDocument& doc);
// Read from memory; the document's file name should be set first.  The
// first expects the read to succeed, the second gives its result.
void ReadBytes(ebDocument& doc, const std::string& bytes);
bool TryReadBytes(ebDocument& doc, const std::string& bytes);

// The bytes of a zip's entry (an EPUB's "OPS/content.opf"); a test failure
// and nothing when it has none.
std::string ReadZipEntry(const wxString& zipPath, const wxString& entryName);

// Pieces of the file, built by hand.
using recordbytes::BoolRecord;
using recordbytes::EndRecord;
using recordbytes::Extended;
using recordbytes::LongRecord;
using recordbytes::StringRecord;
// The header: the signature and a version (1.0 unless given).
std::string Header(const std::string& version = std::string("\x3F\xFF\x80\0\0\0\0\0\0\0", 10));

} // namespace doctest
