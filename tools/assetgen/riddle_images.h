#pragma once
// The pictures that carry the riddles: the six riddle walls and the two faces a riddle cube
// shows once it has been woken.
#include "assetgen/image.h"
#include "assetgen/text_drawer.h"

// The riddle of a room (1 to 6) written on the plaster of its riddle wall, 1024 x 512.
Image riddleWallImage(FontSet& fonts, int room);

// A crate with a note pinned on it: "read the wall" (cube1_riddle.jpg) and the room-2 cube's
// note that sends the player to the monkey (cube2b_riddle.jpg).
Image revealedCubeImage(FontSet& fonts);
Image monkeyCubeImage(FontSet& fonts);
