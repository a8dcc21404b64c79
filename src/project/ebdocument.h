// The open project: metadata, file locations, options and cover design of
// one book, with the reading and writing of the project file (".ebkproj"),
// the build into an EPUB and the rendering of the cover image.
#pragma once

#include "cover/cdcoverdesign.h"
#include "model/ebbasicinfo.h"
#include "model/ebepubkeywordprovider.h"
#include "model/ebepuboptions.h"
#include "model/ebfilelocations.h"
#include "model/ebprojectrecords.h"

#include <wx/arrstr.h>
#include <wx/docview.h>
#include <wx/string.h>
#include <wx/variant.h>

#include <functional>

class ebEpubGenerator;
class ebProjectHost;
class ebProjectWindow;
class wxDataInputStreamEx;
class wxDataOutputStream;
class wxInputStream;
class wxOutputStream;

// Signature and format version at the start of every project file.
extern const wxChar ebPROJECT_FILE_SIGNATURE[];
const double ebPROJECT_FILE_VERSION = 1.0;
// Version of the program recorded in the files it writes.
const double ebPROJECT_APPLICATION_VERSION = 1.05;
// Name given to the cover image of a generated design.
extern const wxChar ebDEFAULT_COVER_IMAGE_FILE[];
// Name given to the style sheet of a new project that has none.
extern const wxChar ebDEFAULT_STYLE_SHEET_FILE[];
// Hint passed to the views when a project has been loaded or created.
wxObject* ebGetProjectLoadedHint();

class ebDocument : public wxDocument {
public:
    // The document template makes documents this way and hands them its host.
    ebDocument();
    // A document made outside a document manager (a dialog's working copy, a
    // tool's, a test's) works with the given host: not owned, not copied, it
    // must outlive the document.
    explicit ebDocument(const ebProjectHost& host);
    ~ebDocument() override;

    // The host the document works with: its template's (ebDocTemplate), else
    // the one it was made with.  A document with neither fails a check.
    const ebProjectHost& GetHost() const;
    // The main window its view works in (ebView::GetWindow); without a view
    // the host's.
    ebProjectWindow& GetWindow() const;

    // Copies metadata, paths (and the content files unless skipContentFiles),
    // options, cover design and the automatic-cover flag.  The file name,
    // title, modified state and the keyword provider's binding stay.
    void Copy(const ebDocument& other, bool skipContentFiles);

    bool OnCreate(const wxString& path, long flags) override;
    // Whether the document holds a project: one read whole from its file, or
    // made by the new-project wizard.  Until then (while the file is read,
    // and while the user is asked about it) the main window shows none.
    bool IsLoaded() const { return m_loaded; }
    // Runs the new-project wizard; false when it is cancelled.
    bool OnNewDocument() override;
    // Checks the header (asking before a file from a newer program is loaded)
    // and reads the project.  Messages are shown here; false leaves no project.
    // The project folder becomes the folder of the file, for a symbolic link
    // that of the file the links lead to; the document keeps the path opened
    // as its name.
    bool OnOpenDocument(const wxString& path) override;
    // Saves through a temporary file, offering the file-saving problem dialog
    // while that fails.  True when saved or when the user continued anyway.
    // A project written to a file it was not saved in before (its first save,
    // or a different location chosen in the dialog) joins the recent files.
    // The project folder becomes the folder of the path, for a symbolic link
    // that of the file the links lead to, which is the file written.
    bool OnSaveDocument(const wxString& path) override;
    // Before the project closes, the main window's pending edits are stored
    // (false when the user kept edits that could not be saved: the project
    // stays open); then the question whether to save a modified project.
    bool OnSaveModified() override;
    // Writes a temporary file of its own beside the path, checks that every
    // byte reached the disk, then puts it in the file's place (the old file
    // kept as path + ".bak").  Asks nothing; false, with the project file
    // untouched and no temporary file left, when anything failed.
    bool DoSaveDocument(const wxString& path, bool keepBackup);
    bool DoSaveDocument(const wxString& path) override { return DoSaveDocument(path, true); }

    // What the document does once the new-project wizard has finished: paths
    // made relative (the content files' too), default cover image and style
    // sheet, the project file named after the e-book (the project goes by
    // that file's name, as an opened one does), saved at once and shown in
    // the views.  When it
    // is not saved (refused or failed) the project stays modified, so that
    // closing it asks to save it.
    void FinishNewProject(bool newCoverDesign, bool importedFromEbook);
    // The design a new project starts with: a locked 600 x 800 "Background"
    // with a colour fill and a single border.
    static cdCoverDesign MakeDefaultCoverDesign();

    // Compiles the project; the generator's log (and a failure line) is
    // appended to log.
    bool Build(wxString& log);
    // What a build does first, for a caller that renders the cover image
    // before it builds (rendersCover): false, with the reason and the
    // failure line appended to log as Build appends them, when a file the
    // build writes (the cover image rendered included) would replace a file
    // the book is made from (ebEpubGenerator::CheckOutputsSpareInputs).
    bool CheckBuildOutputs(wxString& log, bool rendersCover);
    // Renders the cover design to the cover image file, making its folder
    // first when that lies inside the project folder.  The file is replaced
    // whole or not at all.  False (with a message that names the reason)
    // for an unsupported image type or a failed save, and false when the
    // design produced no picture, so no stale image passes as new.
    bool RegenerateCoverDesign();
    // Writes each existing text file as an HTML file beside it; the HTML paths
    // are appended to htmlFiles.  A page already there is appended as it is,
    // except that pages an earlier conversion made are converted anew when
    // the user agrees (one question for all).  Stops with a message at the
    // first failure.
    bool ConvertTextFilesToHTML(const wxArrayString& textFiles, wxArrayString& htmlFiles);
    // The "*.txt" files of the folder, appended to files; converted too (and
    // their pages appended instead) unless listOnly.
    bool ConvertTextFilesToHTML(const wxString& folder, wxArrayString& files, bool listOnly);

