// The committed assets: every file the level names is there, every model keeps the import's
// invariants, and the generator in tools/ makes exactly the committed files again.
#include "scene/mesh_import.h"
#include "sound/sound_file.h"
#include "sound/sound_player.h"
#include "support/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tests run with assets/ as the working directory, where the game reads its files.
const fs::path assetsRoot = fs::current_path();

// Every texture file the opening screen and the scene construction load.
const std::vector<std::string> textureFiles{
    "opening1b.jpg",
    "scene_wall_leer.jpg",
    "scene_wall_leer_11.jpg",
    "floor02x16.jpg",
    "scene_wall_1.jpg",
    "scene_wall_2.jpg",
    "scene_wall_3.jpg",
    "scene_wall_4.jpg",
    "scene_wall_5.jpg",
    "scene_wall_6.jpg",
    "cube1_texture.jpg",
    "cube1_riddle.jpg",
    "cube2b_riddle.jpg",
    "yellow.jpg",
    "wall07.jpg",
    "Notebook Color.jpg",
    "Notebook Color1.jpg",
    "bark.jpg",
    "canEdit.jpg",
    "marble07.jpg",
    "bark08.jpg",
    "treeNormals.png",
    "clockTex.jpg",
    "skeleton diffuse.png",
    "soccer_ball_diffuse.bmp",
    "white.jpg",
    "7up.jpg",
    "carvedNormalMap.png",
    "bark08normal.jpg",
    "7_up_normals.jpg",
    "CarvedColorMap.png",
};

// Every model file of the templates and of the level table.
const std::vector<std::string> modelFiles{
    "star.obj",
    "stepi.obj",
    "cube1.obj",
    "newCube.obj",
    "scene_uv_door1.obj",
    "scene_uv_door2.obj",
    "scene_uv_wall1.obj",
    "scene_uv_wall2.obj",
    "scene_uv.obj",
    "scene_uv_ceiling.obj",
    "B1.obj",
    "B2.obj",
    "B3.obj",
    "B4.obj",
    "B5.obj",
    "B6.obj",
    "scene_uv_exit_floor.obj",
    "7upCan.obj",
    "vaseA.obj",
    "monkey.obj",
    "ball.obj",
    "tree4.obj",
    "can.obj",
    "StylishDesk.obj",
    "glass2.obj",
    "skeleton1.obj",
    "schrank.obj",
    "clock.obj",
    "NBbase1.obj",
    "NBmonitor1.obj",
    "scene_uv_exit_walls.obj",
    "scene_uv_exit_plane.obj",
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            names.insert(fs::relative(entry.path(), root).string());
    return names;
}

// Width and height from the file itself, for the three formats the game reads.
struct ImageSize {
    unsigned width = 0, height = 0;
};

