/*
 * Pairs each output file name with a function that makes its contents, so a caller can walk a list
 * and store what `make` returns. Building the model list makes no mesh; that work waits until
 * `make` is called. The image list is mostly as lazy, but pictures that feed more than one file
 * are painted while the list is built, then kept alive by the entries that share them.
 */
#include "assetgen/asset_catalogue.h"

#include "assetgen/level_meshes.h"
#include "assetgen/material_textures.h"
#include "assetgen/opening_screen.h"
#include "assetgen/organic_models.h"
#include "assetgen/prop_models.h"
#include "assetgen/prop_textures.h"
#include "assetgen/riddle_images.h"

#include <memory>

// The boolean flags pick an orientation: doorMesh(true) lies along z, while riddleWallMesh(false)
// runs along x. So the first door file and the first wall file pass opposite values, and swapping
// either pair would put the model across its opening or wall.
std::vector<ModelFile> modelFiles() {
    std::vector<ModelFile> files{
        {"star.obj", starMesh},
        {"stepi.obj", stepMesh},
        {"cube1.obj", boxMesh},
        {"newCube.obj", riddleCubeMesh},
        {"scene_uv_door1.obj", [] { return doorMesh(true); }},
        {"scene_uv_door2.obj", [] { return doorMesh(false); }},
        {"scene_uv_wall1.obj", [] { return riddleWallMesh(false); }},
        {"scene_uv_wall2.obj", [] { return riddleWallMesh(true); }},
        {"scene_uv.obj", levelShellMesh},
        {"scene_uv_ceiling.obj", ceilingMesh},
        {"scene_uv_exit_floor.obj", exitFloorMesh},
        {"scene_uv_exit_walls.obj", exitWallsMesh},
        {"scene_uv_exit_plane.obj", exitPlaneMesh},
        {"7upCan.obj", sodaCanMesh},
        {"vaseA.obj", vaseMesh},
        {"monkey.obj", monkeyMesh},
        {"ball.obj", ballMesh},
        {"tree4.obj", treeMesh},
        {"can.obj", colaCanMesh},
        {"StylishDesk.obj", deskMesh},
        {"glass2.obj", glassMesh},
        {"skeleton1.obj", skeletonMesh},
        {"schrank.obj", cupboardMesh},
        {"clock.obj", clockMesh},
        {"NBbase1.obj", notebookBaseMesh},
        {"NBmonitor1.obj", notebookMonitorMesh},
    };
    // Rooms count from 1 because roomFloorMesh reads rooms[room - 1]: B1.obj holds the floor of
    // rooms[0]. The lambda copies `room`, since the loop variable is gone by the time `make` runs.
    for (int room = 1; room <= 6; ++room)
        files.push_back({"B" + std::to_string(room) + ".obj", [room] { return roomFloorMesh(room); }});
    return files;
}

std::vector<ImageFile> imageFiles(FontSet& fonts) {
    // Pictures made in pairs (colour and normals) are made once and handed out twice.
    auto tree = std::make_shared<TreeAtlas>(treeAtlas(512));
    // Needs the finished atlas, whose heights it turns into slopes. Wrapping lets border pixels
    // take their slope from the opposite edge.
    auto treeNormals = std::make_shared<Image>(normalMapFromHeight(tree->height, 5.0f, true));
    auto soda = std::make_shared<MappedTexture>(sodaCanTexture(fonts));
    auto vase = std::make_shared<MappedTexture>(carvedVaseTexture(512));
    // Shared pictures are captured as shared pointers by value, so they outlive this function, and
    // `make` returns a copy of the picture. `fonts` is captured by reference: the caller's font
    // set must stay alive until the last `make` has run.
    std::vector<ImageFile> files{
        {"opening1b.jpg", [&fonts] { return openingScreenTexture(openingScreenDesign(fonts), 1024); }},
        {"scene_wall_leer.jpg", [] { return plasterTexture(512); }},
        {"scene_wall_leer_11.jpg", [] { return ceilingTexture(512); }},
        {"floor02x16.jpg", [] { return floorTileTexture(512); }},
        {"cube1_texture.jpg", [] { return crateTexture(512); }},
        {"cube1_riddle.jpg", [&fonts] { return revealedCubeImage(fonts); }},
        {"cube2b_riddle.jpg", [&fonts] { return monkeyCubeImage(fonts); }},
        {"yellow.jpg", [] { return goldTexture(512); }},
        {"wall07.jpg", [] { return stepPlankTexture(512); }},
        {"Notebook Color.jpg", [&fonts] { return notebookTexture(fonts, false); }},
        {"Notebook Color1.jpg", [&fonts] { return notebookTexture(fonts, true); }},
        {"bark.jpg", [] { return carvedWoodTexture(512); }},
        {"canEdit.jpg", [&fonts] { return colaCanTexture(fonts); }},
        {"marble07.jpg", [] { return marbleTexture(512); }},
        {"bark08.jpg", [tree] { return tree->colour; }},
        {"treeNormals.png", [treeNormals] { return *treeNormals; }},
        {"bark08normal.jpg", [treeNormals] { return *treeNormals; }},
        {"clockTex.jpg", [&fonts] { return clockTexture(fonts); }},
        {"skeleton diffuse.png", [] { return skeletonTexture(512); }},
        {"soccer_ball_diffuse.bmp", [] { return soccerBallTexture(512); }},
        {"white.jpg", [] { return whiteTexture(512); }},
        {"7up.jpg", [soda] { return soda->colour; }},
        {"7_up_normals.jpg", [soda] { return soda->normals; }},
        {"carvedNormalMap.png", [vase] { return vase->normals; }},
        {"CarvedColorMap.png", [vase] { return vase->colour; }},
    };
    for (int room = 1; room <= 6; ++room)
        files.push_back({"scene_wall_" + std::to_string(room) + ".jpg",
                         [&fonts, room] { return riddleWallImage(fonts, room); }});
    return files;
}
