// The cover design model, its design record and its template file.
#include "cover/cdcoverdesign.h"

#include "cover/cdrecordhelpers.h"

#include "foundation/pntextutilities.h"
#include "foundation/quenlarkfileutilities.h"
#include "foundation/wxdatainputstreamex.h"
#include "foundation/wxdatastreamhelper.h"
#include "model/ebprojectrecords.h"

#include <wx/datstrm.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <memory>

const wxChar cdTEMPLATE_SIGNATURE[] = wxT("quenlarkcoverdesign-utf8");

// The template file's version number.
static const double cdTEMPLATE_VERSION = 1.0;

cdCoverDesign::cdCoverDesign()
{
    Init();
}

cdCoverDesign::cdCoverDesign(const cdCoverDesign& other)
    : wxObject()
{
    Init();
    Copy(other);
}

void cdCoverDesign::Init()
{
    m_defaultBackgroundColour = *wxWHITE;
    m_defaultFont = *wxSWISS_FONT;
    m_defaultTextColour = *wxBLACK;
    m_outlinePen = wxPen(wxColour(128, 128, 128, 255), 1, wxPENSTYLE_DOT);
    m_showOutlines = true;
    m_thumbnailSize = wxSize(100, 100);
}

void cdCoverDesign::Copy(const cdCoverDesign& other)
{
    m_objects = other.m_objects;
    m_designName = other.m_designName;
    m_designFileName = other.m_designFileName;
    m_renderedBitmap = other.m_renderedBitmap;
    m_thumbnailImage = other.m_thumbnailImage;
    m_defaultBackgroundColour = other.m_defaultBackgroundColour;
    m_defaultFont = other.m_defaultFont;
    m_defaultTextColour = other.m_defaultTextColour;
    m_showOutlines = other.m_showOutlines;
    m_outlinePen = other.m_outlinePen;
}

void cdCoverDesign::Clear()
{
    Init();
    m_designName.clear();
    m_designFileName.clear();
    m_objects.Clear();
    m_renderedBitmap = wxNullBitmap;
    m_thumbnailBitmap = wxNullBitmap;
    m_thumbnailImage.Clear();
}

cdGraphicObject* cdCoverDesign::FindObject(const wxString& name) const
{
    for (size_t i = 0; i < m_objects.GetCount(); ++i) {
        if (m_objects[i].m_name == name)
            return &m_objects[i];
    }
    return nullptr;
}

int cdCoverDesign::HitTestIndex(const wxPoint& pt) const
{
    for (size_t i = m_objects.GetCount(); i > 0; --i) {
        if (m_objects[i - 1].m_rect.Contains(pt))
            return static_cast<int>(i - 1);
    }
    return -1;
}

cdGraphicObject* cdCoverDesign::HitTest(const wxPoint& pt) const
{
    const int index = HitTestIndex(pt);
    return index == -1 ? nullptr : &m_objects[index];
}

bool cdCoverDesign::UsesKeyword(const wxString& keyword) const
{
    for (size_t i = 0; i < m_objects.GetCount(); ++i) {
        if (m_objects[i].m_text.Find(keyword) != wxNOT_FOUND)
            return true;
    }
    return false;
}

wxSize cdCoverDesign::GetBackgroundSize() const
{
    if (const cdGraphicObject* background = FindObject(cdBACKGROUND_OBJECT_NAME))
        return wxSize(background->m_width, background->m_height);
    return wxSize(cdDEFAULT_CANVAS_WIDTH, cdDEFAULT_CANVAS_HEIGHT);
}

bool cdCoverDesign::IsValidCanvasSize(const wxSize& size)
{
    return size.x > 0 && size.y > 0 && size.x <= cdMAX_BITMAP_SIDE && size.y <= cdMAX_BITMAP_SIDE
           && static_cast<long long>(size.x) * size.y <= cdMAX_BITMAP_PIXELS;
}

// ---------------------------------------------------------------------------
// The design record

bool cdCoverDesign::Write(wxOutputStream& stream, wxDataOutputStream& data, bool thumbnail)
{
    wxDataStreamHelper helper(stream, data);
    helper.Write(m_designName, ebRecordName(ebRecord::DesignName));
    helper.Write(m_designFileName, ebRecordName(ebRecord::DesignFileName));
    cdRecord::WriteFont(helper, m_defaultFont, ebRecordName(ebRecord::DesignDefaultFont));
    cdRecord::WriteColour(helper, m_defaultTextColour, ebRecordName(ebRecord::DesignDefaultTextColour));
    cdRecord::WriteColour(helper, m_defaultBackgroundColour, ebRecordName(ebRecord::DesignDefaultBackgroundColour));
    helper.Write(static_cast<int>(m_objects.GetCount()), ebRecordName(ebRecord::DesignCount));
    if (thumbnail && m_thumbnailImage.m_size != 0) {
        helper.Write(wxString(), ebRecordName(ebRecord::DesignThumbnailImage));
        m_thumbnailImage.Write(stream, data);
    }
    helper.WriteEnd();

    for (size_t i = 0; i < m_objects.GetCount(); ++i)
        m_objects[i].Write(stream, data);
    return true;
}

wxString cdTooManyObjectsMessage()
{
    return wxString::Format(_("A cover design holds at most %s objects."), pnGroupedCount(cdMAX_DESIGN_OBJECTS));
}

