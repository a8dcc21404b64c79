// Measures what huge pictures cost the program, one job a process, so that the
// peak memory of each is its own:
//   pimbrel-pictures make-jpeg WIDTH HEIGHT OUT   a JPEG of that size (one
//       colour a row, so a picture of a billion pixels compresses to a few MB)
//   pimbrel-pictures make-template JPEG OUT      a cover design template whose
//       one image object holds the JPEG file's bytes (nothing decoded)
//   pimbrel-pictures thumbnail JPEG              the image chooser's 80 x 80
//       thumbnail of the file
//   pimbrel-pictures open PICTURE                the picture loaded as the
//       cover designer's Add Image loads it
//   pimbrel-pictures template DTEMPL             the template browser's
//       thumbnail of the template, then a full render as the document makes
// Each job prints what it made and the peak resident memory.  The template
// jobs need a display.
#include "cover/cdcoverdesign.h"
#include "foundation/pnimagetype.h"
#include "imaging/lvjpeg.h"
#include "widgets/pnpictureloader.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>

namespace {

long PeakKilobytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int MakeJpeg(int width, int height, const char* out)
{
    FILE* file = std::fopen(out, "wb");
    if (!file)
        return 1;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 50, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    while (info.next_scanline < info.image_height) {
        const unsigned char v = static_cast<unsigned char>(info.next_scanline * 255ULL / info.image_height);
        for (int x = 0; x < width; ++x) {
            row[size_t(x) * 3] = v;
            row[size_t(x) * 3 + 1] = 128;
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>(255 - v);
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0 ? 0 : 1;
}

int MakeTemplate(const wxString& jpeg, const wxString& out)
{
    cdCoverDesign design;
    cdGraphicObject background;
    background.Init();
    background.m_name = cdBACKGROUND_OBJECT_NAME;
    background.m_width = 600;
    background.m_height = 800;
    design.m_objects.Add(background);
    cdGraphicObject picture;
    picture.Init();
    picture.m_name = wxT("Picture");
    picture.m_width = 600;
    picture.m_height = 800;
    picture.m_style.m_backgroundStyle = cdBACKGROUND_STRETCHED_IMAGE;
    wxImage unused;
    if (!picture.m_style.m_image.MakeImageBlock(jpeg, pnIMAGE_TYPE_JPEG, unused, false))
        return 1;
    design.m_objects.Add(picture);
    return design.Write(out, false, nullptr) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s make-jpeg W H OUT | make-template JPEG OUT | thumbnail JPEG | open PICTURE | "
                             "template DTEMPL\n",
                     argv[0]);
        return 2;
    }
    const char* job = argv[1];
    if (std::strcmp(job, "make-jpeg") == 0 && argc == 5)
        return MakeJpeg(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);

    // The template jobs draw: they need the toolkit's GUI on a display.
    const bool draws = std::strcmp(job, "template") == 0 || std::strcmp(job, "make-template") == 0;
    if (draws) {
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
            return 1;
        }
    } else if (!wxInitialize()) {
        return 1;
    }
    wxInitAllImageHandlers();
    const wxString path = wxString::FromUTF8(argv[2]);
    int status = 0;
    if (std::strcmp(job, "make-template") == 0 && argc == 4) {
        status = MakeTemplate(path, wxString::FromUTF8(argv[3]));
    } else if (std::strcmp(job, "thumbnail") == 0) {
        wxImage image;
        lvLoadJpegThumbnailImage(path, wxSize(80, 80), image);
        std::printf("thumbnail %d x %d, peak %ld KB\n", image.IsOk() ? image.GetWidth() : 0,
                    image.IsOk() ? image.GetHeight() : 0, PeakKilobytes());
    } else if (std::strcmp(job, "open") == 0) {
        wxImage image;
        wxString message;
        const pnPictureLoad result = pnLoadPicture(image, path, pnIMAGE_TYPE_ANY, &message);
        std::printf("open: %s%s, peak %ld KB\n",
                    result == pnPictureLoad::Loaded ? "loaded" : result == pnPictureLoad::TooLarge ? "refused" : "failed",
                    message.empty() ? "" : (" (" + message + ")").utf8_str().data(), PeakKilobytes());
    } else if (std::strcmp(job, "template") == 0) {
        cdCoverDesign design;
        design.Init();
        if (!design.Read(path)) {
            status = 1;
        } else {
            design.CreateThumbnail(wxSize(100, 100), nullptr);
            const wxBitmap rendered = design.CreateDesign(nullptr, wxDefaultSize);
            const cdGraphicObject* picture = design.FindObject(wxT("Picture"));
            std::printf("template: thumbnail %s, render %d x %d, picture %s, peak %ld KB\n",
                        design.m_thumbnailImage.IsOk() ? "made" : "none", rendered.IsOk() ? rendered.GetWidth() : 0,
                        rendered.IsOk() ? rendered.GetHeight() : 0,
                        picture && picture->m_style.m_cachedImage.IsOk() ? "drawn" : "not drawn", PeakKilobytes());
        }
    } else {
        std::fprintf(stderr, "unknown job %s\n", job);
        status = 2;
    }
    if (draws)
        wxEntryCleanup();
    else
        wxUninitialize();
    return status;
}
