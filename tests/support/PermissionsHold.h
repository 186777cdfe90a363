// A scope in which the permission bits of files hold for this thread even when the tests run as
// root, who otherwise reads and writes any file: a file of mode 000 cannot be read in it.
#pragma once

#include <linux/capability.h>

class PermissionsHold {
public:
    PermissionsHold();
    ~PermissionsHold();

    PermissionsHold(const PermissionsHold&) = delete;
    PermissionsHold& operator=(const PermissionsHold&) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
};
