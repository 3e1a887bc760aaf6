// Play scripts (`tussle --script FILE`): every line is parsed with the
// engine's, the board's and the shell's commands; a malformed one refuses
// the script with a message naming its line.

#include <string>

#include "board/engine/item_grid_script.hpp"
#include "fuzz/target.hpp"
#include "platform/app/script.hpp"
#include "shell/shell_script.hpp"

TUSSLE_FUZZ_TARGET(script) {
    static const bool ready = [] {
        fuzz::setUp();
        platform::ScriptRunner builtIns;  // the first runner adds the engine's commands
        tussle::registerBoardScript();
        tussle::registerShellScript();
        return true;
    }();
    (void)ready;
    platform::ScriptRunner runner;
    std::string error;
    const bool ok = runner.load(std::string(fuzz::text(data, size)), error);
    fuzz::check(ok == error.empty(), "a refused script says why, a taken one says nothing");
    fuzz::check(ok || error.rfind("line ", 0) == 0, "a refusal names its line");
    fuzz::check(!ok || !runner.failed(), "a taken script has not failed");
    return 0;
}
