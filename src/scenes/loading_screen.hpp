#pragma once

namespace stackhive {

// The loading screen of the menu and play scenes, on a canvas of its own above the scene's: the
// loading panel (hidden until a load starts) with its dots and bar, and the `LoadingManager`.
void BuildLoadingScreen();

}  // namespace stackhive
