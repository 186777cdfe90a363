#include "support/PermissionsHold.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

PermissionsHold::PermissionsHold()
{
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    header_.pid = 0;
    if (syscall(SYS_capget, &header_, saved_) != 0)
        throw std::runtime_error("capget failed");
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    // Only the effective set: the permitted one keeps them, so the destructor can take them back.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        lowered[capability / 32].effective &= ~(1u << (capability % 32));
    if (syscall(SYS_capset, &header_, lowered) != 0)
        throw std::runtime_error("capset failed");
}

PermissionsHold::~PermissionsHold()
{
    syscall(SYS_capset, &header_, saved_);
}
