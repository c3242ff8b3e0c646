#pragma once
// SIGINT and SIGTERM end a run the way closing the window does: the handler only notes the
// signal, and the frame loop, which checks the note every frame, leaves through the normal quit
// (the screenshot, the report, the save and the exit events).
namespace app {

// Installs the handlers for as long as it lives and puts the previous ones back after.
class QuitSignalGuard {
public:
    QuitSignalGuard();
    ~QuitSignalGuard();
    QuitSignalGuard(const QuitSignalGuard&) = delete;
    QuitSignalGuard& operator=(const QuitSignalGuard&) = delete;

    // A signal has arrived since the guard was made.
    static bool requested();
};

}  // namespace app
