// Helpers of the e-book import (ebEbookImporter): checking the paths a book
// names, reading the titles of copied pages and preparing them, finding the
// package and undoing an import.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The folder inside the project folder that receives an unpacked or
// converted book while it is imported.
extern const wxChar* const ebIMPORT_FOLDER_NAME;   // "tempoeb"

// What lies at a path, symbolic links not followed: a link, a folder, a
// regular file.
bool ebIsLink(const wxString& path);
bool ebIsRealFolder(const wxString& path);
bool ebIsRealFile(const wxString& path);

// A path named by a book (an archive entry or a package href, "/" or "\"
// separated) as a clean relative path ("." and ".." resolved, "/" between
// components).  False for an empty path, an absolute one, one with a drive
// letter or a URI scheme, and one that climbs above its folder.
bool ebImportRelativePath(const wxString& path, wxString& relative);

// An href of a package as a path inside the unpacked book: resolved against
// the package's folder (packageDir, relative to the book's root; "" for the
// root itself), so it may climb into folders beside the package's.  False for
// an href with a URI scheme or a drive letter, an absolute one, and one that
// leads out of the book.
// Both look at the path in one pass, in time linear in its length.
bool ebResolveBookPath(const wxString& packageDir, const wxString& href, wxString& inBook);

// The same for an href that should name a file of the book unpacked or
// converted below root (left out of the count when empty), except that a
// path no unpacking or converter could have made there is not even built:
// inBook is then left empty (and the result true).  Such a path is one the
// unpacking would not write (pnCheckUnpackPath: too many parts, a part
// longer than a file name may be, too long a whole); telling costs a few
// KB of it at most, however long it is.
bool ebResolveBookFile(const wxString& root, const wxString& packageDir, const wxString& href, wxString& inBook);

// The deepest folder two "/"-separated relative folders share ("" for none),
// in time linear in what they share.
wxString ebCommonFolder(const wxString& first, const wxString& second);

// True when a component of relative below root (root itself not checked) is a
// symbolic link: a file reached through it could lie anywhere.  The parts are
// looked at from the top, each from its open folder, in time linear in the
// path's length, and the look stops at the first that is not there or is no
// folder: nothing beneath it can be a link.  A part that cannot be looked at
// for any other reason (no descriptor left, say) counts as a link: the path
// is refused, never trusted.  Holds two descriptors at most while it runs.
// When it finds one, finding (if given) says where: the link, or the folder
// that could not be looked into ("" for root itself), as a path below root.
struct ebPathLinkFinding {
    wxString at;
    bool unreadable = false;   // a folder that could not be looked into, not a link
};
bool ebImportPathHasLink(const wxString& root, const wxString& relative, ebPathLinkFinding* finding = nullptr);

// The folders that making the folder would create, outermost first: those
// from the first part (from the top, links followed) that is no folder on.
// Nothing for a folder that exists, nor when a part cannot be looked at
// (no descriptor left, say): undoing an import removes these, and must
// never take a folder that was there before.
wxArrayString ebMissingFolders(const wxString& folder);

// The title of a copied page as ebFindTitle finds it, read in the character
// set the page declares (ebFindTitle alone reads every page as UTF-8).  Empty
// when the page cannot be decoded with the set it declares.
wxString ebImportedPageTitle(const wxString& path);

// Makes a copied page start with an XML declaration naming its character set
// (the one its byte-order mark names, else the one it declares, else
// "utf-8"), followed by the XHTML 1.1 document type declaration when the page
// has none; a mark of UTF-16 or UTF-32 stays in front.  An instruction such
// as "<?xml-stylesheet" is no declaration.  An Open eBook 1.x document (a page
// whose root "html" declares no namespace, with the Open eBook document type
// or none) becomes the XHTML 1.1 page it stands for: it takes XHTML 1.1's
// document type (in the place of Open eBook's) and its root the XHTML
// namespace, also when it starts with an XML declaration.  The Open eBook
// document type gives way to XHTML 1.1's on any page.  A page that already
// starts with an XML declaration and needs none of this, is empty, names an
// unknown character set (or one by a name no XML declaration may hold) or
// cannot be decoded with it is left as it is.  True when the page was
// rewritten (through a temporary file, so that a failure leaves the page as
// it was).
bool ebPrepareImportedPage(const wxString& path);

// The package the book's container ("META-INF/container.xml" below root)
// names: the first rootfile of the package media type (or none), when its
// full-path is an ".opf" file of the book (no link on the way).  Empty
// when the container is missing, above ebIMPORT_FILE_LIMIT, not the XML
// the reader takes, or its first such rootfile names no such file; the
// import then falls back on ebFindPackageFile.
wxString ebContainerPackageFile(const wxString& root);

// The first ".opf" file under the folder: a folder's subfolders (in name
// order, each searched the same way) before its own files; hidden entries
// included, symbolic links never followed.  Empty when there is none.
wxString ebFindPackageFile(const wxString& folder);

// Undoes an import's writing: removes the files of the list that
// ebEbookImporter::ConvertFromExistingEbook gave, last first, and its folders when they are
// empty by then (a folder holding anything else stays).  Entries already gone
// are passed over.
void ebRemoveImportedFiles(const wxArrayString& written);
