// The picture files compiled into the program at build time (PNG bytes),
// found by name.  The build writes the table (cmake/EmbedPictures.cmake).
#pragma once

#include <cstddef>

struct ebEmbeddedPicture {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

extern const ebEmbeddedPicture ebEmbeddedPictures[];
extern const int ebEmbeddedPictureCount;
