// The program's own pages and pictures, read from the resource archive
// "pimbrel.bin" (a zip) with loose files in the application folder standing
// in for entries the archive does not supply.  Nothing is written to the archive.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>

#include <memory>

class wxBitmap;
class wxFileSystem;
class wxIcon;
class wxImage;

class wxAppResources : public wxObject {
public:
    wxAppResources();
    ~wxAppResources() override;
    wxAppResources(const wxAppResources&) = delete;
    wxAppResources& operator=(const wxAppResources&) = delete;

    // Keeps the folder and the archive path (absolute, or relative to the
    // folder) and registers the toolkit's archive handler, so that every file
    // system of the process opens "#zip:" locations.  The archive is not
    // opened here.  Always true.
    bool Init(const wxString& appDir, const wxString& archiveFile);

    // Folder + "/" + name; no "/" added when the folder ends in one or the
    // name begins with one.
    wxString GetFullAppPath(const wxString& name) const;
    // The archive's path, made absolute against the application folder.
    wxString GetAppResourcesFilename() const;
    // The archive's file URL + "#zip:" + the entry name.
    wxString GetFullResourceName(const wxString& name) const;
    wxString GetAppResourcesURL() const;

    // The entry's text decoded as UTF-8 up to its first NUL (bytes that are
    // not UTF-8 give an empty text), else the loose file's.  False, with the
    // text untouched, when neither exists.  With registerInMemory the text
    // is also made available as "memory:" + name.
    virtual bool LoadTextResource(wxString& text, const wxString& name, bool registerInMemory = false);
    // Pictures: the entry, else the loose file; true when the picture is valid.
    virtual bool LoadImageResource(wxImage& image, const wxString& name, int type,
                                   bool registerInMemory = false);
    virtual bool LoadIconResource(wxIcon& icon, const wxString& name, int type,
                                  bool registerInMemory = false);
    // Logs "Failed to load bitmap from resources: %s" whenever the archive
    // gave no valid picture, also when the loose file then succeeds.
    virtual bool LoadBitmapResource(wxBitmap& bitmap, const wxString& name, int type,
                                    bool registerInMemory = false);
    // Copies the entry's bytes unchanged into the file (created or
    // truncated).  No loose-file fall-back.
    virtual bool CopyTextResourceToFile(const wxString& name, const wxString& path);
    // Always false: nothing is kept in memory by this class.
    virtual bool GetMemoryTextResource(const wxString& name, wxString& text);
    // The entry's non-empty lines (byte-order mark, else UTF-8); the array is
    // emptied first.  False when the entry does not open.
    virtual bool GetArray(const wxString& name, wxArrayString& lines);

    wxString m_appDir;
    wxString m_archiveFile;

private:
    // The entry's bytes; false when it does not open.
    bool ReadEntry(const wxString& name, std::string& bytes) const;

    std::unique_ptr<wxFileSystem> m_fileSystem;

    wxDECLARE_CLASS(wxAppResources);
};
