// What the program asks of its process before it starts: where its output goes, which signals it takes.
#pragma once

namespace host {

// Standard output and error reach the terminal the program was started from, when there is one, and
// carry the bytes as written (a Windows program built for the desktop gets no terminal of its own).
void useStartingTerminal();

// A driving program that goes away ends the run, not the process.
void ignoreBrokenPipes();

} // namespace host
