// One real run: eSpeak NG and LAME turn two short HTML chapters into MP3
// files, whose ID3 tags are read back by a reader written here from the ID3v2
// format, independent of the program's code.
#include "speech/wxbatchtexttomp3encoder.h"
#include "speech/wxttspronunciationtable.h"
#include "speechtestsupport.h"
#include "testutil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <map>

using testutil::Utf8;

namespace {

// Reads four bytes, highest first; the caller makes sure they exist. A synchsafe number uses seven
// bits of each byte: 00 00 02 01 is 2 * 128 + 1 = 257, but 513 when read plainly.
uint32_t BigEndian(const std::string& b, size_t at, bool synchsafe)
{
    // The casts below matter where char is signed: a byte from 0x80 up would turn negative and
    // fill the upper bits with ones.
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = synchsafe ? (value << 7) | (static_cast<unsigned char>(b[at + i]) & 0x7F)
                          : (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Two bytes are enough for Latin-1: E9 gives C0 | 3 = C3 and 80 | 29 = A9, the UTF-8
            // form of "é".
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::string& text, bool littleEndian)
{
    std::string out;
    // Takes two bytes at a time; a single byte left at the end is ignored.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned c = littleEndian ? (static_cast<unsigned char>(text[i]) | static_cast<unsigned char>(text[i + 1]) << 8)
                                  : (static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]));
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            // Three bytes for the higher values: U+2019 becomes E2 80 99.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The text frames ("TIT2", "TPE1", ...) of an ID3v2.3 or 2.4 tag, as UTF-8.
std::map<std::string, std::string> ReadId3TextFrames(const std::string& file)
{
    std::map<std::string, std::string> frames;
    // Without a complete ten-byte header there is no tag to read, and the empty map makes each
    // lookup in the test fail.
    if (file.size() < 10 || file.compare(0, 3, "ID3") != 0)
        return frames;
    const int version = file[3];
    // The tag size is synchsafe in both versions and doesn't count the header, hence the 10.
    const size_t end = 10 + BigEndian(file, 6, true);
    size_t pos = 10;
    // A frame header also takes ten bytes and must be there in full before its size is read. A
    // zero byte in place of an id is the padding after the last frame.
    while (pos + 10 <= end && pos + 10 <= file.size() && file[pos] != '\0') {
        const std::string id = file.substr(pos, 4);
        // Version 2.4 made frame sizes synchsafe; in 2.3 they are plain numbers. A mix-up goes
        // unnoticed below 128 bytes and loses the following frames above that.
        const size_t size = BigEndian(file, pos + 4, version == 4);
        const std::string content = file.substr(pos + 10, size);
        // Moves on before the test below, so that a skipped frame is passed over too and the loop
        // can't stand still.
        pos += 10 + size;
        if (id[0] != 'T' || content.empty())
            continue;
        // The first byte names the encoding and isn't part of the text.
        std::string text = content.substr(1);
        switch (content[0]) {
        case 0:
            text = Latin1ToUtf8(text);
            break;
        case 1: {
            // The byte order mark gives the order of the bytes and is then cut off, or it would
            // end up as a character in front of the text.
            const bool little = text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE';
            text = Utf16ToUtf8(text.substr(2), little);
            break;
        }
        case 2:
            text = Utf16ToUtf8(text, false);
            break;
        // Encoding 3 is UTF-8 already and stays as it is.
        default:
            break;
        }
        // Text may be ended by zero bytes, which would spoil the comparison with the expected
        // tags.
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        frames[id] = text;
    }
    return frames;
}

} // namespace

