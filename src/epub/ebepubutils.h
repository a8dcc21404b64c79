// Small text helpers of the EPUB compiler: XML escaping, hrefs and plain
// titles.  Paths and file writes go through QuenlarkFileUtilities.
#pragma once

#include <wx/string.h>

#include <string>

// Text for every XML and XHTML file the build writes, escaped by the
// program's one escaper (pnEscapeXmlText, pnEscapeXmlAttribute): characters
// XML 1.0 excludes dropped or replaced, "&", "<" and ">" as entities (element
// text), and for a value between double quotes also the double quote.
wxString ebEscapeXmlText(const wxString& text);
wxString ebEscapeXmlAttribute(const wxString& text);
// A relative path inside the book as a URI reference for an href or src
// attribute: characters a URI may not hold (blanks, "%", "#", "?", quotes,
// controls, characters XML cannot hold) percent-encoded as UTF-8, non-ASCII
// letters kept, then escaped for an attribute value.
wxString ebMakeHref(const wxString& path);

// A web address as typed by a person, as a URI for a link: surrounding white
// space dropped, "http://" put in front when it names no scheme (a host name
// with a port, "example.org:8080", names none), characters a URI may not hold
// percent-encoded as UTF-8 (blanks, controls, quotes, "<", ">", a "%" that
// starts no escape, a second "#", brackets outside the host, characters XML
// cannot hold), non-ASCII letters kept.  Empty for an empty or blank
// address.  Not yet escaped for an attribute value.
wxString ebMakeLinkUri(const wxString& address);

// A page title as plain text: markup removed, HTML's named characters and
// character references decoded (a reference only when it is written with
// digits alone and names a character XML can hold: "&#1;", "&#xD800;" or
// "&#+65;" stay as written), characters XML cannot hold dropped or replaced
// (pnMakeXmlSafe), runs of white space made one blank, trimmed.
wxString ebPlainTitle(const wxString& title);

// The first character of a path inside the book that an EPUB container may not
// hold in a file name (controls, '"', '*', '<', '>', '?', '^', '`', '{', '}',
// '|', and '#', which no link could reach), or a "." that ends it; 0 when
// the path may be packed.
wxUniChar ebFindForbiddenNameCharacter(const wxString& path);

// Why a file cannot be read as a chapter: "The file does not exist.", "It is
// a folder, not a file.", "It is not a regular file." (a pipe or a device,
// which is never opened), no permission, or the system's reason; empty when
// it is a regular file that can be opened for reading.
wxString ebDescribeReadProblem(const wxString& path);

// The whole of a regular file (following links) as bytes, read to its end
// even when it grows meanwhile, with its permission bits in *mode when mode
// is given.  False when it is no regular file or cannot be opened or read.
// bytes may be a buffer used before: it keeps its room.
bool ebReadWholeFile(const wxString& path, std::string& bytes, int* mode = nullptr);

// Whether a date is in the W3C date form that EPUB checkers accept: a year,
// optionally followed by "-" and the month and "-" and the day, and after a
// full date optionally "T", hours and minutes, optional seconds with an
// optional fraction, and an optional time zone ("Z", or "+" or "-" with
// hours and minutes).  The numbers must name a real date and time.
// Surrounding white space is allowed.
bool ebIsW3CDate(const wxString& date);
