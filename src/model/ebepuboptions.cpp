// Generation options with their defaults.
#include "model/ebepuboptions.h"

// Gives the generation options their starting values through Init(), which also puts a used object
// back to them.
ebEpubOptions::ebEpubOptions()
{
    Init();
}

ebEpubOptions::~ebEpubOptions() = default;

// Must set each plain field, since the header gives none an initial value.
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
