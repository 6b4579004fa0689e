/*
 * Draws textured, lit triangles on the CPU and reads and writes the files this takes. readObj and
 * readTexture fill plain arrays; draw transforms each triangle, clips it near the eye, culls it
 * and passes the pieces to rasterize, which tests depth and shades each covered pixel. The colour
 * and depth buffers are shared by successive draw calls and are set only by the constructor, so
 * each picture needs a new Rasterizer. Set the camera and light before drawing, and call save
 * last.
 */
#include "assetpreview/rasterizer.h"

#include <FreeImage.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

// Bilinear lookup that repeats the texture outside 0 to 1, so a uv of 1.25 reads the same place as
// 0.25.
glm::vec3 PreviewTexture::sample(glm::vec2 uv) const {
    if (width == 0)
        return glm::vec3(0.7f);
    // Texel centres lie at half positions, hence the 0.5. With a width of 4, u = 0.375 gives x =
    // 1, exactly texel 1, while u = 0 gives -0.5, an even blend of texels 3 and 0.
    float x = (uv.x - std::floor(uv.x)) * width - 0.5f, y = (uv.y - std::floor(uv.y)) * height - 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) {
        // In C++ the remainder of a negative number is negative, so height or width is added
        // before a second remainder: -1 in a width of 4 becomes 3.
        return texels[std::size_t(((j % height) + height) % height) * width + ((i % width) + width) % width];
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Appends three vertices per face to the list, without sharing corners. Faces must be triangles,
// because draw takes the vertices in threes. Lines with other tags are skipped, and false means
// only that the file could not be opened.
bool readObj(const std::string& path, std::vector<PreviewVertex>& vertices) {
    std::ifstream file(path);
    if (!file)
        return false;
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "v") {
            glm::vec3 p;
            in >> p.x >> p.y >> p.z;
            positions.push_back(p);
        } else if (tag == "vn") {
            glm::vec3 n;
            in >> n.x >> n.y >> n.z;
            normals.push_back(n);
        } else if (tag == "vt") {
            glm::vec2 t;
            in >> t.x >> t.y;
            uvs.push_back(t);
        } else if (tag == "f") {
            std::string corner;
            while (in >> corner) {
                int p = 0, t = 0, n = 0;
                // Each corner needs the form position/uv/normal, with indices counted from 1. A
                // missing part leaves its index at 0, and at() then throws std::out_of_range. The
                // same happens if a face refers to data that comes later in the file.
                std::sscanf(corner.c_str(), "%d/%d/%d", &p, &t, &n);
                vertices.push_back({positions.at(p - 1), normals.at(n - 1), uvs.at(t - 1)});
            }
        }
    }
    return true;
}

bool readTexture(const std::string& path, PreviewTexture& texture) {
    // The format is detected from the file's contents, not from its extension.
    FREE_IMAGE_FORMAT format = FreeImage_GetFileType(path.c_str(), 0);
    FIBITMAP* loaded = format == FIF_UNKNOWN ? nullptr : FreeImage_Load(format, path.c_str(), 0);
    if (!loaded)
        return false;
    // The conversion gives a separate bitmap with three bytes per pixel whatever the source
    // format, so the loop below needs only one layout. Both bitmaps have to be unloaded.
    FIBITMAP* bitmap = FreeImage_ConvertTo24Bits(loaded);
    FreeImage_Unload(loaded);
    texture.width = int(FreeImage_GetWidth(bitmap));
    texture.height = int(FreeImage_GetHeight(bitmap));
    texture.texels.resize(std::size_t(texture.width) * texture.height);
    for (int y = 0; y < texture.height; ++y) {
        const BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < texture.width; ++x)
            texture.texels[std::size_t(y) * texture.width + x] =
                glm::vec3(row[3 * x + FI_RGBA_RED], row[3 * x + FI_RGBA_GREEN], row[3 * x + FI_RGBA_BLUE]) /
                255.0f;
    }
    FreeImage_Unload(bitmap);
    return true;
}

Rasterizer::Rasterizer(int width, int height, glm::vec3 background)
    : width(width), height(height), colour(std::size_t(width) * height, background),
      depth(std::size_t(width) * height, 1e30f) {}

// The fourth column of the inverse view matrix is the camera's position in the world, which
// rasterize needs for the highlight.
void Rasterizer::setCamera(const glm::mat4& view, const glm::mat4& projection) {
    viewProjection = projection * view;
    eye = glm::vec3(glm::inverse(view)[3]);
}

