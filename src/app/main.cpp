// The player's command. It links no SDL and plays a headless run itself; any
// other run it hands, with the same arguments, to the window's program, so
// that a headless run loads neither SDL nor the window system's libraries.
#include "app/desktop_program.h"
#include "app/end_signals.h"
#include "app/failure_report.h"
#include "app/run_game.h"
#include "app/window_program.h"

namespace {

int play(int argc, char** argv) {
    int status = 0;
    auto line = app::startDesktopProgram(argc, argv, status);
    if (!line) {
        return status;
    }
    if (!line->headless) {
        // The end signals stay held across the exec, so that one that comes
        // meanwhile still ends the run.
        app::execWindowProgram(argv);
        return app::kFailed;
    }
    if (!app::enterGame(*line, KESTROVANE_INSTALLED_DATA, status)) {
        return status;
    }
    return app::runHeadless(*line, app::hostItself);
}

}  // namespace

int main(int argc, char** argv) {
    return app::exitStatus(app::reportingFailures([&] { return play(argc, argv); }));
}
