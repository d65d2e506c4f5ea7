#pragma once
// The manual page emberclash(6), made by the program itself from its option table (`--write-manual
// FILE`; the build writes build/emberclash.6), so the page and --help list the same options with
// the same words.
#include <string>

namespace ember::app {

/// The whole page in roff (man macros): name, synopsis, how to play and the controls, every option
/// of --help, the save tool, the files, the environment and the exit status.
std::string ManualPage();

/// Writes ManualPage() to `file`; the error names the file, empty on success.
std::string WriteManualPage(const std::string& file);

}  // namespace ember::app
