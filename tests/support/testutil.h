// Helpers shared by every test: temporary folders, whole-file reads and writes,
// and the assert handler that turns a toolkit assertion into a test failure.
#pragma once

#include <wx/string.h>
#include <string>

namespace testutil {

// A fresh folder under the system temporary folder, removed with its content
// when the object goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    // Path of a child, joined with "/".
    wxString File(const wxString& name) const { return m_path + wxT("/") + name; }

private:
    wxString m_path;
};

std::string ReadBytes(const wxString& path);
bool WriteBytes(const wxString& path, const std::string& bytes);

// Installs the handler that reports toolkit assertions as test failures.
void InstallAssertHandler();

// Folder of checked-in test data for the calling test executable.
wxString DataDir();

} // namespace testutil
