// Reading OBJ models into flat arrays: merging, missing attributes, broken and oversized files.
#include "scene/mesh_import.h"
#include "scene/mesh_prefetch.h"
#include "tests/support/process.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <tuple>

namespace {

struct CapturedStream {
    std::ostream& stream;
    std::ostringstream text;
    std::streambuf* previous;
    explicit CapturedStream(std::ostream& s) : stream(s), previous(s.rdbuf(text.rdbuf())) {}
    ~CapturedStream() { stream.rdbuf(previous); }
};

std::string writeFixture(const std::string& name, const std::string& content) {
    static const std::string dir = makeTempDir("mesh-import");
    std::string path = dir + "/" + name;
    std::ofstream(path) << content;
    return path;
}

// `count` triangles side by side along x, each with three vertices and uvs of its own and the
// normal numbered `normal`; OBJ numbers are file-global, so vertex and uv numbers start at `first`.
std::string triangles(int count, int first, float z, int normal) {
    std::ostringstream obj;
    obj << "vn 0 0 1\n";
    for (int t = 0; t < count; ++t)
        obj << "v " << t << " 0 " << z << "\nv " << t + 1 << " 0 " << z << "\nv " << t << " 1 " << z << "\n"
            << "vt 0 0\nvt 1 0\nvt 0 1\n";
    for (int t = 0; t < count; ++t) {
        obj << "f";
        for (int k = 0; k < 3; ++k)
            obj << " " << first + 3 * t + k << "/" << first + 3 * t + k << "/" << normal;
        obj << "\n";
    }
    return obj.str();
}

int meshCountOf(const std::string& path) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_Triangulate | aiProcess_SortByPType);
    return scene ? int(scene->mNumMeshes) : -1;
}

struct Mesh {
    std::vector<unsigned short> indices;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec3> tangents;
    std::vector<glm::vec3> bitangents;
    bool loadPlain(const std::string& path) {
        return loadMesh(path.c_str(), indices, positions, uvs, normals);
    }
    bool loadTangents(const std::string& path) {
        return loadMeshWithTangents(path.c_str(), indices, positions, uvs, normals, tangents, bitangents);
    }
    bool empty() const {
        return indices.empty() && positions.empty() && uvs.empty() && normals.empty() && tangents.empty() &&
               bitangents.empty();
    }
};

TEST(MeshImport, MergesMeshesWithTheirIndexOffsets) {
    // Two objects, 3 and 6 triangles: the second one's indices continue after the first's 9 vertices.
    std::string path = writeFixture("two_meshes.obj", "o first\n" + triangles(3, 1, 0.0f, 1) + "o second\n" +
                                                          triangles(6, 10, 2.0f, 2));
    ASSERT_EQ(meshCountOf(path), 2) << "the fixture must hold two meshes";

    Mesh mesh;
    ASSERT_TRUE(mesh.loadPlain(path));
    ASSERT_EQ(mesh.positions.size(), 27u);
    ASSERT_EQ(mesh.indices.size(), 27u);
    for (unsigned short i = 0; i < 27; ++i)
        EXPECT_EQ(mesh.indices[i], i) << "index " << i;
    EXPECT_EQ(mesh.uvs.size(), 27u);
    EXPECT_EQ(mesh.normals.size(), 27u);
    // The second mesh's first vertex sits at merged position 9 and comes from the z = 2 block.
    EXPECT_FLOAT_EQ(mesh.positions[8].z, 0.0f);
    EXPECT_FLOAT_EQ(mesh.positions[9].z, 2.0f);
    EXPECT_EQ(mesh.normals[20], glm::vec3(0, 0, 1));
}

