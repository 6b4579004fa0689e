#pragma once
// Start-up's images and models, read ahead on threads of their own from the moment this is made
// (before the window opens) and taken in their order by the opening screen and the level. The
// threads end with this value, or at stop(): its owner keeps it no longer than start-up.
#include <memory>
#include <string>

#include "scene/mesh_prefetch.h"

class ImagePrefetch;
class Texture;

class StartUpReading {
  public:
    enum class Mode { Ahead, OnTheSpot };
    explicit StartUpReading(Mode mode = Mode::Ahead);
    ~StartUpReading();
    StartUpReading(const StartUpReading&) = delete;
    StartUpReading& operator=(const StartUpReading&) = delete;

    // A texture from what was read ahead where it holds `path` next, else read now; prints the
    // same lines either way, at the moment the texture is made.
    std::unique_ptr<Texture> makeTexture(const std::string& path);
    // The parsed file where the parse-ahead holds `request` next, else parsed now.
    ParsedMesh takeModel(const MeshRequest& request);
    // Drops what was read and not taken and ends the threads; later requests are read on the spot.
    void stop();

  private:
    std::unique_ptr<ImagePrefetch> images;
    std::unique_ptr<MeshPrefetch> models;
};
