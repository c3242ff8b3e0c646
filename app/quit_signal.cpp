#include "app/quit_signal.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void noteQuitSignal(int) { quitSignalled = 1; }

struct sigaction previousInt, previousTerm;

}  // namespace

QuitSignalGuard::QuitSignalGuard() {
    quitSignalled = 0;
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking call the loop sits in (a vsync wait) comes back at once.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

QuitSignalGuard::~QuitSignalGuard() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}

bool QuitSignalGuard::requested() { return quitSignalled != 0; }

}  // namespace app
