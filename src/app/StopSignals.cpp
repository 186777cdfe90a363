#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void onStopSignal(int number)
{
    stopSignal = number;
}

}  // namespace

void catchStopSignals()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Back to the default after the first, so a second signal ends a game that does not respond.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(number, &action, nullptr);
}

bool stopRequested()
{
    return stopSignal != 0;
}

void clearStopRequest()
{
    stopSignal = 0;
}
