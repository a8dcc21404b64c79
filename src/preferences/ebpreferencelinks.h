// Addresses of the download and information pages that the preference pages
// link to; a click opens them in the user's browser.
#pragma once

#include <wx/chartype.h>

const wxChar ebLINK_EPUBCHECK[] = wxT("https://github.com/w3c/epubcheck");
const wxChar ebLINK_MOBIGEN[] = wxT("https://www.mobipocket.com/dev/");
const wxChar ebLINK_CALIBRE[] = wxT("https://calibre-ebook.com/download");
const wxChar ebLINK_ESPEAK[] = wxT("https://github.com/espeak-ng/espeak-ng");
const wxChar ebLINK_LAME[] = wxT("https://lame.sourceforge.io/links.php");