// Needs espeak and lame on the search path. The batch is driven from here by PumpBatch, and only
// its finished files are examined.
TEST(RealAudio, EspeakAndLameMakeTaggedMp3Files)
{
    testutil::TempDir dir;
    // Started from a "C" locale, LAME would cut "Café" to "Caf".
    speechtest::EnvOverride env;
    env.Set(wxT("LC_ALL"), wxT("C"));

    const char* const chapters[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">"
        "<head><title>Caf\xC3\xA9</title></head><body><h1>Caf\xC3\xA9 No\xC3\xABl</h1><p>NASA is near.</p></body></html>\n",
        "<html><head><title>Two</title></head><body><p>The second chapter is short.</p></body></html>\n"};
    // The three lists run in parallel: the same index means the same chapter.
    wxArrayString inputs, outputs;
    wxID3InfoArray tags;
    for (int i = 0; i < 2; ++i) {
        const wxString chapter = dir.File(wxString::Format(wxT("chapter %d.html"), i + 1));
        ASSERT_TRUE(testutil::WriteBytes(chapter, chapters[i]));
        inputs.Add(chapter);
        outputs.Add(dir.File(wxString::Format(wxT("track %d.mp3"), i + 1)));
        wxID3Info info;
        info.m_title = i == 0 ? wxString::FromUTF8("Caf\xC3\xA9 No\xC3\xABl") : wxString(wxT("Two"));
        info.m_artist = wxString::FromUTF8("Zo\xC3\xAB Bront\xC3\xAB");
        // Quotes and accented letters together test both the passing of arguments and the encoding
        // with the real LAME.
        info.m_album = wxString::FromUTF8("\xC3\x89t\xC3\xA9 \"quoted\"");
        info.m_genre = wxT("Speech");
        info.m_track = i + 1;
        info.m_trackCount = 2;
        tags.Add(info);
    }

    wxTTSPronunciationTable table;
    table.AddString(wxT("NASA"), wxT("nassa"));
    table.Index();
    wxBatchTextToMP3Encoder encoder;
    encoder.m_espeak.m_program = wxT("espeak");
    // The encoder gets a pointer, so the table must outlive it; declared earlier, it is destroyed
    // later.
    encoder.m_espeak.m_pronunciationTable = &table;
    encoder.m_speakFlags = 34;
    encoder.m_mp3Encoder.m_program = wxT("lame");
    encoder.m_mp3Encoder.m_bitRate = 64;
    encoder.SetData(inputs, outputs, tags);
    ASSERT_TRUE(encoder.Start(wxBATCH_ENCODE_MP3));
    // Two minutes, as real speech and encoding take their time.
    const speechtest::BatchRun run = speechtest::PumpBatch(encoder, 120000);
    ASSERT_TRUE(run.finished) << (run.log.empty() ? std::string() : run.log.back());

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        // The WAV file is only a step on the way and must be gone after encoding.
        EXPECT_FALSE(wxFileExists(encoder.GetWavFile(i)));
        const std::string mp3 = testutil::ReadBytes(encoder.GetMp3File(i));
        // At 64 kbit/s a second takes 8000 bytes, so 2000 stand for about a quarter of a second; a
        // file with next to no sound fails here.
        ASSERT_GT(mp3.size(), 2000u);
        const std::map<std::string, std::string> frames = ReadId3TextFrames(mp3);
        // Asks count first because at throws for a missing frame; this way it shows up as an empty
        // text in the failure message.
        EXPECT_EQ(i == 0 ? "Caf\xC3\xA9 No\xC3\xABl" : "Two", frames.count("TIT2") ? frames.at("TIT2") : "");
        EXPECT_EQ("Zo\xC3\xAB Bront\xC3\xAB", frames.count("TPE1") ? frames.at("TPE1") : "");
        EXPECT_EQ("\xC3\x89t\xC3\xA9 \"quoted\"", frames.count("TALB") ? frames.at("TALB") : "");
        EXPECT_EQ("Speech", frames.count("TCON") ? frames.at("TCON") : "");
        EXPECT_EQ(std::to_string(i + 1) + "/2", frames.count("TRCK") ? frames.at("TRCK") : "");
    }
    // eSpeak found its voice and had nothing to say on its error stream.
    for (const wxString& line : encoder.m_espeak.m_output)
        EXPECT_FALSE(line.StartsWith(wxT("***"))) << Utf8(line);
}
