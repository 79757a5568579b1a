#pragma once
// The headless runner: boots the main scene without a window and drives it with a script.
// Used by the soiree-sim program and, in process, by the end-to-end tests.
#include <iosfwd>
#include <string>
#include <vector>

namespace soiree {

// Exit codes of the runner.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInternal = 1;
inline constexpr int kExitUsage = 2;     // bad option, script line or content
inline constexpr int kExitFailed = 3;    // a click or walk that could not be done
inline constexpr int kExitNotSaved = 4;  // the progress could not be saved to the store file

// `args` are the command-line arguments without the program name. The script comes from
// --script FILE or, without it, from `in`. Dumps go to `out`, errors to `err`. SIGINT and SIGTERM
// end the script at the next frame as `quit` would (the store is saved); they are caught only
// while RunSim runs.
int RunSim(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace soiree
