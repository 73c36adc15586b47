#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A failure of the host while an event is handled: a file that cannot be
// created, a text that is not a whole number. The text is shown to the user
// as it stands.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure whose message names something that Windows-1252 cannot write
// (a folder or file named in Chinese on this host): the text is UTF-8.
class HostTextError : public Error {
public:
    using Error::Error;
};

// "Cannot create file %s" with the path as the program formed it.
[[noreturn]] void throwCannotCreate(const std::string& path);

} // namespace platform
