// Names and titles of the generated pages.
#include "model/ebgeneratedcontentinfo.h"

// Holds the file names and titles of the generated pages, starting from the fixed English names in
// Init() and copied through Copy().
ebGeneratedContentInfo::ebGeneratedContentInfo()
{
    Init();
}

ebGeneratedContentInfo::ebGeneratedContentInfo(const ebGeneratedContentInfo& other) : wxObject()
{
    Init();
    Copy(other);
}

ebGeneratedContentInfo& ebGeneratedContentInfo::operator=(const ebGeneratedContentInfo& other)
{
    Copy(other);
    return *this;
}

ebGeneratedContentInfo::~ebGeneratedContentInfo() = default;

void ebGeneratedContentInfo::Init()
{
    m_contentsPageFile = wxT("TableOfContents.html");
    m_contentsPageTitle = wxT("Table of Contents");
    m_coverPageFile = wxT("CoverPage.html");
    m_coverPageTitle = wxT("Cover Page");
    m_titlePageFile = wxT("TitlePage.html");
    m_titlePageTitle = wxEmptyString;
}

// The copy constructor and assignment both rely on this list being complete: a field left out
// would keep its Init() value in a new copy and its old value in an assigned object.
void ebGeneratedContentInfo::Copy(const ebGeneratedContentInfo& other)
{
    if (&other == this)
        return;
    m_contentsPageFile = other.m_contentsPageFile;
    m_contentsPageTitle = other.m_contentsPageTitle;
    m_coverPageFile = other.m_coverPageFile;
    m_coverPageTitle = other.m_coverPageTitle;
    m_titlePageFile = other.m_titlePageFile;
    m_titlePageTitle = other.m_titlePageTitle;
}
