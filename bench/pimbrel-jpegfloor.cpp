// The decoding floor of a thumbnail folder: decodes every JPEG file named on
// the command line at 1/8 scale with libjpeg, as "djpeg -scale 1/8" does, but
// in one process, so that no program start is counted per file.  The rows are
// read and dropped.  Prints the seconds and the number of files decoded.
//   pimbrel-jpegfloor FILE...
#include <chrono>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

int main(int argc, char** argv)
{
    const auto start = std::chrono::steady_clock::now();
    int decoded = 0;
    std::vector<unsigned char> row;
    for (int i = 1; i < argc; ++i) {
        FILE* file = std::fopen(argv[i], "rb");
        if (!file) {
            std::perror(argv[i]);
            return 1;
        }
        // The library's own error handler ends the program on a damaged file.
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        info.scale_num = 1;
        info.scale_denom = 8;
        jpeg_start_decompress(&info);
        row.resize(size_t(info.output_width) * size_t(info.output_components));
        JSAMPROW pointer = row.data();
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, &pointer, 1);
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        ++decoded;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("floor %.3f s, %d decoded\n", seconds, decoded);
    return 0;
}