cdDesignRead cdCoverDesign::ReadRecord(wxInputStream& stream, wxDataInputStream& data,
                                       ebRecordTally* tally)
{
    // The design entries are gathered first and applied only once the record
    // has been accepted, so a rejected record leaves the design as it was.
    wxString designName = m_designName;
    wxString designFileName = m_designFileName;
    wxFont defaultFont = m_defaultFont;
    wxColour defaultTextColour = m_defaultTextColour;
    wxColour defaultBackgroundColour = m_defaultBackgroundColour;
    wxImageBlock thumbnailImage;
    bool haveThumbnail = false;
    long count = 0;

    // A list cut short (a damaged template, a project file that ends early)
    // would otherwise replace a good design with a fragment of one, or with
    // nothing at all.
    const bool read = cdRecord::ReadList(stream, data, ebRecordPlace::DesignHead, tally, [&](ebRecord record,
                                                                                            const wxVariant& v) {
        switch (record) {
        case ebRecord::DesignName:
            return ebTakenIf(cdRecord::GetString(v, designName));
        case ebRecord::DesignFileName:
            return ebTakenIf(cdRecord::GetString(v, designFileName));
        case ebRecord::DesignDefaultFont:
            return ebTakenIf(cdRecord::GetFont(v, defaultFont));
        case ebRecord::DesignDefaultTextColour:
            return ebTakenIf(cdRecord::GetColour(v, defaultTextColour));
        case ebRecord::DesignDefaultBackgroundColour:
            return ebTakenIf(cdRecord::GetColour(v, defaultBackgroundColour));
        case ebRecord::DesignCount:
            // The objects follow the list, counted: a count that cannot be
            // one leaves no way to tell where they end.
            return ebTakeCount(v, count);
        case ebRecord::DesignThumbnailImage:
            // The thumbnail, written only when it holds bytes.
            haveThumbnail = true;
            return thumbnailImage.Read(stream, data) ? ebValueRead::Taken : ebValueRead::Damaged;
        default:
            // The grammar places no other entry here.
            return ebValueRead::Damaged;
        }
    });
    if (!read)
        return cdDesignRead::Damaged;
    if (count > cdMAX_DESIGN_OBJECTS)
        return cdDesignRead::TooManyObjects;

    cdGraphicObjectArray objects;
    for (long i = 0; i < count; ++i) {
        cdGraphicObject object;
        object.Init();
        if (!object.Read(stream, data, tally))
            return cdDesignRead::Damaged;
        objects.Add(object);
    }

    m_designName = designName;
    m_designFileName = designFileName;
    m_defaultFont = defaultFont;
    m_defaultTextColour = defaultTextColour;
    m_defaultBackgroundColour = defaultBackgroundColour;
    if (haveThumbnail)
        m_thumbnailImage = thumbnailImage;
    m_objects = objects;
    return cdDesignRead::Read;
}

// ---------------------------------------------------------------------------
// Template files

// Reads the signature string at the start of a template file.  A count far
// longer than any signature is not read at all: the file is no template.
static bool HasTemplateSignature(wxInputStream& file, wxDataInputStream& data, wxString& signature)
{
    wxUint32 count = 0;
    if (!pnReadUint32(data, count) || count > 1024)
        return false;
    wxUint32 le = wxUINT32_SWAP_ON_BE(count);
    file.Ungetch(&le, sizeof(le));
    return pnReadString(data, signature) && signature == cdTEMPLATE_SIGNATURE;
}

bool cdCoverDesign::Write(const wxString& path, bool makeThumbnail, cdKeywordProvider* provider)
{
    if (makeThumbnail)
        CreateThumbnail(m_thumbnailSize, provider);

    // Written whole to a temporary file beside the target, checked, and only
    // then put in the target's place: a failed save keeps the previous file.
    wxLogNull noLog;  // the caller reports a file that cannot be written
    return QuenlarkFileUtilities::SafeSaveWithoutBackup(
        path,
        [this](wxOutputStream& out) {
            wxDataOutputStream data(out, wxConvAuto());
            pnWriteString(data, cdTEMPLATE_SIGNATURE);
            pnWriteExtended(data, cdTEMPLATE_VERSION);
            Write(out, data, true);
            return data.IsOk();
        },
        nullptr);
}

bool cdCoverDesign::Read(const wxString& path, ebRecordTally* tally)
{
    if (!wxFileExists(path))
        return false;
    std::unique_ptr<wxFileInputStream> file;
    {
        wxLogNull noLog;  // a file that cannot be opened is only a false result
        file.reset(new wxFileInputStream(path));
    }
    if (!file->IsOk())
        return false;

    wxDataInputStreamEx data(*file, wxConvAuto());
    wxString signature;
    double version = 0;
    if (!HasTemplateSignature(*file, data, signature) || !pnReadExtended(data, version)) {
        wxLogError(_("Sorry, this is not a valid cover design template."));
        return false;
    }

    // Read into a copy so that a record that cannot be accepted leaves this
    // design unchanged.  The version is not consulted.
    cdCoverDesign read(*this);
    const cdDesignRead result = read.ReadRecord(*file, data, tally);
    // The record runs to the end of the file: anything after it is objects
    // the record did not count.
    if (result != cdDesignRead::Read || !gvIsStreamAtEnd(*file)) {
        wxString message = _("Sorry, this is not a valid cover design template.");
        if (result == cdDesignRead::TooManyObjects)
            message += wxT(" ") + cdTooManyObjectsMessage();
        wxLogError(wxT("%s"), message);
        return false;
    }
    Copy(read);
    return true;
}
