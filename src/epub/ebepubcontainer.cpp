// The container around the book: "mimetype", "META-INF/container.xml", the
// zip archive, and the Mobipocket book made by an outside compiler.
#include "epub/ebepubgenerator.h"

#include "epub/ebepubutils.h"
#include "foundation/pnlauncher.h"
#include "foundation/pntextutilities.h"
#include "foundation/quenlarkarchiveutilities.h"
#include "foundation/quenlarkfileutilities.h"

#include <wx/cmdline.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <cerrno>
#include <string>

bool ebEpubGenerator::CreateMimeTypeFile()
{
    const wxString path = AppendPaths(m_locations.m_workingFolder, wxT("mimetype"));
    if (!WriteGeneratedFile(path, wxT("application/epub+zip")))
        return false;
    // The list was emptied when the build began, so this is its first pair.
    m_entryNames.Add(wxT("mimetype"));
    m_sourcePaths.Add(path);
    return true;
}

bool ebEpubGenerator::CreateContainerFile()
{
    const wxString folder = AppendPaths(m_locations.m_workingFolder, wxT("META-INF"));
    {
        wxLogNull quiet;
        if (!wxDirExists(folder))
            wxMkdir(folder, 0777);
    }
    if (!wxDirExists(folder))
        Log(_("Could not create META-INF folder."), 0);
    const wxString path = AppendPaths(m_locations.m_workingFolder, wxT("META-INF/container.xml"));
    const wxString text =
        wxT("<?xml version=\"1.0\" ?>\n")
        wxT("<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n")
        wxT("   <rootfiles>\n")
        wxT("      <rootfile full-path=\"OPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n")
        wxT("   </rootfiles>\n")
        wxT("</container>\n");
    if (!WriteGeneratedFile(path, text))
        return false;
    AddEntry(wxT("META-INF/container.xml"), path);
    return true;
}

bool ebEpubGenerator::CreateZipArchive(const wxString& zipFile, const wxArrayString& sourcePaths,
                                       const wxArrayString& entryNames, int level)
{
    // "mimetype" first and stored, every other entry deflated; ordinary file
    // permissions whatever the working files have.
    std::vector<pnZipItem> items;
    const size_t count = wxMin(sourcePaths.GetCount(), entryNames.GetCount());
    for (size_t i = 0; i < count; ++i) {
        pnZipItem item;
        item.file = sourcePaths[i];
        item.name = entryNames[i];
        item.method = entryNames[i] == wxT("mimetype") ? wxZIP_METHOD_STORE : wxZIP_METHOD_DEFLATE;
        item.mode = 0644;
        items.push_back(item);
    }
    int failed = -1;
    if (pnWriteZip(zipFile, items, level, &failed, &m_zipFailure))
        return true;
    // Every listed file was written by this build: one that is gone or cannot
    // be read means the book would be incomplete.
    if (failed >= 0)
        Log(wxString::Format(_("Could not add %s to epub archive."), pnPathExcerpt(items[failed].file)), 0);
    return false;
}

bool ebEpubGenerator::CreateEpubFile()
{
    if (!m_options.m_generateEpub)
        return true;
    if (!CreateZipArchive(m_locations.m_destinationFile, m_sourcePaths, m_entryNames,
                          m_options.m_compressionLevel)) {
        // The fixed sentence first, then which file and why.
        wxString message = _("Could not create epub zip file.");
        if (!m_zipFailure.empty())
            message << wxT(" ") << m_zipFailure;
        Log(message, 0);
        return false;
    }
    Log(wxString::Format(_("Epub compilation successful at %s."), wxDateTime::Now().Format(wxT("%c"))), 0);
    Log(wxString::Format(_("Created %s."), pnPathExcerpt(m_locations.m_destinationFile)), 0);
    return true;
}

bool ebEpubGenerator::CreateMobiPocketFile()
{
    if (!m_options.m_generateMobipocket)
        return true;
    // The configured command is split into words here and the package path
    // added as one more argument: no shell ever sees the path.
    wxArrayString argv = wxCmdLineParser::ConvertStringToArgs(m_mobigenCommand, wxCMD_LINE_SPLIT_UNIX);
    if (argv.IsEmpty()) {
        Log(_("The mobigen command was empty. MobiPocket file not generated."), 0);
        return false;
    }
    const wxString package = AppendPaths(m_locations.m_workingFolder, wxT("OPS/content.opf"));
    const wxString result = QuenlarkFileUtilities::WithoutNameExtension(package) + wxT(".mobi");
    const wxString mobiFile = GetMobiPocketFile();
    argv.Add(package);

    bool copied = false;
    // Why the book could not be put in its place, when that was the trouble.
    wxString problem;
    {
        wxLogNull quiet;
        wxArrayString output;
        const int code = pnRunProgram(argv, true, &output);
        for (const wxString& line : output) {
            if (line.empty())
                continue;
            if (line.Contains(wxT("Warning(prcgen)")))
                Log(line, 1);
            else if (line.Contains(wxT("Error(prcgen)")))
                Log(line, 0);
            else
                Log(line, 2);
        }
        // A Mobipocket file behind a symbolic link is replaced where the link
        // leads, and the link stays; it keeps its owner and permission bits
        // as the book does, whatever the compiler made its output with.
        if (code != -1 && wxFileExists(result)) {
            std::string bytes;
            if (ebReadWholeFile(result, bytes)) {
                errno = 0;
                copied = QuenlarkFileUtilities::WriteFileIfChanged(mobiFile, bytes.data(), bytes.size());
                if (!copied)
                    problem = QuenlarkFileUtilities::DescribeWriteFailure(mobiFile, errno);
            }
            wxRemoveFile(result);
        }
    }
    if (!copied) {
        Log(problem.empty() ? _("Could not create MobiPocket file.")
                            : _("Could not create MobiPocket file.") + wxT(" ") + problem,
            0);
        return false;
    }
    Log(wxString::Format(_("MobiPocket compilation successful at %s."), wxDateTime::Now().Format(wxT("%c"))), 0);
    Log(wxString::Format(_("Created %s."), pnPathExcerpt(mobiFile)), 0);
    return true;
}
