#pragma once

#include <string>
#include <vector>

namespace platform {

// Programs are started directly, never through a shell: every argument reaches
// the program as it stands, blanks and shell characters included.

// Runs program (a path, or a bare name searched along PATH) with arguments in
// the current folder and environment and waits for it to end. Returns its exit
// code, 128 + the signal number when a signal ended it, or -1 when it could
// not be started.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments);

// As runAndWait, with the program's output and error output appended to
// outputFile (a host path, created when missing) and its input /dev/null.
int runAndWait(const std::string& program, const std::vector<std::string>& arguments, const std::string& outputFile);

// Starts program with arguments in folder and returns without waiting. The
// program gets a session of its own and is not a child of this process, so it
// runs on after we end and leaves no zombie behind. Its input is /dev/null,
// as for a program that gets a console of its own. Throws Error
// "Cannot start <program>: <reason>" when it cannot be started.
void startDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder);

// The file that running name would start: name itself when it holds a slash,
// otherwise the first executable file of that name along PATH; "" when none.
std::string findProgram(const std::string& name);

} // namespace platform
