// The program's two menu bars as shared descriptions: the main bar of every main
// window, and the reduced bar a hidden gesture installs on one window. Each is
// built once, on first request, and never changes afterwards.
#pragma once

#include "platform/widgets/MenuBar.h"

const platform::MenuBarDescription& MainMenuBar();
const platform::MenuBarDescription& MainMenuBarXML();
