// What the fuzz drivers share: starting the toolkit once, a scratch folder of
// the process's own, and whole-file writes. Every driver defines
// LLVMFuzzerTestOneInput; under libFuzzer the fuzzer calls it, otherwise
// fuzzmain.cpp runs it once on each file of the seed corpus.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Starts the toolkit's base (or, with gui, a GUI application on the display
// in DISPLAY; only in drivers built with the GUI support) once for the process. Toolkit assertions do not stop a run:
// the program itself writes them out and goes on, and so does the driver.
void StartToolkit(bool gui);

// A folder of this process's own, made on first use and removed at exit.
const wxString& ScratchFolder();
// A path in it (not created).
wxString ScratchPath(const wxString& name);
// Writes the bytes to the path, replacing the file; false on failure.
bool WriteFile(const wxString& path, const uint8_t* data, size_t size);
// Removes a folder and everything in it, links included (never followed).
void RemoveTree(const wxString& folder);

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
