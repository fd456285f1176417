#pragma once

// Keeps every module loaded now (skill sets, plug-ins, the toolkit's platform plug-in and what it
// loads: fontconfig, the GL driver) to the end of the process: the leak check at exit names a
// leak's module only while that module is loaded, and the suppressions name third-party ones.
void KeepLoadedModulesLoaded();
