// The environment of the programs this program starts: the user's own, even
// where the program has changed its own environment for itself alone.
#pragma once

#include <wx/utils.h>

#include <string>
#include <vector>

// Sets an environment variable for this process alone while the object lives:
// the programs it starts meanwhile (through pnChildEnvironment) get the value
// the user had, or none when the user had none.  Destroying it gives this
// process the user's value back.  It changes the process environment, so it
// belongs before any other thread starts (the toolkit's included).
class pnPrivateEnvironmentVariable {
public:
    pnPrivateEnvironmentVariable(const char* name, const char* value);
    ~pnPrivateEnvironmentVariable();
    pnPrivateEnvironmentVariable(const pnPrivateEnvironmentVariable&) = delete;
    pnPrivateEnvironmentVariable& operator=(const pnPrivateEnvironmentVariable&) = delete;

    const std::string& GetName() const { return m_name; }
    // What the user had: whether the variable was set, and its value.
    bool UserHadValue() const { return m_userHadValue; }
    const std::string& GetUserValue() const { return m_userValue; }

private:
    std::string m_name;
    bool m_userHadValue = false;
    std::string m_userValue;
};

// The environment for a program about to be started, as "NAME=value" entries:
// this process's own, with every private variable as the user had it.
std::vector<std::string> pnChildEnvironment();

// The same for the toolkit's wxExecute.
wxEnvVariableHashMap pnChildEnvironmentMap();