unsigned bigEndian(const std::string& bytes, std::size_t at, int count) {
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

unsigned littleEndian(const std::string& bytes, std::size_t at, int count) {
    unsigned value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

ImageSize jpegSize(const std::string& bytes) {
    std::size_t at = 2;
    while (at + 9 < bytes.size() && static_cast<unsigned char>(bytes[at]) == 0xFF) {
        unsigned marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC3)
            return {bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
        at += 2 + bigEndian(bytes, at + 2, 2);
    }
    return {};
}

bool isPowerOfTwo(unsigned value) {
    return value != 0 && (value & (value - 1)) == 0;
}

} // namespace

TEST(LevelFiles, EveryNamedFileExists) {
    for (const auto& name : textureFiles)
        EXPECT_TRUE(fs::is_regular_file(assetsRoot / "textures" / name)) << "textures/" << name;
    for (const auto& name : modelFiles)
        EXPECT_TRUE(fs::is_regular_file(assetsRoot / "objects" / name)) << "objects/" << name;
    EXPECT_TRUE(fs::is_regular_file(assetsRoot / "fonts" / "arial.ttf"));
    EXPECT_TRUE(fs::is_regular_file(assetsRoot / "fonts" / "LICENSE-LiberationSans.txt"));
}

// Every sound the game plays is there, reads through the game's own loader, stays below full
// scale (no clipped peaks), and the looped room tone has no click where its end meets its start.
TEST(LevelFiles, EverySoundIsThereReadsAndLoopsWithoutASeam) {
    for (int i = 0; i < soundCount; ++i) {
        Sound sound = Sound(i);
        SCOPED_TRACE(soundFileName(sound));
        SoundSamples samples;
        std::string reason;
        ASSERT_TRUE(readSoundFile((assetsRoot / soundFileName(sound)).string(), samples, reason)) << reason;
        EXPECT_EQ(samples.sampleRate, 22050);
        EXPECT_GT(samples.mono.size(), 500u);
        int loudest = 0;
        for (std::int16_t sample : samples.mono)
            loudest = std::max(loudest, std::abs(int(sample)));
        EXPECT_LT(loudest, 32000);
        EXPECT_GT(loudest, 1000) << "too quiet to hear";
        if (sound == Sound::RoomTone) {
            int seam = std::abs(int(samples.mono.back()) - int(samples.mono.front()));
            int largestStep = 0;
            for (std::size_t k = 1; k < samples.mono.size(); ++k)
                largestStep = std::max(largestStep, std::abs(int(samples.mono[k]) - int(samples.mono[k - 1])));
            EXPECT_LE(seam, largestStep) << "the loop clicks where it wraps";
        }
    }
}

// The file's contents match its name's format (the game detects the format from the contents),
// at power-of-two sizes in 24-bit colour.
TEST(LevelFiles, ImagesHaveTheFormatTheirNameSays) {
    for (const auto& name : textureFiles) {
        SCOPED_TRACE(name);
        std::string bytes = readFile(assetsRoot / "textures" / name);
        ASSERT_GT(bytes.size(), 64u);
        std::string extension = fs::path(name).extension().string();
        ImageSize size;
        if (extension == ".jpg") {
            ASSERT_EQ(bigEndian(bytes, 0, 2), 0xFFD8u) << "not a JPEG";
            size = jpegSize(bytes);
        } else if (extension == ".png") {
            ASSERT_EQ(bytes.compare(1, 3, "PNG"), 0) << "not a PNG";
            size = {bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
            EXPECT_EQ(bytes[24], 8) << "bit depth";
            EXPECT_EQ(bytes[25], 2) << "colour type: RGB without alpha";
        } else {
            ASSERT_EQ(bytes.compare(0, 2, "BM"), 0) << "not a BMP";
            size = {littleEndian(bytes, 18, 4), littleEndian(bytes, 22, 4)};
            EXPECT_EQ(littleEndian(bytes, 28, 2), 24u) << "bits per pixel";
        }
        EXPECT_TRUE(isPowerOfTwo(size.width)) << size.width;
        EXPECT_TRUE(isPowerOfTwo(size.height)) << size.height;
        EXPECT_GE(size.width, 512u);
        EXPECT_LE(size.width, 1024u);
    }
}

// Every model in objects/, through the game's own import: triangles with three vertices of
// their own in face order (so the collision shapes, which read positions three at a time, see
// the drawn triangles), a unit normal and a texture coordinate per vertex, 16-bit addressable.
TEST(ModelFiles, KeepTheImportInvariants) {
    std::vector<fs::path> objFiles;
    for (const auto& entry : fs::directory_iterator(assetsRoot / "objects"))
        if (entry.path().extension() == ".obj")
            objFiles.push_back(entry.path());
    ASSERT_GE(objFiles.size(), modelFiles.size());
    for (const auto& path : objFiles) {
        SCOPED_TRACE(path.filename().string());
        std::vector<unsigned short> indices;
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> uvs;
        ASSERT_TRUE(loadMesh(path.string().c_str(), indices, positions, uvs, normals));
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions.size() % 3, 0u);
        EXPECT_LT(positions.size(), 65536u);
        ASSERT_EQ(uvs.size(), positions.size());
        ASSERT_EQ(normals.size(), positions.size());
        ASSERT_EQ(indices.size(), positions.size());
        std::size_t outOfOrder = 0, notUnit = 0, degenerate = 0;
        for (std::size_t i = 0; i < indices.size(); ++i)
            outOfOrder += indices[i] != i;
        for (const glm::vec3& n : normals)
            notUnit += std::fabs(glm::length(n) - 1.0f) > 1e-3f;
        for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
            glm::vec3 area = glm::cross(positions[i + 1] - positions[i], positions[i + 2] - positions[i]);
            degenerate += glm::length(area) < 1e-9f;
        }
        EXPECT_EQ(outOfOrder, 0u) << "indices are not 0, 1, 2, ...";
        EXPECT_EQ(notUnit, 0u) << "normals that are not unit length";
        EXPECT_EQ(degenerate, 0u) << "triangles without area";
    }
}

