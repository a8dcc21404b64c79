// The container around the book: "mimetype", "META-INF/container.xml", the
// zip archive, and the Mobipocket book made by an outside compiler.
#include "epub/ebepubgenerator.h"

#include "epub/ebepubutils.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/pnlauncher.h"
#include "foundation/pnrecordingfileoutputstream.h"

#include <wx/cmdline.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cerrno>
#include <memory>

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

// Appends a file's bytes to the stream; false when it cannot be read or the
// stream refuses them.
static bool CopyFileToStream(wxOutputStream& out, const wxString& path)
{
    wxFFile in;
    if (!in.Open(path, wxT("rb")))
        return false;
    char buffer[65536];
    for (;;) {
        const size_t got = in.Read(buffer, sizeof buffer);
        if (got > 0) {
            out.Write(buffer, got);
            if (out.LastWrite() != got || !out.IsOk())
                return false;
        }
        if (got < sizeof buffer)
            return !in.Error() && in.Eof();
    }
}

bool ebEpubGenerator::CreateZipArchive(const wxString& zipFile, const wxArrayString& sourcePaths,
                                       const wxArrayString& entryNames, int level)
{
    wxLogNull quiet;
    m_zipFailure.clear();
    const wxString temp = QuenlarkFileUtilities::CreateTemporaryBeside(zipFile);
    if (temp.empty()) {
        m_zipFailure = QuenlarkFileUtilities::DescribeWriteFailure(zipFile, errno);
        return false;
    }
    bool ok = true;
    {
        // The zip writer and the deflater below it never see a failed write
        // (the toolkit's deflater crashes flushing into a failed stream): the
        // file stream records the failure and it is checked at the end.
        pnRecordingFileOutputStream file(temp);
        if (!file.IsOk()) {
            m_zipFailure = QuenlarkFileUtilities::DescribeWriteFailure(zipFile, errno);
            wxRemoveFile(temp);
            return false;
        }
        // Entry names are UTF-8 whatever the process locale: that is what
        // reading systems expect, and non-ASCII names then round-trip.
        wxZipOutputStream zip(file, level, wxConvUTF8);
        const size_t count = wxMin(sourcePaths.GetCount(), entryNames.GetCount());
        for (size_t i = 0; i < count && !file.Failed(); ++i) {
            const wxString& source = sourcePaths[i];
            std::unique_ptr<wxZipEntry> entry(new wxZipEntry(entryNames[i], wxDateTime::Now()));
            entry->SetMethod(entryNames[i] == wxT("mimetype") ? wxZIP_METHOD_STORE
                                                              : wxZIP_METHOD_DEFLATE);
            // Made on Unix with ordinary file permissions (the UTF-8 name
            // flag is set by the writer itself for non-ASCII names).
            entry->SetSystemMadeBy(wxZIP_SYSTEM_UNIX);
            entry->SetMode(0644);
            // Every listed file was written by this build: one that is gone
            // means the book would be incomplete.
            if (!wxFileExists(source) || !zip.PutNextEntry(entry.release()) ||
                !CopyFileToStream(zip, source)) {
                Log(wxString::Format(_("Could not add %s to epub archive."), source), 0);
                ok = false;
                break;
            }
        }
        if (!zip.Close())
            ok = false;
        if (!file.Close() || file.Failed()) {
            m_zipFailure = wxString::Format(_("Could not write %s: %s."), zipFile, file.GetFailureReason());
            ok = false;
        }
    }
    if (!ok) {
        wxRemoveFile(temp);
        return false;
    }
    if (!QuenlarkFileUtilities::ReplaceFile(temp, zipFile)) {
        m_zipFailure = QuenlarkFileUtilities::DescribeWriteFailure(zipFile, errno);
        return false;
    }
    return true;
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
    Log(wxString::Format(_("Created %s."), m_locations.m_destinationFile), 0);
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
    wxString mobiFile = m_locations.m_destinationFile;
    if (QuenlarkFileUtilities::GetNameExtension(mobiFile).Lower() != wxT("mobi"))
        mobiFile = QuenlarkFileUtilities::WithoutNameExtension(mobiFile) + wxT(".mobi");
    argv.Add(package);

    bool copied = false;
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
        if (code != -1 && wxFileExists(result)) {
            const wxString temp = QuenlarkFileUtilities::CreateTemporaryBeside(mobiFile);
            copied = !temp.empty() && wxCopyFile(result, temp, true) && QuenlarkFileUtilities::ReplaceFile(temp, mobiFile);
            if (!copied && !temp.empty())
                wxRemoveFile(temp);
            wxRemoveFile(result);
        }
    }
    if (!copied) {
        Log(_("Could not create MobiPocket file."), 0);
        return false;
    }
    Log(wxString::Format(_("MobiPocket compilation successful at %s."), wxDateTime::Now().Format(wxT("%c"))), 0);
    Log(wxString::Format(_("Created %s."), mobiFile), 0);
    return true;
}
