// The environment of started programs, without what this program set for itself.
#include "foundation/pnchildenvironment.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace {

// The private variables in the order they were set.  For a name set twice the
// first entry holds what the user had.
std::vector<const pnPrivateEnvironmentVariable*>& PrivateVariables()
{
    // The pointers are not owned: each object enters itself when constructed and takes itself out
    // when destroyed.
    static std::vector<const pnPrivateEnvironmentVariable*> variables;
    return variables;
}

// If the user had 1 and two objects set 2 and then 3, the second object recorded 2 as the user's
// value. Only the first entry still knows the 1, so callers go by it.
const pnPrivateEnvironmentVariable* FirstNamed(const std::string& name)
{
    for (const pnPrivateEnvironmentVariable* variable : PrivateVariables()) {
        if (variable->GetName() == name)
            return variable;
    }
    return nullptr;
}

} // namespace

pnPrivateEnvironmentVariable::pnPrivateEnvironmentVariable(const char* name, const char* value) : m_name(name)
{
    // Has to be read and copied before setenv replaces the value.
    if (const char* user = getenv(name)) {
        m_userHadValue = true;
        m_userValue = user;
    }
    setenv(name, value, 1);
    PrivateVariables().push_back(this);
}

// Objects sharing a name need to be destroyed in reverse order of creation; otherwise the last one
// gone puts back the other's private value.
pnPrivateEnvironmentVariable::~pnPrivateEnvironmentVariable()
{
    auto& variables = PrivateVariables();
    variables.erase(std::remove(variables.begin(), variables.end(), this), variables.end());
    if (m_userHadValue)
        setenv(m_name.c_str(), m_userValue.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

std::vector<std::string> pnChildEnvironment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        // Private names are left out here altogether, and the loop below adds back those the user
        // had set, once per name.
        if (!FirstNamed(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const pnPrivateEnvironmentVariable* variable : PrivateVariables()) {
        if (variable->UserHadValue() && FirstNamed(variable->GetName()) == variable)
            entries.push_back(variable->GetName() + "=" + variable->GetUserValue());
    }
    return entries;
}

wxEnvVariableHashMap pnChildEnvironmentMap()
{
    wxEnvVariableHashMap map;
    wxGetEnvMap(&map);
    for (const pnPrivateEnvironmentVariable* variable : PrivateVariables()) {
        // A later entry for the same name would overwrite the user's value in the map with an
        // earlier private one.
        if (FirstNamed(variable->GetName()) != variable)
            continue;
        const wxString name(variable->GetName().c_str(), wxConvLibc);
        if (variable->UserHadValue())
            map[name] = wxString(variable->GetUserValue().c_str(), wxConvLibc);
        else
            map.erase(name);
    }
    return map;
}
