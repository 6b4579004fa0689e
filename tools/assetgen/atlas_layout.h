#pragma once
// Where each part of a model finds its picture inside a shared image: the models map their
// texture coordinates into these rectangles and the pictures paint the same rectangles.
#include "assetgen/primitives.h"

namespace atlas {

// 7up.jpg (1024 x 512) and canEdit.jpg (512 x 512): wrap-around label, lid, plain metal.
constexpr UvRect sodaLabel{{0.0f, 0.25f}, {1.0f, 1.0f}};
constexpr UvRect sodaLid{{0.0f, 0.0f}, {0.125f, 0.25f}};
constexpr UvRect sodaMetal{{0.25f, 0.0f}, {1.0f, 0.25f}};
constexpr UvRect colaLabel{{0.0f, 0.25f}, {1.0f, 1.0f}};
constexpr UvRect colaLid{{0.0f, 0.0f}, {0.25f, 0.25f}};
constexpr UvRect colaMetal{{0.5f, 0.0f}, {1.0f, 0.25f}};

// clockTex.jpg (1024 x 512): the dial, the case's wood, the brass of bezel and feet.
constexpr UvRect clockDial{{0.0f, 0.0f}, {0.5f, 1.0f}};
constexpr UvRect clockWood{{0.5f, 0.25f}, {1.0f, 1.0f}};
constexpr UvRect clockBrass{{0.5f, 0.0f}, {1.0f, 0.25f}};

// Notebook Color.jpg and Notebook Color1.jpg (1024 x 1024): screen, keyboard deck, casing.
constexpr UvRect notebookScreen{{0.0f, 0.5f}, {1.0f, 1.0f}};
constexpr UvRect notebookKeyboard{{0.0f, 0.125f}, {1.0f, 0.5f}};
constexpr UvRect notebookCasing{{0.0f, 0.0f}, {1.0f, 0.125f}};

// skeleton diffuse.png (512 x 512): bone, and the skull's face seen from the front.
constexpr UvRect skeletonBone{{0.0f, 0.0f}, {0.5f, 1.0f}};
constexpr UvRect skeletonFace{{0.5f, 0.5f}, {1.0f, 1.0f}};

// bark08.jpg (512 x 512): bark below, leaves above, kept clear of the middle line.
constexpr UvRect treeBark{{0.0f, 0.02f}, {1.0f, 0.48f}};
constexpr UvRect treeLeaves{{0.0f, 0.53f}, {1.0f, 0.97f}};

} // namespace atlas
