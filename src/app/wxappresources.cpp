/*
 * Fetches named resources as raw bytes and decodes them into text, line lists or pictures. Init
 * must run first, because it creates the file system through which ReadEntry opens archive
 * entries; until then archive reads fail and only loose files are found. The loaders share one
 * path: archive entry, then loose file where allowed, then decoding, then optional registration
 * with the toolkit's memory file system. Text falls back only when the entry cannot be opened,
 * whereas pictures also fall back when the entry's bytes do not decode.
 */
#include "app/wxappresources.h"

#include <wx/bitmap.h>
#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include <cstring>
#include <string>

wxIMPLEMENT_CLASS(wxAppResources, wxObject);

namespace {

// Reads the whole stream; the entries are the program's own small pages.
std::string ReadAll(wxInputStream& in)
{
    std::string bytes;
    char buffer[8192];
    while (true) {
        in.Read(buffer, sizeof buffer);
        // A read that delivers nothing marks the end, so a short last block is still kept: 20000
        // bytes can arrive as 8192, 8192, 3616 and then 0.
        const size_t got = in.LastRead();
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    return bytes;
}

// Leaves bytes untouched on failure. An empty file counts as success, with empty bytes.
bool ReadLooseFile(const wxString& path, std::string& bytes)
{
    if (!wxFileExists(path))
        return false;
    wxLogNull quiet;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    bytes = ReadAll(in);
    return true;
}

// UTF-8 up to the first NUL; invalid UTF-8 gives an empty text.
wxString DecodeText(const std::string& bytes)
{
    // The search is bounded by the size, so data without a NUL is taken whole; the bytes "Hi",
    // NUL, "x" give length 2.
    const size_t length = strnlen(bytes.data(), bytes.size());
    return wxString::FromUTF8(bytes.data(), length);
}

void RegisterText(const wxString& name, const wxString& text)
{
    {
        // Adding a name that is already registered is refused, so the old entry goes first.
        // Removing an unknown name logs an error, which is normal on first use and therefore
        // silenced; the scope ends before AddFile so that its own errors still show.
        wxLogNull quiet;
        wxMemoryFSHandler::RemoveFile(name);
    }
    wxMemoryFSHandler::AddFile(name, text);
}

// Serves images and bitmaps alike. The memory handler encodes the picture again in the given type,
// so the toolkit needs an image handler that can save that type.
template <typename T>
void RegisterPicture(const wxString& name, const T& picture, int type)
{
    {
        wxLogNull quiet;
        wxMemoryFSHandler::RemoveFile(name);
    }
    wxMemoryFSHandler::AddFile(name, picture, static_cast<wxBitmapType>(type));
}

// An image from bytes; invalid when the toolkit cannot decode them.
wxImage DecodeImage(const std::string& bytes, int type)
{
    wxImage image;
    if (!bytes.empty()) {
        wxLogNull quiet;
        // The stream reads directly from bytes without copying, so the string must outlive it.
        wxMemoryInputStream in(bytes.data(), bytes.size());
        image.LoadFile(in, static_cast<wxBitmapType>(type));
    }
    return image;
}

} // namespace

wxAppResources::wxAppResources() = default;

wxAppResources::~wxAppResources() = default;

bool wxAppResources::Init(const wxString& appDir, const wxString& archiveFile)
{
    m_appDir = appDir;
    m_archiveFile = archiveFile;
    m_fileSystem.reset(new wxFileSystem);
    // The toolkit takes ownership of the handler, so it is not deleted here.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    return true;
}

wxString wxAppResources::GetFullAppPath(const wxString& name) const
{
    // Last needs at least one character, hence the test for an empty folder before it.
    if ((!m_appDir.empty() && m_appDir.Last() == '/') || name.StartsWith(wxT("/")))
        return m_appDir + name;
    return m_appDir + wxT("/") + name;
}

wxString wxAppResources::GetAppResourcesFilename() const
{
    if (wxFileName(m_archiveFile).IsAbsolute())
        return m_archiveFile;
    return GetFullAppPath(m_archiveFile);
}

wxString wxAppResources::GetAppResourcesURL() const
{
    // The file system opens locations, not native paths, so the path is converted to URL form
    // before the entry name is attached.
    return wxFileSystem::FileNameToURL(wxFileName(GetAppResourcesFilename()));
}

wxString wxAppResources::GetFullResourceName(const wxString& name) const
{
    return GetAppResourcesURL() + wxT("#zip:") + name;
}

bool wxAppResources::ReadEntry(const wxString& name, std::string& bytes) const
{
    if (!m_fileSystem || !wxFileExists(GetAppResourcesFilename()))
        return false;
    wxLogNull quiet;
    // The caller owns the returned file, and the file owns its stream; the bytes must be copied
    // out before the pointer goes out of scope.
    std::unique_ptr<wxFSFile> file(m_fileSystem->OpenFile(GetFullResourceName(name), wxFS_READ));
    if (!file || !file->GetStream())
        return false;
    bytes = ReadAll(*file->GetStream());
    return true;
}

bool wxAppResources::LoadTextResource(wxString& text, const wxString& name, bool registerInMemory)
{
    std::string bytes;
    // The loose file is tried only if the entry does not open. An entry that opens but is empty
    // still wins and gives an empty text.
    if (!ReadEntry(name, bytes) && !ReadLooseFile(GetFullAppPath(name), bytes))
        return false;
    text = DecodeText(bytes);
    if (registerInMemory)
        RegisterText(name, text);
    return true;
}

bool wxAppResources::LoadImageResource(wxImage& image, const wxString& name, int type,
                                       bool registerInMemory)
{
    std::string bytes;
    image = ReadEntry(name, bytes) ? DecodeImage(bytes, type) : wxImage();
    // Also reached when the entry was read but could not be decoded, so a valid loose picture can
    // replace a damaged entry.
    if (!image.IsOk() && ReadLooseFile(GetFullAppPath(name), bytes))
        image = DecodeImage(bytes, type);
    if (image.IsOk() && registerInMemory)
        RegisterPicture(name, image, type);
    return image.IsOk();
}

bool wxAppResources::LoadIconResource(wxIcon& icon, const wxString& name, int type,
                                      bool registerInMemory)
{
    std::string bytes;
    // Cleared first so that the IsOk tests below speak of this load and not of an icon the caller
    // passed in.
    icon = wxIcon();
    if (ReadEntry(name, bytes)) {
        const wxImage image = DecodeImage(bytes, type);
        if (image.IsOk())
            icon.CopyFromBitmap(wxBitmap(image));
    }
    if (!icon.IsOk() && ReadLooseFile(GetFullAppPath(name), bytes)) {
        const wxImage image = DecodeImage(bytes, type);
        if (image.IsOk())
            icon.CopyFromBitmap(wxBitmap(image));
    }
    if (icon.IsOk() && registerInMemory) {
        // The memory file system accepts images and bitmaps but has no form for icons, so the icon
        // is converted before it is registered.
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        RegisterPicture(name, bitmap, type);
    }
    return icon.IsOk();
}

bool wxAppResources::LoadBitmapResource(wxBitmap& bitmap, const wxString& name, int type,
                                        bool registerInMemory)
{
    std::string bytes;
    bitmap = wxBitmap();
    if (ReadEntry(name, bytes)) {
        const wxImage image = DecodeImage(bytes, type);
        if (image.IsOk())
            bitmap = wxBitmap(image);
    }
    if (!bitmap.IsOk()) {
        // The silencing inside ReadEntry and DecodeImage has ended by now, so this message reaches
        // the log.
        wxLogError(_("Failed to load bitmap from resources: %s"), GetFullResourceName(name));
        if (ReadLooseFile(GetFullAppPath(name), bytes)) {
            const wxImage image = DecodeImage(bytes, type);
            if (image.IsOk())
                bitmap = wxBitmap(image);
        }
    }
    if (bitmap.IsOk() && registerInMemory)
        RegisterPicture(name, bitmap, type);
    return bitmap.IsOk();
}

bool wxAppResources::CopyTextResourceToFile(const wxString& name, const wxString& path)
{
    std::string bytes;
    // The entry is read before the target is opened, so a missing entry does not truncate an
    // existing file.
    if (!ReadEntry(name, bytes))
        return false;
    wxLogNull quiet;
    wxFFile out(path, wxT("wb"));
    if (!out.IsOpened())
        return false;
    const bool written = out.Write(bytes.data(), bytes.size()) == bytes.size();
    // Close comes first in the expression so that it runs even after a short write; buffered data
    // may fail only at that point, which also counts as failure.
    return out.Close() && written;
}

bool wxAppResources::GetMemoryTextResource(const wxString&, wxString&)
{
    return false;
}

bool wxAppResources::GetArray(const wxString& name, wxArrayString& lines)
{
    lines.Clear();
    std::string bytes;
    if (!ReadEntry(name, bytes))
        return false;
    const wxString text(bytes.data(), wxConvAuto(), bytes.size());
    // In this mode a run of delimiters counts as one, so "a", CR LF, CR LF, "b" gives just "a" and
    // "b".
    wxStringTokenizer tokens(text, wxT("\r\n"), wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        lines.Add(tokens.GetNextToken());
    return true;
}