// The "o" lines name parts of the merged arrays: what the physics alone needs ("collision") is
// left out of drawing, and the renderer can leave out a room's part ("cell<k>") it cannot see.
TEST(MeshImport, EachObjectOfTheFileIsANamedPartOfTheMergedIndices) {
    std::string path =
        writeFixture("parts.obj", "o cell2\n" + triangles(2, 1, 0.0f, 1) + "o " + collisionPartName + "\n" +
                                      triangles(3, 7, 1.0f, 2) + "o anywhere\n" + triangles(1, 16, 2.0f, 3));
    Mesh mesh;
    std::vector<MeshPart> parts;
    ASSERT_TRUE(loadMesh(path.c_str(), mesh.indices, mesh.positions, mesh.uvs, mesh.normals, &parts));
    ASSERT_EQ(parts.size(), 3u);
    const std::vector<std::tuple<std::string, std::size_t, std::size_t, int>> expected = {
        {"cell2", 0, 6, 2}, {collisionPartName, 6, 9, -1}, {"anywhere", 15, 3, -1}};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        auto [name, first, count, cell] = expected[i];
        EXPECT_EQ(parts[i].name, name);
        EXPECT_EQ(parts[i].firstIndex, first) << name;
        EXPECT_EQ(parts[i].indexCount, count) << name;
        EXPECT_EQ(cellOfPart(parts[i].name), cell) << name;
    }
    // Drawn: the first part, then a gap where the collision part lies, then the last.
    std::vector<MeshPart> runs = drawnRuns(parts, mesh.indices.size());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].firstIndex, 0u);
    EXPECT_EQ(runs[0].indexCount, 6u);
    EXPECT_EQ(runs[1].firstIndex, 15u);
    EXPECT_EQ(runs[1].indexCount, 3u);
    // A part the caller does not show (a room out of sight) is left out like the collision part.
    std::vector<MeshPart> seen =
        drawnRuns(parts, mesh.indices.size(), [](const MeshPart& part) { return part.name != "anywhere"; });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].indexCount, 6u);
    // Parts that follow one another draw as one run; a model without parts draws whole.
    EXPECT_EQ(drawnRuns({{"a", 0, 6}, {"b", 6, 3}}, 9).size(), 1u);
    ASSERT_EQ(drawnRuns({}, 12).size(), 1u);
    EXPECT_EQ(drawnRuns({}, 12)[0].indexCount, 12u);
    for (const char* notACell : {"cell", "cellx", "cell-1", "cell2b", "room2", "defaultobject", "riddle-backing2"})
        EXPECT_EQ(cellOfPart(notACell), -1) << notACell;
    // The wall behind a riddle wall is drawn on its own, never with the rest of its room.
    EXPECT_EQ(roomOfRiddleBacking(riddleBackingPartName(4)), 4);
    for (const char* notABacking : {"riddle-backing", "riddle-backing-1", "riddle-backing2x", "cell2"})
        EXPECT_EQ(roomOfRiddleBacking(notABacking), -1) << notABacking;
}

TEST(MeshImport, MissingFileReportsAndLeavesArraysEmpty) {
    for (bool withTangents : {false, true}) {
        Mesh mesh;
        CapturedStream err(std::cerr);
        bool loaded =
            withTangents ? mesh.loadTangents("no/such/model.obj") : mesh.loadPlain("no/such/model.obj");
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(mesh.empty());
        EXPECT_NE(err.text.str().find("no/such/model.obj"), std::string::npos) << err.text.str();
    }
}

TEST(MeshImport, BrokenFileIsRefused) {
    std::string path = writeFixture("broken.obj", "v 0 0 0\nf 1 2 3 garbage\nthis is not obj\n");
    Mesh mesh;
    CapturedStream err(std::cerr);
    EXPECT_FALSE(mesh.loadPlain(path));
    EXPECT_TRUE(mesh.empty());
    EXPECT_FALSE(err.text.str().empty());
}

