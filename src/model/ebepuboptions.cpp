// Generation options with their defaults.
#include "model/ebepuboptions.h"

ebEpubOptions::ebEpubOptions()
{
    Init();
}

ebEpubOptions::ebEpubOptions(const ebEpubOptions& other) : wxObject()
{
    Init();
    Copy(other);
}

ebEpubOptions& ebEpubOptions::operator=(const ebEpubOptions& other)
{
    Copy(other);
    return *this;
}

ebEpubOptions::~ebEpubOptions() = default;

void ebEpubOptions::Init()
{
    m_generateEpub = true;
    m_generateMobipocket = false;
    m_generateTitlePage = false;
    m_generateContentsPage = true;
    m_generateGuide = true;
    m_generateCoverPage = true;
    m_generateStyleSheet = false;
    m_expandCoverImage = true;
    m_allowHtmlInText = false;
    m_titleFromFirstLine = true;
    m_importEncoding = wxT("UTF-8");
    m_firstLineIndent = 10;
    m_paragraphSpacing = 10;
    m_compressionLevel = -1;
}

void ebEpubOptions::Copy(const ebEpubOptions& other)
{
    if (&other == this)
        return;
    m_generateEpub = other.m_generateEpub;
    m_generateMobipocket = other.m_generateMobipocket;
    m_generateTitlePage = other.m_generateTitlePage;
    m_generateContentsPage = other.m_generateContentsPage;
    m_generateGuide = other.m_generateGuide;
    m_generateCoverPage = other.m_generateCoverPage;
    m_generateStyleSheet = other.m_generateStyleSheet;
    m_expandCoverImage = other.m_expandCoverImage;
    m_allowHtmlInText = other.m_allowHtmlInText;
    m_titleFromFirstLine = other.m_titleFromFirstLine;
    m_importEncoding = other.m_importEncoding;
    m_firstLineIndent = other.m_firstLineIndent;
    m_paragraphSpacing = other.m_paragraphSpacing;
    m_compressionLevel = other.m_compressionLevel;
}
