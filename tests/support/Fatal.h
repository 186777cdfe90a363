// The message of the runtime error a call throws, or a note that it threw none.
#pragma once

#include <stdexcept>
#include <string>

template <typename Call>
std::string thrownMessage(Call&& call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no exception)";
}
