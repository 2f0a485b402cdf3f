// Makes file and folder permissions bind the test even when it runs as root (as in containers),
// so that read-only folders and unreadable files can be tested everywhere: while a
// PermissionsBindRoot lives, the calling thread's effective capabilities lack those that let
// root pass permission checks. A process without them is left as it is.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

class PermissionsBindRoot {
  public:
    PermissionsBindRoot() {
        if (syscall(SYS_capget, &_header, _saved) != 0) {
            throw std::runtime_error("capget failed");
        }
        __user_cap_data_struct dropped[2] = {_saved[0], _saved[1]};
        dropped[0].effective &= ~kPassPermissions;
        if (syscall(SYS_capset, &_header, dropped) != 0) {
            throw std::runtime_error("capset failed");
        }
    }
    ~PermissionsBindRoot() { syscall(SYS_capset, &_header, _saved); }
    PermissionsBindRoot(const PermissionsBindRoot&) = delete;
    PermissionsBindRoot& operator=(const PermissionsBindRoot&) = delete;

  private:
    // Overriding read, write and search permissions, and acting as any file's owner.
    static constexpr unsigned kPassPermissions =
        (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct _saved[2]{};
};
