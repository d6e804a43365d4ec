// Opening a web address in the user's browser: the system's URL handler started with an
// argument list, never through a shell. Tests install their own opener.
#pragma once

#include <string>

namespace host {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Hands the address to the browser; false when that could not be started.
    virtual bool Open(const std::string& address) = 0;
};

// The opener in use; by default one that starts `xdg-open <address>`.
IUrlOpener& UrlOpener();
// Installs an opener (null: back to the default); returns the previous one.
IUrlOpener* SetUrlOpener(IUrlOpener* opener);

// True for an absolute http or https address (scheme in any letter case) with something
// after "://" and no control characters or spaces.
bool IsWebAddress(const std::string& address);

}  // namespace host
