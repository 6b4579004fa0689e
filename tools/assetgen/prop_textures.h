#pragma once
// Pictures of the props, painted to the texture layouts of their models (atlas_layout.h).
#include "assetgen/image.h"
#include "assetgen/text_drawer.h"

// A colour image together with the normal map that matches it.
struct MappedTexture {
    Image colour;
    Image normals;
};

Image soccerBallTexture(int size); // black and white panels for the sphere's u-around, v-up mapping
MappedTexture sodaCanTexture(FontSet& fonts);         // 7up.jpg and 7_up_normals.jpg, our own STEP UP label
Image colaCanTexture(FontSet& fonts);                 // canEdit.jpg
MappedTexture carvedVaseTexture(int size);            // CarvedColorMap.png and carvedNormalMap.png
Image clockTexture(FontSet& fonts);                   // clockTex.jpg
Image notebookTexture(FontSet& fonts, bool screenOn); // Notebook Color.jpg / Notebook Color1.jpg
Image skeletonTexture(int size);                      // skeleton diffuse.png
