// The recent-file list read back at start-up, following portable mode.
#pragma once

class wxConfigBase;
class wxFileHistory;

// The recent-file list from the configuration's current group, moved from the
// previous run's data drive to the current one in portable mode.
void gvLoadFileHistory(wxFileHistory& history, wxConfigBase& config);
