#pragma once
// `tovalin-dove --compose-names PATH...`: the window that composes file names, in a process of
// its own, which ends when the window closes. It needs no running copy of the program.

namespace ComposeNamesCommand {

// `pathsFrom`: where the paths start in argv. Returns the exit status.
int run(int argc, char** argv, int pathsFrom);

} // namespace ComposeNamesCommand
