#pragma once
// Every file the generator writes, under the asset directory's "objects", "textures" and
// "fonts", each with the code that makes it.
#include "assetgen/image.h"
#include "assetgen/mesh.h"
#include "assetgen/text_drawer.h"

#include <functional>
#include <string>
#include <vector>

struct ModelFile {
    std::string name; // under objects/
    std::function<Mesh()> make;
};

struct ImageFile {
    std::string name; // under textures/
    std::function<Image()> make;
};

std::vector<ModelFile> modelFiles();
std::vector<ImageFile> imageFiles(FontSet& fonts);