// Divides by w, so callers must first rule out points at or behind the eye. Clip y points up and
// rows count down: in a height of 360, y / w = 0.5 lands at 90.
glm::vec2 Rasterizer::toScreen(const glm::vec4& clip) const {
    return glm::vec2((clip.x / clip.w * 0.5f + 0.5f) * width, (0.5f - clip.y / clip.w * 0.5f) * height);
}

void Rasterizer::draw(const std::vector<PreviewVertex>& vertices, const glm::mat4& model,
                      const PreviewTexture* texture, bool cullBackFaces) {
    // The inverse transpose keeps normals perpendicular to their surface even under uneven
    // scaling, and taking the mat3 drops the translation.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const float nearW = 0.05f;
    // Writing i + 2 on the left avoids unsigned wrap-around for an empty list and ignores one or
    // two leftover vertices.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        std::vector<ClipVertex> polygon;
        for (int k = 0; k < 3; ++k) {
            const PreviewVertex& v = vertices[i + k];
            glm::vec3 world = glm::vec3(model * glm::vec4(v.position, 1.0f));
            polygon.push_back({viewProjection * glm::vec4(world, 1.0f), world,
                               glm::normalize(normalMatrix * v.normal), v.uv});
        }
        // Clip against w = nearW so that walls reaching behind the eye still draw.
        std::vector<ClipVertex> clipped;
        // Walks the edges, keeping corners in front and adding a point where an edge crosses the
        // limit. One corner behind gives four corners, two behind give three, and all behind gives
        // none.
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const ClipVertex& a = polygon[k];
            const ClipVertex& b = polygon[(k + 1) % polygon.size()];
            bool aIn = a.clip.w > nearW, bIn = b.clip.w > nearW;
            if (aIn)
                clipped.push_back(a);
            if (aIn != bIn) {
                // With w of 1.05 at a and -0.95 at b, t = -1 / -2 = 0.5, where w is exactly 0.05.
                float t = (nearW - a.clip.w) / (b.clip.w - a.clip.w);
                clipped.push_back({glm::mix(a.clip, b.clip, t), glm::mix(a.world, b.world, t),
                                   glm::normalize(glm::mix(a.normal, b.normal, t)), glm::mix(a.uv, b.uv, t)});
            }
        }
        if (clipped.size() < 3)
            continue;
        glm::vec2 s0 = toScreen(clipped[0].clip), s1 = toScreen(clipped[1].clip),
                  s2 = toScreen(clipped[2].clip);
        // Twice the signed area of the first three corners. Clipping keeps the polygon flat,
        // convex and in the same winding, so they decide for all of it.
        float area = (s1.x - s0.x) * (s2.y - s0.y) - (s2.x - s0.x) * (s1.y - s0.y);
        if (cullBackFaces && area >= 0.0f) // screen y runs down, so counter-clockwise is negative
            continue;
        // Splits the polygon into a fan around corner 0: a quad becomes 0, 1, 2 and 0, 2, 3.
        for (std::size_t k = 1; k + 1 < clipped.size(); ++k)
            rasterize(clipped[0], clipped[k], clipped[k + 1], texture);
    }
}

