// The program's composition root: every service the parts of Casmira reach
// through a seam is installed here, in one visible list, once, by WinMain.
// Tests that need the program's own services call the same function; the
// others install their own fakes through the same setters.
//
// The setters behind the seams follow one rule: Set...(x) returns the one it
// replaces, so a test or a caller that swaps a service for a while can put it
// back; null restores the default (the default answers safely without a user, a
// device or a window). Installers do not call each other and nothing
// installs a service as a side effect of loading or opening something.
#pragma once

void InstallCasmiraServices();
