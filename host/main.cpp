// Scoopalo's desktop program: reads the command line and runs the host.
#include <SDL_main.h> // on Windows, SDL starts the program: its arguments in UTF-8

#include <iostream>

#include "Host.h"
#include "Options.h"
#include "Process.h"
#include "ProgressCommands.h"
#include "WebPages.h"

int main(int argc, char** argv) {
    host::useStartingTerminal();
    host::Options options;
    std::string error;
    if (!host::parseOptions(argc, argv, options, error)) {
        std::cerr << "scoopalo: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << host::usage();
        return 0;
    }
    if (options.progressCommand()) return host::runProgressCommand(options, std::cin, std::cout, std::cerr);
    host::Host app(std::move(options), [](const std::string& url) { return host::openWebPage(url); });
    return app.run();
}
