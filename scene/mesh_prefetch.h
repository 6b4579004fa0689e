#pragma once
// Model files parsed ahead, in the order their objects will be made, on a thread of its own.
#include <string>
#include <utility>
#include <vector>

#include "platform/ordered_read_ahead.h"
#include "scene/mesh_import.h"

struct MeshRequest {
    std::string path;
    bool withTangents = false;
    bool operator==(const MeshRequest& other) const {
        return path == other.path && withTangents == other.withTangents;
    }
};

class MeshPrefetch : public OrderedReadAhead<MeshRequest, ParsedMesh> {
  public:
    explicit MeshPrefetch(std::vector<MeshRequest> requests, std::size_t readAhead = 3)
        : OrderedReadAhead(std::move(requests),
                           [](const MeshRequest& request) { return parseMesh(request.path, request.withTangents); },
                           readAhead) {}
};
