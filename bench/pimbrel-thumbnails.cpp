// Benchmark driver for the image chooser: opens the real chooser
// (wxCachedImageBrowserDialog) modally on a folder, with the thumbnail cache
// kept in STORAGE_FOLDER, and times it from choosing the folder until every
// thumbnail is shown and the dialog is idle; then closes it, which writes the
// cache, and times that too.  Run it on an empty storage folder for a first
// fill and again for a reopen from the full cache.  Prints the seconds, the
// cells with a picture, the thumbnails the cache holds, the number of timer
// ticks, the time spent in them and the longest of them (while a tick runs the dialog answers
// nothing), and the peak resident memory.  Needs a display.
//   pimbrel-thumbnails FOLDER STORAGE_FOLDER
#include "imaging/wxcachedimagebrowserdialog.h"
#include "imaging/wximagecache.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Counts the ticks of the chooser's timer and times the longest.
class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override
    {
        if (event.GetEventType() != wxEVT_TIMER) {
            wxApp::CallEventHandler(handler, functor, event);
            return;
        }
        const auto start = Clock::now();
        wxApp::CallEventHandler(handler, functor, event);
        const double seconds = Seconds(start, Clock::now());
        m_longestTick = std::max(m_longestTick, seconds);
        m_inTicks += seconds;
        ++m_ticks;
    }
    mutable double m_longestTick = 0;
    mutable double m_inTicks = 0;
    mutable int m_ticks = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER STORAGE_FOLDER\n", argv[0]);
        return 2;
    }
    auto* app = new BenchApp;
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
        return 1;
    }
    // The application's own handlers.
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    wxImage::AddHandler(new wxTIFFHandler);
    const wxString folder = wxString::FromUTF8(argv[1]);

    wxImageCache cache;
    cache.SetCacheStorageFolder(wxString::FromUTF8(argv[2]));
    cache.SetIndexFilename(wxT("pimbrel-image-cache-index.idx"));
    cache.LoadCacheIndex();

    auto* dialog = new wxCachedImageBrowserDialog(&cache, nullptr);
    Clock::time_point start, shown;
    bool started = false, done = false;
    // Idle comes once the tick queue is empty and every repaint is done.
    dialog->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        event.Skip();
        if (started && !done && !dialog->IsPopulating()) {
            done = true;
            shown = Clock::now();
            dialog->EndModal(wxID_OK);
        }
    });
    dialog->CallAfter([&] {
        start = Clock::now();
        dialog->SetSelection(folder);
        started = true;
    });
    dialog->ShowModal();

    wxThumbnailCtrl* grid = dialog->GetThumbnailCtrl();
    int pictures = 0;
    for (int i = 0; i < grid->GetCount(); ++i) {
        auto* item = wxDynamicCast(grid->GetItem(i), wxImageThumbnailItem);
        pictures += item && item->GetCachedBitmap().IsOk() ? 1 : 0;
    }
    const int cells = grid->GetCount();
    const auto closing = Clock::now();
    delete dialog;
    const double closed = Seconds(closing, Clock::now());

    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("shown %.3f s, closed %.3f s, %d of %d cells with a picture, %zu cached, %d ticks, %.3f s in ticks, "
                "longest tick %.1f ms, peak %ld KB\n",
                Seconds(start, shown), closed, pictures, cells, cache.GetCount(), app->m_ticks, app->m_inTicks,
                app->m_longestTick * 1000, usage.ru_maxrss);
    wxEntryCleanup();
    return pictures == cells ? 0 : 1;
}