// Normals agree with the winding: a triangle's vertex normals point to the side from which
// it is counter-clockwise, which is the side back-face culling shows.
TEST(ModelFiles, NormalsPointOutOfTheFrontFace) {
    for (const auto& name : modelFiles) {
        SCOPED_TRACE(name);
        std::vector<unsigned short> indices;
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> uvs;
        ASSERT_TRUE(loadMesh(("objects/" + name).c_str(), indices, positions, uvs, normals));
        std::size_t against = 0;
        for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
            glm::vec3 face = glm::cross(positions[i + 1] - positions[i], positions[i + 2] - positions[i]);
            glm::vec3 average = normals[i] + normals[i + 1] + normals[i + 2];
            against += glm::dot(face, average) <= 0.0f;
        }
        EXPECT_EQ(against, 0u) << "triangles whose normals face their back";
    }
}

TEST(Generator, ReproducesTheCommittedFilesByteForByte) {
#ifndef VEXALLOR_ASSETGEN_BINARY
    GTEST_SKIP() << "built without tools/";
#else
    const std::string output = makeTempDir("vexallor-assetgen");
    ProcessResult run = runProcess(VEXALLOR_ASSETGEN_BINARY, {output}, output, 600);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    for (const char* directory : {"objects", "textures", "fonts", "sounds"}) {
        SCOPED_TRACE(directory);
        std::set<std::string> generated = filesUnder(fs::path(output) / directory);
        std::set<std::string> committed = filesUnder(assetsRoot / directory);
        EXPECT_EQ(generated, committed);
        for (const auto& name : generated) {
            if (committed.count(name) == 0)
                continue;
            EXPECT_TRUE(readFile(fs::path(output) / directory / name) ==
                        readFile(assetsRoot / directory / name))
                << name << " differs from the committed file";
        }
    }
    fs::remove_all(output);
#endif
}

// The icons of the window and of desktop menus come from the same generator.
TEST(Generator, ReproducesTheCommittedIconsByteForByte) {
#ifndef VEXALLOR_ASSETGEN_BINARY
    GTEST_SKIP() << "built without tools/";
#else
    const fs::path committed = fs::path(VEXALLOR_SOURCE_DIR) / "assets" / "icons";
    const std::string output = makeTempDir("vexallor-icons");
    ProcessResult run = runProcess(VEXALLOR_ASSETGEN_BINARY, {"--icons", output}, output, 120);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::set<std::string> generated = filesUnder(output);
    EXPECT_EQ(generated, filesUnder(committed));
    EXPECT_EQ(generated.count("hicolor/48x48/apps/vexallor.png"), 1u);
    for (const auto& name : generated)
        EXPECT_TRUE(readFile(fs::path(output) / name) == readFile(committed / name))
            << name << " differs from the committed file";
    fs::remove_all(output);
#endif
}
