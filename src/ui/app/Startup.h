#pragma once

// True when the first argument is exactly the launch word that the launcher passes.
bool LaunchWordMatches(int argc, char** argv);

// The whole life of the program: the launch-word gate, the single instance, the three top-level
// objects, the message loop. Returns the exit code.
int RunVelorin(int argc, char** argv);