void Rasterizer::rasterize(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                           const PreviewTexture* texture) {
    glm::vec2 p[3] = {toScreen(a.clip), toScreen(b.clip), toScreen(c.clip)};
    float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    // A triangle seen edge-on covers no pixels, and its area would be a divisor below.
    if (std::fabs(area) < 1e-9f)
        return;
    // The bounding box is clamped to the picture, so a triangle wholly outside gives an empty loop
    // and the buffer index stays in range.
    int x0 = std::max(0, int(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
    int x1 = std::min(width - 1, int(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
    int y0 = std::max(0, int(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
    int y1 = std::min(height - 1, int(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
    const ClipVertex* v[3] = {&a, &b, &c};
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 q(x + 0.5f, y + 0.5f);
            // Each weight is the area opposite a corner divided by the whole. For corners (0,0),
            // (4,0), (0,4) and the point (1.5, 0.5) they are 0.5, 0.375 and 0.125. Dividing by the
            // signed area makes them positive inside for either winding.
            float w0 = ((p[1].x - q.x) * (p[2].y - q.y) - (p[2].x - q.x) * (p[1].y - q.y)) / area;
            float w1 = ((p[2].x - q.x) * (p[0].y - q.y) - (p[0].x - q.x) * (p[2].y - q.y)) / area;
            float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0)
                continue;
            // Depth is linear on the screen; the attributes need perspective-correct weights.
            float z = w0 * v[0]->clip.z / v[0]->clip.w + w1 * v[1]->clip.z / v[1]->clip.w +
                      w2 * v[2]->clip.z / v[2]->clip.w;
            // Dividing by w favours the nearer corner: equal weights with w of 1 and 3 become 0.75
            // and 0.25.
            float i0 = w0 / v[0]->clip.w, i1 = w1 / v[1]->clip.w, i2 = w2 / v[2]->clip.w, sum = i0 + i1 + i2;
            i0 /= sum, i1 /= sum, i2 /= sum;
            std::size_t index = std::size_t(y) * width + x;
            if (z >= depth[index])
                continue;
            depth[index] = z;
            glm::vec3 world = i0 * v[0]->world + i1 * v[1]->world + i2 * v[2]->world;
            // A blend of unit normals is shorter than 1, so it is normalised again before
            // lighting.
            glm::vec3 normal = glm::normalize(i0 * v[0]->normal + i1 * v[1]->normal + i2 * v[2]->normal);
            glm::vec2 uv = i0 * v[0]->uv + i1 * v[1]->uv + i2 * v[2]->uv;
            glm::vec3 toLight = light - world;
            float distance = glm::length(toLight);
            glm::vec3 l = toLight / distance;
            // With a falloff of 0.004, a light 10 units away gives 1 / 1.4, or about 0.71.
            float attenuation = 1.0f / (1.0f + lightFalloff * distance * distance);
            float diffuse = std::max(0.0f, glm::dot(normal, l)) * attenuation;
            // reflect expects the direction going into the surface, hence -l.
            glm::vec3 reflected = glm::reflect(-l, normal);
            float specular =
                std::pow(std::max(0.0f, glm::dot(glm::normalize(eye - world), reflected)), 16.0f) *
                attenuation;
            glm::vec3 base = texture ? texture->sample(uv) : glm::vec3(0.7f);
            // The sum may exceed 1; save clamps it.
            colour[index] = base * (0.35f + diffuse) + glm::vec3(0.25f * specular);
        }
}

void Rasterizer::drawWireframe(const std::vector<PreviewVertex>& vertices, const glm::mat4& model,
                               glm::vec3 lineColour) {
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            glm::vec4 a = viewProjection * model * glm::vec4(vertices[i + k].position, 1.0f);
            glm::vec4 b = viewProjection * model * glm::vec4(vertices[i + (k + 1) % 3].position, 1.0f);
            // Edges are not clipped as in draw: one with either end too near or behind the eye is
            // left out whole.
            if (a.w <= 0.05f || b.w <= 0.05f)
                continue;
            glm::vec2 sa = toScreen(a), sb = toScreen(b);
            // One step per pixel along the longer axis, and at least one, so the division below is
            // never by zero. An edge needing 4000 steps or more is not drawn.
            int steps = int(std::max(std::fabs(sb.x - sa.x), std::fabs(sb.y - sa.y))) + 1;
            for (int s = 0; s <= steps && steps < 4000; ++s) {
                glm::vec2 p = glm::mix(sa, sb, float(s) / steps);
                int x = int(p.x), y = int(p.y);
                if (x >= 0 && y >= 0 && x < width && y < height)
                    colour[std::size_t(y) * width + x] = lineColour;
            }
        }
}

bool Rasterizer::save(const std::string& path) const {
    FIBITMAP* bitmap = FreeImage_Allocate(width, height, 24);
    for (int y = 0; y < height; ++y) {
        // colour starts with the top row and FreeImage with the bottom one, so rows are written in
        // reverse.
        BYTE* row = FreeImage_GetScanLine(bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x) {
            glm::vec3 c = glm::clamp(colour[std::size_t(y) * width + x], 0.0f, 1.0f) * 255.0f;
            row[3 * x + FI_RGBA_RED] = BYTE(c.r);
            row[3 * x + FI_RGBA_GREEN] = BYTE(c.g);
            row[3 * x + FI_RGBA_BLUE] = BYTE(c.b);
        }
    }
    bool saved = FreeImage_Save(FIF_PNG, bitmap, path.c_str(), 0);
    FreeImage_Unload(bitmap);
    return saved;
}
