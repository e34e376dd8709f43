// The corvalen executable: reads the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/startup/Application.h"
#include "app/startup/CommandLine.h"
#include "app/startup/MessageLine.h"
#include "app/saves/SaveTransfer.h"
#include "app/simulator/Simulator.h"

// Each command's flag is tested in a fixed order and the first one set returns its command's exit
// code, so flags further down are not looked at.
int main(int argc, char** argv) {
    using corvalen::app::Application;
    using corvalen::app::CommandLine;

    // The range starts one past the program name: with argc 3 it holds argv[1] and argv[2]. An
    // argc of 0 gives an empty range, where starting at argv + 1 would put the start past the end.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const CommandLine::Result parsed = CommandLine::Parse(args);
    // A command line that did not parse ends here, before any option is acted on.
    if (!parsed.Ok()) {
        corvalen::app::MessageLine::Say(parsed.error);
        return Application::ExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return Application::ExitOk;
    }
    if (parsed.options.version) {
        std::puts(CommandLine::VersionText().c_str());
        return Application::ExitOk;
    }
    if (parsed.options.listReminders) {
        return Application::ListReminders(parsed.options);
    }
    if (parsed.options.simulateHours) {
        return corvalen::app::Simulator::Command(parsed.options);
    }
    if (parsed.options.exportSave) {
        return corvalen::app::SaveTransfer::ExportCommand(parsed.options);
    }
    if (parsed.options.importSave) {
        return corvalen::app::SaveTransfer::ImportCommand(parsed.options);
    }
    if (parsed.options.exportCode) {
        return corvalen::app::SaveTransfer::ExportCodeCommand(parsed.options);
    }
    if (parsed.options.webAddress) {
        return corvalen::app::SaveTransfer::WebAddressCommand(parsed.options);
    }
    if (parsed.options.importCode) {
        return corvalen::app::SaveTransfer::ImportCodeCommand(parsed.options);
    }
    // Reached only when none of the flags above is set, which makes playing the game the default.
    return Application::Run(parsed.options);
}
