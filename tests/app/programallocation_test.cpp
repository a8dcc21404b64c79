// The built program holds its own allocation function (src/foundation/
// pnoperatornew.cpp) because it links it by name, and offers it to the
// libraries it loads, so that the toolkit's allocations go through it too.
#include "shelltestsupport.h"

#include "foundation/pnoperatornew.h"
#include "testutil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <elf.h>
#include <string>

namespace {

// A symbol of an ELF file's table: its type, and whether the file defines it.
struct Symbol {
    bool found = false;
    bool defined = false;
    unsigned type = STT_NOTYPE;
};

// The first symbol of the name in the file's tables of the kind (SHT_SYMTAB,
// SHT_DYNSYM); not found when the file has none or is no 64-bit ELF file.
Symbol FindSymbol(const std::string& file, Elf64_Word table, const std::string& name)
{
    Symbol symbol;
    Elf64_Ehdr header;
    if (file.size() < sizeof header)
        return symbol;
    std::memcpy(&header, file.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shoff + header.e_shnum * sizeof(Elf64_Shdr) > file.size())
        return symbol;
    const auto section = [&](std::size_t index) {
        Elf64_Shdr s;
        std::memcpy(&s, file.data() + header.e_shoff + index * sizeof s, sizeof s);
        return s;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != table || symbols.sh_link >= header.e_shnum ||
            symbols.sh_offset + symbols.sh_size > file.size())
            continue;
        const Elf64_Shdr names = section(symbols.sh_link);
        if (names.sh_offset + names.sh_size > file.size())
            continue;
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size; at += sizeof(Elf64_Sym)) {
            Elf64_Sym entry;
            std::memcpy(&entry, file.data() + symbols.sh_offset + at, sizeof entry);
            if (entry.st_name >= names.sh_size ||
                name != std::string(file.c_str() + names.sh_offset + entry.st_name))
                continue;
            symbol.found = true;
            symbol.defined = entry.st_shndx != SHN_UNDEF;
            symbol.type = ELF64_ST_TYPE(entry.st_info);
            return symbol;
        }
    }
    return symbol;
}

} // namespace

TEST(BuiltProgram, AllocatesThroughItsOwnAllocationFunction)
{
    if (pnSANITIZER_ALLOCATOR)
        GTEST_SKIP() << "a sanitized program allocates through the sanitizer's function and leaves its own out";
    const std::string program = testutil::ReadBytes(shelltest::ProgramPath());
    ASSERT_FALSE(program.empty()) << testutil::Utf8(shelltest::ProgramPath());

    // operator new(std::size_t), defined in the program and in the table the
    // loaded libraries are bound through.
    const Symbol exported = FindSymbol(program, SHT_DYNSYM, "_Znwm");
    ASSERT_TRUE(exported.found) << "the program allocates nothing through operator new";
    EXPECT_TRUE(exported.defined) << "the program takes the standard library's operator new";
    EXPECT_EQ(unsigned(STT_FUNC), exported.type);
    // And it is that file's object: the static table, which a program not
    // stripped keeps, names the source of each object's local symbols.
    if (FindSymbol(program, SHT_SYMTAB, "main").found) {
        const Symbol source = FindSymbol(program, SHT_SYMTAB, "pnoperatornew.cpp");
        EXPECT_TRUE(source.found && source.type == STT_FILE) << "no object of pnoperatornew.cpp in the program";
    }
}
