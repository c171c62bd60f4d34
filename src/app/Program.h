// What the corvale executable does from its first line to the end of its event loop, in
// one place, so that a start-up probe runs the very same steps as the program.
#pragma once

#include <functional>

class App;

// Checks that a display can be reached, registers the document types, creates the
// application, installs the real message, file and print dialogs and runs start-up with
// the documents named by the arguments; then calls started, if given, and runs the event
// loop. Returns the exit code.
int RunProgram(int argc, char** argv, const std::function<void(App&)>& started = {});
