// The command line's progress copies: saved to a file or a code, or loaded from one, then the program ends.
#pragma once
#include <iosfwd>

#include "Options.h"

namespace host {

// Runs the one progress option of `options` on its data folder (locked as a game run locks it):
// 0 done, with one line saying what on `out` (on `err` when the copy itself went to standard
// output); 1, with one "scoopalo: ..." line on `err`, when it could not be done and nothing changed.
int runProgressCommand(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace host