// What stands at a model's path may be no file at all: refused, naming it and why, and a pipe
// nobody writes into never makes the load wait.
TEST(MeshImport, DirectoriesPipesAndHugeFilesAreRefusedNamingTheFile) {
    std::string dir = makeTempDir("mesh-kinds");
    std::string directory = dir + "/directory.obj", pipe = dir + "/pipe.obj", huge = dir + "/huge.obj";
    std::filesystem::create_directory(directory);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, (64u << 20) + 1);
    const std::pair<std::string, std::string> cases[] = {
        {directory, directory + ": is a directory\n"},
        {pipe, pipe + ": is not a regular file\n"},
        {huge, huge + ": is larger than 67108864 bytes\n"},
    };
    for (const auto& [path, error] : cases) {
        for (bool withTangents : {false, true}) {
            ParsedMesh parsed = parseMesh(path, withTangents);
            EXPECT_FALSE(parsed.loaded) << path;
            EXPECT_EQ(parsed.errorText, error);
            EXPECT_TRUE(parsed.indices.empty() && parsed.positions.empty()) << path;
        }
    }
}

TEST(MeshImport, MissingNormalsAndUvsBecomeZeroVectors) {
    std::string path = writeFixture("bare.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    for (bool withTangents : {false, true}) {
        Mesh mesh;
        ASSERT_TRUE(withTangents ? mesh.loadTangents(path) : mesh.loadPlain(path));
        ASSERT_EQ(mesh.positions.size(), 3u);
        ASSERT_EQ(mesh.normals.size(), 3u);
        ASSERT_EQ(mesh.uvs.size(), 3u);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(mesh.normals[j], glm::vec3(0.0f));
            EXPECT_EQ(mesh.uvs[j], glm::vec2(0.0f));
        }
        EXPECT_EQ(mesh.positions[1], glm::vec3(1, 0, 0));
        if (withTangents) {
            EXPECT_EQ(mesh.tangents.size(), 3u);
            EXPECT_EQ(mesh.bitangents.size(), 3u);
        } else {
            EXPECT_TRUE(mesh.tangents.empty());
        }
    }
}

TEST(MeshImport, TangentsFollowTheUvDirections) {
    // A triangle in the xy plane whose u grows along +x and v along +y.
    std::string path =
        writeFixture("tangent.obj", "v 0 0 0\nv 2 0 0\nv 0 2 0\nvt 0 0 0.5\nvt 1 0 0.5\nvt 0 1 0.5\n"
                                    "vn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n");
    Mesh mesh;
    ASSERT_TRUE(mesh.loadTangents(path));
    ASSERT_EQ(mesh.tangents.size(), mesh.positions.size());
    ASSERT_EQ(mesh.bitangents.size(), mesh.positions.size());
    for (std::size_t j = 0; j < mesh.positions.size(); ++j) {
        EXPECT_NEAR(mesh.tangents[j].x, 1.0f, 1e-4f);
        EXPECT_NEAR(mesh.bitangents[j].y, 1.0f, 1e-4f);
    }
    // Only u and v of the first channel are kept.
    EXPECT_EQ(mesh.uvs[1], glm::vec2(1, 0));
}

TEST(MeshImport, FacesWithFewerThanThreeIndicesAreSkipped) {
    std::string path =
        writeFixture("with_line.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nv 6 6 6\nf 1 2 3\nl 4 5\np 4\n");
    Mesh mesh;
    ASSERT_TRUE(mesh.loadPlain(path));
    ASSERT_EQ(mesh.indices.size(), 3u);
    for (unsigned short index : mesh.indices)
        EXPECT_LT(index, mesh.positions.size());
}

TEST(MeshImport, ModelOverTheVertexLimitIsRefusedNamingTheFile) {
    // 21,846 triangles of their own: 65,538 vertices, two more than 16-bit indices address.
    std::ostringstream obj;
    const int triangleCount = 21846;
    for (int t = 0; t < triangleCount; ++t)
        obj << "v " << t << " 0 0\nv " << t << " 1 0\nv " << t + 1 << " 0 0\n";
    for (int t = 0; t < triangleCount; ++t)
        obj << "f " << 3 * t + 1 << " " << 3 * t + 2 << " " << 3 * t + 3 << "\n";
    std::string path = writeFixture("too_big.obj", obj.str());

    Mesh mesh;
    CapturedStream err(std::cerr);
    EXPECT_FALSE(mesh.loadPlain(path));
    EXPECT_TRUE(mesh.empty());
    EXPECT_NE(err.text.str().find(path), std::string::npos) << err.text.str();
    EXPECT_NE(err.text.str().find("65538"), std::string::npos) << err.text.str();
}

