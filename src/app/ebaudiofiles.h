// Create Audio Files: the main window's command that turns the open book's
// sections into WAV and MP3 files through the application's batch encoder,
// and the idle step that drives the batch and reports what it made.
#pragma once

#include "speech/wxmp3encoder.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class ebDocument;
class ebMainFrame;
class ebSettings;
class wxBatchTextToMP3Encoder;

// The folder under the project folder that receives the audio files.
extern const wxChar ebAUDIO_FOLDER_NAME[];

// One job per book section, the four lists parallel: the page spoken, the
// output path (its extension replaced by ".wav" and ".mp3" in the batch),
// the title shown in the generate-audio dialog and the ID3 tags.
struct ebAudioJobs {
    wxArrayString m_inputFiles;
    wxArrayString m_outputFiles;
    wxArrayString m_titles;
    wxID3InfoArray m_tags;

    size_t GetCount() const { return m_inputFiles.GetCount(); }
    // Keeps the jobs whose entry is 1, in order.
    void Keep(const wxArrayInt& selections);
};

class ebAudioFiles {
public:
    // The message of the first missing prerequisite (no speech program, no
    // LAME program while MP3 files are wanted, no content files, the book
    // not compiled), or empty when the command may go on.
    static wxString CheckPrerequisites(const ebDocument& document, const ebSettings& settings);
    // The title page (when the book has one) and every HTML or text content
    // file, in reading order, with tracks numbered from 1 over all jobs.
    static ebAudioJobs BuildJobs(const ebDocument& document, const wxString& audioFolder);
    // Empties the audio folder for a new run: an existing one is deleted with
    // everything in it (a symbolic link in its place loses only the link,
    // nothing it points to), then it is created.  True when it is a folder
    // afterwards.
    static bool PrepareAudioFolder(const wxString& audioFolder);
    // The batch encoder takes the speech and MP3 settings and the
    // application's pronunciation table.
    static void ConfigureBatch(wxBatchTextToMP3Encoder& batch, const ebSettings& settings);
    // What a finished batch reports: the missing expected files by name, or
    // success.
    static wxString DescribeFinishedBatch(const wxBatchTextToMP3Encoder& batch);
    // The same on one line, for the status bar: success, or the missing
    // files' names after the report's first line.
    static wxString SummariseFinishedBatch(const wxBatchTextToMP3Encoder& batch);
    // The bare names of the expected files (MP3 or WAV, as the batch made)
    // that are not there, each as a message quotes it (pnPathExcerpt).
    static wxArrayString MissingFiles(const wxBatchTextToMP3Encoder& batch);

    // The command: offers to stop a running batch; otherwise checks, asks
    // which sections to make in the generate-audio dialog and, after OK,
    // empties the audio folder and starts the batch.
    static void Run(ebMainFrame& frame);
    // Stops a running batch (its unfinished files go) and says so in the
    // status bar and on the Log page; nothing when no batch runs.
    static void Stop(ebMainFrame& frame);
    // One idle step of the batch; its text, and the final report, go to the
    // Log page, and the report's summary replaces the progress in the status
    // bar.
    static void Pump(ebMainFrame& frame);
};
