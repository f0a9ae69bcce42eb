#pragma once

namespace stackhive {

// The camera of a scene that is all canvas: it draws nothing but the game's sky behind the canvas.
void SkyCamera();

}  // namespace stackhive