    // ---- the project file
    // Header, body, end record and cover design record.  Always true: the
    // caller checks the stream's state.  The records relative to the file's
    // folder are made against the folder of the file being saved (outside a
    // save, of the document's file name); for a symbolic link that is the
    // folder of the file the links lead to, as on opening.
    bool Write(wxOutputStream& stream);
    // Reads a whole file (header included, not checked).  Every record is
    // judged by the file's grammar (ebRecordList): read into the project
    // once, passed over (a record of another version, named in
    // RecordTally), or taken as damage.  False when the file is
    // damaged: it ends inside a record or before a list of records is
    // closed (a count that runs past its end included), it holds a record of
    // a type no handler knows, a count is no count (ebRecordCount), a record
    // stands where the grammar gives it no place or more often than it
    // allows, an instance names an attribute twice, a text stops at a zero
    // byte before its end (its count ran on over what follows), or anything
    // follows the design record; the project then holds part of the file,
    // for the caller to drop.  A value a record cannot hold leaves its field,
    // a number or flag written with a fraction is taken as its whole part,
    // and both are named in RecordTally.  Missing records leave their
    // defaults.
    // Texts that are not UTF-8 keep their readable characters, each other
    // byte read as U+FFFD (OnOpenDocument says in the Log where, and names
    // the records passed over).
    bool Read(wxInputStream& stream);
    // The records the last Read judged, and those it passed over.
    const ebRecordTally& RecordTally() const { return m_tally; }
    bool DoWriteElement(ebElement& element, const wxString& flatName, wxOutputStream& stream,
                        wxDataOutputStream& data);
    bool WriteElement(ebElement& element, wxOutputStream& stream, wxDataOutputStream& data);
    // An element's flat record or its marker, with the group that follows it.
    bool DoReadElement(ebElement& element, const ebRecordRule& rule, const wxVariant& value,
                       wxInputStream& stream, wxDataInputStreamEx& data);
    bool ReadElement(ebElement& element, wxInputStream& stream, wxDataInputStreamEx& data);
    // One record; false at the end record or when no record can be read (the
    // read then counts as failed: see Read).  The group readers give false
    // once a read has failed.
    bool ReadAttributeValue(wxVariant& variant, wxInputStream& stream, wxDataInputStreamEx& data);
    bool WriteAttributeValue(const wxVariant& variant, wxOutputStream& stream,
                             wxDataOutputStream& data);
    bool WriteAttributeEnd(wxOutputStream& stream, wxDataOutputStream& data);

    ebBasicInfo m_basicInfo;
    ebFileLocations m_fileLocations;
    ebEpubOptions m_epubOptions;
    cdCoverDesign m_coverDesign;
    // Bound to m_basicInfo for the document's whole life.
    ebEpubKeywordProvider m_keywordProvider;
    bool m_autoGenerateCover;

private:
    // Whether the path lies inside the project folder, which exists.
    bool IsInsideProjectFolder(const wxString& path) const;
    // Gives a generator this project's copies and the settings a build uses.
    void SetUpGenerator(ebEpubGenerator& generator);

    const ebProjectHost* m_host = nullptr;
    bool m_loaded = false;
    // While DoSaveDocument writes, the path it writes to: the file whose
    // folder the written records are relative to, whatever the document's
    // name is by then.
    wxString m_fileBeingWritten;
    // Marks the project file being read as damaged; false, for the reader
    // to return.
    bool Refuse();

    // What the project file being read has shown so far: damage (a record
    // that could not be read or stands out of its place, a count that cannot
    // be one), a design over the bound on its objects, and where a text was
    // mended ("the Title element", "the cover design"...), each place once,
    // in the order met.
    bool m_readFailed = false;
    bool m_designOverBound = false;
    wxArrayString m_mendedTexts;
    ebRecordTally m_tally;
    // The next record of a list, read afresh; a record that cannot be read
    // refuses the file.
    gvRecordRead NextRecord(wxVariant& record, wxInputStream& stream, wxDataInputStreamEx& data);
    // Reads the records of a group up to its end record, as
    // ebRecordList::ReadRecords does; false, with the file refused, once it
    // is found damaged.
    bool ReadGroup(ebRecordList& list, wxInputStream& stream, wxDataInputStreamEx& data,
                   const std::function<ebValueRead(const ebRecordRule&, const wxVariant&)>& take);
    // The content files' groups the count record announces: what became of
    // the count (ebTakeCount), Damaged also when a group is.
    ebValueRead ReadContentFiles(const wxVariant& countRecord, wxInputStream& stream, wxDataInputStreamEx& data);

    wxDECLARE_DYNAMIC_CLASS(ebDocument);
    wxDECLARE_NO_COPY_CLASS(ebDocument);
};
