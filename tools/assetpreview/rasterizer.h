#pragma once
// A small software renderer for looking at the generated assets without the game: textured,
// lit triangles with a depth buffer and back faces culled, as the game draws them.
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct PreviewVertex {
    glm::vec3 position, normal;
    glm::vec2 uv;
};

struct PreviewTexture {
    int width = 0, height = 0;
    std::vector<glm::vec3> texels; // bottom row first, as the game uploads them
    glm::vec3 sample(glm::vec2 uv) const;
};

bool readObj(const std::string& path, std::vector<PreviewVertex>& vertices);
bool readTexture(const std::string& path, PreviewTexture& texture);

class Rasterizer {
  public:
    Rasterizer(int width, int height, glm::vec3 background);
    void setCamera(const glm::mat4& view, const glm::mat4& projection);
    // The game's lighting: ambient 0.35 plus diffuse and a little specular from a point light
    // whose strength falls off as 1 / (1 + falloff * distance^2).
    void setLight(glm::vec3 position, float falloff) {
        light = position;
        lightFalloff = falloff;
    }
    // Draws a triangle list placed by `model`; a null texture draws it in plain grey.
    void draw(const std::vector<PreviewVertex>& vertices, const glm::mat4& model,
              const PreviewTexture* texture, bool cullBackFaces = true);
    void drawWireframe(const std::vector<PreviewVertex>& vertices, const glm::mat4& model, glm::vec3 colour);
    bool save(const std::string& path) const;

  private:
    struct ClipVertex {
        glm::vec4 clip;
        glm::vec3 world, normal;
        glm::vec2 uv;
    };
    void rasterize(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                   const PreviewTexture* texture);
    glm::vec2 toScreen(const glm::vec4& clip) const;

    int width, height;
    std::vector<glm::vec3> colour;
    std::vector<float> depth;
    glm::mat4 viewProjection{1.0f};
    glm::vec3 light{4, 4, 10};
    float lightFalloff = 0.004f;
    glm::vec3 eye{0.0f};
};
