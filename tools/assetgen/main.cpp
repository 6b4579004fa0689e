// vexallor-assetgen: writes every model, image, sound and the font the game reads, or the game's icon.
// Usage: vexallor-assetgen <assets directory>   (creates objects/, textures/, fonts/ and sounds/ in it)
//        vexallor-assetgen --icons <icons directory>   (creates hicolor/<size>x<size>/apps/vexallor.png)
#include "assetgen/asset_catalogue.h"
#include "assetgen/compressed_image.h"
#include "assetgen/game_icon.h"
#include "assetgen/image_writer.h"
#include "assetgen/obj_writer.h"
#include "assetgen/sound_writer.h"

#include <FreeImage.h>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool copyFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    if (error)
        std::cerr << "cannot copy " << from << " to " << to << ": " << error.message() << "\n";
    return !error;
}

// The font the game opens as fonts/arial.ttf: Liberation Sans, with its licence beside it.
bool writeFont(const fs::path& fonts) {
    const fs::path source = ASSETGEN_FONT_DIR;
    return copyFile(source / "LiberationSans-Regular.ttf", fonts / "arial.ttf") &&
           copyFile(ASSETGEN_FONT_LICENCE, fonts / "LICENSE-LiberationSans.txt");
}

// The icon at every size, where the desktop's icon theme looks for it.
bool writeIcons(const fs::path& icons) {
    bool ok = true;
    for (int size : gameIconSizes()) {
        fs::path dir = icons / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir);
        IconImage icon = gameIcon(size);
        ok = writeImageWithAlpha((dir / "vexallor.png").string(), icon.colour, icon.alpha) && ok;
        std::cout << (dir / "vexallor.png").string() << "\n";
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        FreeImage_Initialise();
        bool ok = writeIcons(argv[2]);
        FreeImage_DeInitialise();
        return ok ? 0 : 1;
    }
    if (argc != 2) {
        std::cerr << "usage: vexallor-assetgen <assets directory>\n"
                     "       vexallor-assetgen --icons <icons directory>\n";
        return 2;
    }
    const fs::path root = argv[1];
    for (const char* directory : {"objects", "textures", "fonts", "sounds"})
        fs::create_directories(root / directory);

    const fs::path fontDir = ASSETGEN_FONT_DIR;
    TextDrawer regular((fontDir / "LiberationSans-Regular.ttf").string());
    TextDrawer bold((fontDir / "LiberationSans-Bold.ttf").string());
    if (!regular.loaded() || !bold.loaded())
        return 1;
    FontSet fonts{regular, bold};

    FreeImage_Initialise();
    bool ok = writeFont(root / "fonts");
    for (const ModelFile& file : modelFiles()) {
        fs::path path = root / "objects" / file.name;
        ok = writeObj(path.string(), file.make()) && ok;
        std::cout << path.string() << "\n";
    }
    for (const ImageFile& file : imageFiles(fonts)) {
        fs::path path = root / "textures" / file.name;
        ok = writeImage(path.string(), file.make()) && writeCompressedChain(path.string()) && ok;
        std::cout << path.string() << "\n";
    }
    FreeImage_DeInitialise();
    for (const SoundFile& file : soundFiles()) {
        fs::path path = root / "sounds" / file.name;
        ok = writeSound(path.string(), file.make()) && ok;
        std::cout << path.string() << "\n";
    }
    return ok ? 0 : 1;
}