TEST(MeshImport, ModelAtTheVertexLimitLoads) {
    // 65,535 vertices: the largest multiple of three that 16-bit indices still address.
    std::ostringstream obj;
    const int triangleCount = 21845;
    for (int t = 0; t < triangleCount; ++t)
        obj << "v " << t << " 0 0\nv " << t << " 1 0\nv " << t + 1 << " 0 0\n";
    for (int t = 0; t < triangleCount; ++t)
        obj << "f " << 3 * t + 1 << " " << 3 * t + 2 << " " << 3 * t + 3 << "\n";
    Mesh mesh;
    ASSERT_TRUE(mesh.loadPlain(writeFixture("at_limit.obj", obj.str())));
    EXPECT_EQ(mesh.positions.size(), 65535u);
    EXPECT_EQ(mesh.indices.back(), 65534);
}

// Read ahead on another thread, a model prints nothing until its object is made; then exactly what
// reading it on the spot prints (error, then load line), with the same arrays.
TEST(MeshImport, ParsedAheadItPrintsOnlyWhenItsObjectIsMade) {
    const std::string good = writeFixture("ahead_good.obj", triangles(2, 1, 0.0f, 1));
    const std::string broken = writeFixture("ahead_broken.obj", "v 0 0 0\nf 1 2 3 garbage\nthis is not obj\n");
    const std::vector<MeshRequest> requests = {
        {good, false}, {"no/such/model.obj", false}, {good, true}, {broken, true}, {good, false},
    };
    std::vector<ParsedMesh> parsed;
    {
        CapturedStream out(std::cout), err(std::cerr);
        MeshPrefetch prefetch(requests, 2);
        for (const MeshRequest& request : requests)
            parsed.push_back(prefetch.take(request));
        EXPECT_EQ(prefetch.taken(), requests.size()) << "each came from those read ahead";
        EXPECT_EQ(out.text.str() + err.text.str(), "") << "nothing printed while reading ahead";
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const MeshRequest& request = requests[i];
        Mesh onTheSpot;
        std::string spotOut, spotErr, aheadOut, aheadErr;
        {
            CapturedStream out(std::cout), err(std::cerr);
            bool loaded = request.withTangents ? onTheSpot.loadTangents(request.path) : onTheSpot.loadPlain(request.path);
            printLoadLine(request.path.c_str(), loaded);
            spotOut = out.text.str();
            spotErr = err.text.str();
        }
        {
            CapturedStream out(std::cout), err(std::cerr);
            reportParse(parsed[i]);
            aheadOut = out.text.str();
            aheadErr = err.text.str();
        }
        EXPECT_EQ(aheadOut, spotOut) << request.path;
        EXPECT_EQ(aheadErr, spotErr) << request.path;
        EXPECT_EQ(parsed[i].indices, onTheSpot.indices) << request.path;
        EXPECT_EQ(parsed[i].positions, onTheSpot.positions) << request.path;
        EXPECT_EQ(parsed[i].uvs, onTheSpot.uvs) << request.path;
        EXPECT_EQ(parsed[i].normals, onTheSpot.normals) << request.path;
        EXPECT_EQ(parsed[i].tangents, onTheSpot.tangents) << request.path;
        EXPECT_EQ(parsed[i].bitangents, onTheSpot.bitangents) << request.path;
        EXPECT_EQ(parsed[i].withTangents, request.withTangents) << request.path;
    }
}

} // namespace
