// Runs the audio batch on chapters, for timing it and for measuring how much
// processor time the program itself takes while eSpeak and LAME work:
//   pimbrel-audiobatch ESPEAK LAME BITRATE OUTPUT_FOLDER CHAPTER...
// Drives the batch as the main window does: the event loop wakes at least
// every 100 ms, and each pass makes one Process call. Prints the wall time,
// this process's processor time and the children's processor time.
#include "speech/wxbatchtexttomp3encoder.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <sys/resource.h>

namespace {

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double CpuSeconds(int who)
{
    rusage usage;
    getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk() || argc < 6) {
        fprintf(stderr, "usage: %s ESPEAK LAME BITRATE OUTPUT_FOLDER CHAPTER...\n", argv[0]);
        return 2;
    }
    wxBatchTextToMP3Encoder batch;
    batch.m_espeak.m_program = wxString::FromUTF8(argv[1]);
    batch.m_espeak.m_speed = wxEspeak::GetSpeedFromPercent(30);
    batch.m_espeak.m_amplitude = wxEspeak::GetVolumeFromPercent(50);
    batch.m_espeak.m_pitch = wxEspeak::GetPitchFromPercent(50);
    batch.m_speakFlags = wxESPEAK_MARKUP | wxESPEAK_BLANK_TITLE_LINES;
    batch.m_mp3Encoder.m_program = wxString::FromUTF8(argv[2]);
    batch.m_mp3Encoder.m_bitRate = atoi(argv[3]);
    const wxString output = wxString::FromUTF8(argv[4]);

    wxArrayString inputs, outputs;
    wxID3InfoArray tags;
    const int count = argc - 5;
    for (int i = 0; i < count; ++i) {
        const wxString chapter = wxString::FromUTF8(argv[5 + i]);
        inputs.Add(chapter);
        outputs.Add(output + wxT("/") + wxFileName(chapter).GetName() + wxT(".mp3"));
        wxID3Info info;
        info.m_title = wxFileName(chapter).GetName();
        info.m_artist = wxT("Benchmark");
        info.m_genre = wxT("Speech");
        info.m_track = i + 1;
        info.m_trackCount = count;
        tags.Add(info);
    }
    batch.SetData(inputs, outputs, tags);

    // The initializer made a console application object (this tool links only
    // the toolkit's base): reach it as one, not through wxTheApp, which
    // names the GUI application class.
    wxAppConsole* const app = wxAppConsole::GetInstance();
    wxConsoleEventLoop loop;
    wxEventLoopActivator active(&loop);
    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    wxStopWatch watch;
    if (!batch.Start(wxBATCH_ENCODE_MP3)) {
        fprintf(stderr, "the batch could not start\n");
        return 1;
    }
    bool finished = false;
    long passes = 0;
    while (!finished && batch.IsBusy()) {
        loop.DispatchTimeout(100);
        app->ProcessPendingEvents();
        wxString log;
        batch.Process(&log, &finished);
        ++passes;
        if (!log.empty() && log.StartsWith(wxT("***")))
            fprintf(stderr, "%s\n", static_cast<const char*>(log.utf8_str()));
    }
    const double wall = watch.Time() / 1000.0;
    const double own = CpuSeconds(RUSAGE_SELF) - cpuBefore;
    const double children = CpuSeconds(RUSAGE_CHILDREN);
    printf("wall %.3f\nown_cpu %.3f\nchildren_cpu %.3f\npasses %ld\nfinished %d\n", wall, own, children, passes,
           finished ? 1 : 0);
    return finished ? 0 : 1;
}
