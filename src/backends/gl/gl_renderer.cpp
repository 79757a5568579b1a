/*
 * Keeps the unit meshes in one shared vertex and index buffer and draws a batch list by list,
 * choosing between two programs compiled from the same shader text. Initialize has to succeed
 * before Draw, which relies on its programs, vertex array and mesh ranges. Each frame
 * UploadInstances packs the lists back to back, and the loop in Draw walks them in the same order,
 * so a running instance count is all that ties a list to its place in the buffer. ReadPixels
 * returns rows in the layout WritePng takes: four bytes a pixel, top row first.
 */
#include "backends/gl/gl_renderer.h"

#include <stb_image_write.h>

#include <array>
#include <cstddef>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "backends/gl/gl_api.h"
#include "backends/gl/gl_program.h"

namespace soiree::gl {

namespace {

// Warm key light from above and behind the camera, a cool-warm hemisphere fill and a soft rim, so
// saturated furniture and characters read clearly from a high camera without real shadows.
const char* const kLighting = R"(
uniform vec3 uCamera;
uniform vec3 uLight;
vec3 Lit(vec3 n, vec3 world, vec3 albedo) {
    vec3 toEye = normalize(uCamera - world);
    float diffuse = max(dot(n, uLight), 0.0);
    float hemisphere = 0.5 + 0.5 * n.y;
    vec3 ambient = mix(vec3(0.50, 0.45, 0.55), vec3(0.95, 0.93, 1.0), hemisphere);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.18;
    vec3 halfway = normalize(uLight + toEye);
    float specular = pow(max(dot(n, halfway), 0.0), 32.0) * 0.12;
    return albedo * (ambient * 0.55 + vec3(1.0, 0.96, 0.9) * diffuse * 0.6) + vec3(rim + specular);
}
)";

// Built twice: lit per pixel (with the flat shadow and spark shadings), and with VERTEX_LIT set,
// lit per vertex, for shapes a few pixels across; their triangles then carry one colour instead
// of four interpolated values, which the software rasteriser stores and steps for each of them.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aCorner;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
out vec4 vColor;
#if !VERTEX_LIT
out vec3 vNormal;
out vec2 vCorner;
out vec3 vWorld;
out vec4 vSurface;
#endif
void main() {
    // The cofactors of the model's linear part are its inverse transpose times its determinant, so
    // they carry normals through any scale; the sign keeps mirrored instances facing out.
    mat3 m = mat3(iModel);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 normal = cofactors * aNormal * sign(dot(m[0], cofactors[0]));
    float len = length(normal);
    vec3 n = len > 1e-8 ? normal / len : vec3(0.0, 1.0, 0.0);
    vec4 world = iModel * vec4(aPosition, 1.0);
#if VERTEX_LIT
    vColor = vec4(Lit(n, world.xyz, iColor.rgb), iColor.a);
#else
    vNormal = n;
    vColor = iColor;
    vCorner = aCorner;
    vWorld = world.xyz;
    // Metres from a plane's centre along its two sides, and its half-sides: how far the floor
    // runs on to the walls around it.
    vec2 extent = vec2(length(m[0]), length(m[2]));
    vSurface = vec4(aPosition.xz * extent, 0.5 * extent);
#endif
    gl_Position = uViewProjection * world;
}
)";

// What the fragment shader reads, ahead of the surface detail and its body.
const char* const kFragmentInputs = R"(
in vec4 vColor;
out vec4 fragColor;
#if !VERTEX_LIT
in vec3 vNormal;
in vec2 vCorner;
in vec3 vWorld;
in vec4 vSurface;
uniform int uShading;
#endif
)";

// The detail of floors, walls and the ground, from the world position alone, so it needs no
// texture: boards, tiles and slabs with seams filtered over the pixel they fall in (they fade to
// their average where they get thinner than a pixel), per-piece tints, noise for asphalt and grass,
// and contact shade where a floor runs into its walls and along a wall's foot. The codes are those
// of Surface. Kept to a few hashes a pixel: floors fill most of a phone's screen, and a software
// rasteriser (the page's SwiftShader, Mesa's llvmpipe) pays for every operation.
const char* const kSurfaces = R"(
#if !VERTEX_LIT
// The normal of the side that faces the eye: the inner faces of translucent shapes, seen through
// their near side, are lit as the eye sees them rather than as dark backs.
vec3 FacingNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}
float Hash(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), f.x),
               f.y);
}
// How much of the pixel a seam `width` wide (in p's units) along the whole numbers of p covers.
float Seams(vec2 p, vec2 width) {
    vec2 w = max(fwidth(p), vec2(1e-4));
    vec2 d = abs(fract(p + 0.5) - 0.5);
    vec2 line = 1.0 - smoothstep(0.5 * width - 0.5 * w, 0.5 * width + 0.5 * w, d);
    line *= clamp(width / w, 0.0, 1.0);
    return max(line.x, line.y);
}
// Darker within `reach` metres of the plane's sides, where the walls stand.
float EdgeShade(float reach, float depth) {
    vec2 toSide = vSurface.zw - abs(vSurface.xy);
    return mix(1.0 - depth, 1.0, smoothstep(0.0, reach, min(toSide.x, toSide.y)));
}
vec3 Surfaced(int surface) {
    vec2 p = vWorld.xz;
    float tint = 1.0;
    float shade = 1.0;
    if (surface == 1) {  // planks along x, 0.3 m wide, their ends staggered
        float row = floor(p.y / 0.3);
        vec2 board = vec2(p.x / 1.8 + Hash(vec2(row, 7.0)), p.y / 0.3);
        tint = 0.93 + 0.12 * Hash(vec2(floor(board.x), row));
        tint *= 1.0 - 0.3 * Seams(board, vec2(0.01, 0.06));
        shade = EdgeShade(0.8, 0.28);
    } else if (surface == 2) {  // square tiles, a faint checker
        vec2 tile = p / 0.75;
        vec2 cell = floor(tile);
        tint = 0.97 + 0.05 * mod(cell.x + cell.y, 2.0) + 0.03 * Hash(cell);
        tint *= 1.0 - 0.25 * Seams(tile, vec2(0.05));
        shade = EdgeShade(0.8, 0.28);
    } else if (surface == 3) {  // slabs in a running bond
        float row = floor(p.y / 0.6);
        vec2 slab = vec2(p.x / 0.9 + 0.5 * mod(row, 2.0), p.y / 0.6);
        tint = 0.94 + 0.09 * Hash(floor(slab));
        tint *= 1.0 - 0.14 * Seams(slab, vec2(0.03, 0.045));
    } else if (surface == 4) {  // asphalt: patches of grit
        tint = 0.92 + 0.14 * Noise(p * 1.5);
    } else if (surface == 5) {  // grass: broad patches and mown stripes
        float patches = Noise(p * 0.25);
        float stripes = smoothstep(-0.2, 0.2, sin(p.x * 1.2566));
        tint = 0.88 + 0.18 * patches + 0.05 * stripes;
    } else if (surface == 6) {  // plaster: shaded towards the foot, a skirting board along it
        float y = vWorld.y;
        shade = mix(0.74, 1.0, smoothstep(0.0, 0.4, y)) + 0.04 * smoothstep(0.5, 0.9, y);
        tint = y < 0.09 ? 0.86 : 1.0;
    }
    vec3 lit = Lit(FacingNormal(), vWorld, vColor.rgb * tint) * shade;
    // The ground far from the eye fades into a pale haze: the backdrop behind the house.
    if (surface == 4 || surface == 5) {
        float far = smoothstep(20.0, 50.0, length(uCamera - vWorld));
        lit = mix(lit, vec3(0.90, 0.94, 0.98), 0.55 * far);
    }
    return lit;
}
#endif
)";

// The numbers compared with uShading are the values of Shading, which Draw sends for each list; 0
// matches no branch and reaches the plain lit line at the end. For 6 the alpha holds a surface
// code that arrives scaled to 0..1, so it is scaled back and rounded: byte 3 comes in as 3/255,
// becomes about 3.5 and truncates to 3.
const char* const kFragmentShader = R"(
#if VERTEX_LIT
void main() { fragColor = vColor; }
#else
void main() {
    if (uShading == 2) {
        float a = vColor.a * (1.0 - smoothstep(0.2, 1.0, length(vCorner)));
        fragColor = vec4(vColor.rgb, a);
        return;
    }
    if (uShading == 1) {
        float a = vColor.a * (1.0 - smoothstep(0.15, 1.0, length(vCorner)));
        fragColor = vec4(vColor.rgb, a);
        return;
    }
    if (uShading == 4 || uShading == 5) {
        // Distance to the centre in quad units: round for ellipses, a superellipse (a rectangle
        // with rounded corners) for squares. A bright band just inside the edge, a faint glow
        // towards the middle, nothing outside.
        vec2 p = abs(vCorner);
        vec2 p2 = p * p;
        float d = uShading == 4 ? length(p) : sqrt(sqrt(dot(p2, p2)));
        float band = smoothstep(0.74, 0.92, d) * (1.0 - smoothstep(0.93, 1.0, d));
        float fill = 0.12 * (1.0 - smoothstep(0.9, 1.0, d));
        fragColor = vec4(vColor.rgb, vColor.a * max(band, fill));
        return;
    }
    if (uShading == 6) {
        fragColor = vec4(Surfaced(int(vColor.a * 255.0 + 0.5)), 1.0);
        return;
    }
    fragColor = vec4(Lit(FacingNormal(), vWorld, vColor.rgb), vColor.a);
}
#endif
)";

// Attribute slots of the instance data: four columns of the model matrix, then the colour.
constexpr GLuint kModelSlot = 3;
// A mat4 attribute fills four consecutive slots, so the model matrix at 3 takes 3 to 6 and 7 is
// the next one free. Both constants have to agree with the layout locations in kVertexShader.
constexpr GLuint kColorSlot = 7;

// The source pieces of one of the world's shaders: the language header, the lighting choice, the
// shared lighting code and, for the fragment shader, its inputs and the surfaces.
std::array<const char*, 6> ShaderSources(GLenum kind, const char* body, bool vertexLit) {
    // The order matters: GLSL wants the version line ahead of all other code, VERTEX_LIT has to be
    // defined before the pieces that test it, and the surfaces call Lit, so the lighting comes
    // before them.
    const bool fragment = kind == GL_FRAGMENT_SHADER;
    return {kShaderHeader,
            vertexLit ? "#define VERTEX_LIT 1\n" : "#define VERTEX_LIT 0\n",
            kLighting,
            fragment ? kFragmentInputs : "",
            fragment ? kSurfaces : "",
            body};
}

// Describes the buffer bound to GL_ARRAY_BUFFER at the time of the call, and stores that in the
// bound vertex array, so both have to be bound first. The slots match aPosition, aNormal and
// aCorner in the vertex shader.
void DescribeVertex() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
}

// Points the instance attributes at the instances starting `first` instances into the bound
// instance buffer; GL 3.3 has no base instance, so each list is reached this way.
void PointInstances(size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // GL takes these offsets in bytes. With `first` = 10, column 2 of the matrix is read from ten
    // whole instances plus two Vector4 into the buffer.
    const size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            kModelSlot + column, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(Vector4)));
    }
    // Normalised, so a byte of 255 reads as 1.0 in the shader.
    glVertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
}

}  // namespace

// A renderer that was never initialised holds only zeros and makes no GL call here. If the second
// program failed to build, the first is still freed.
GlRenderer::~GlRenderer() {
    for (const Program* program : {&_pixelLit, &_vertexLit}) {
        if (program->id != 0)
            glDeleteProgram(program->id);
    }
    if (_vertexArray != 0) {
        glDeleteVertexArrays(1, &_vertexArray);
        // Initialize makes the buffers right after the vertex array, so the one test above covers
        // them too.
        const GLuint buffers[3] = {_meshVertexBuffer, _meshIndexBuffer, _instanceBuffer};
        glDeleteBuffers(3, buffers);
    }
}

bool GlRenderer::Program::Build(bool vertexLit, std::string& error) {
    // The temporary arrays live until BuildProgram returns, which is as long as the spans over
    // them are needed.
    id = BuildProgram(ShaderSources(GL_VERTEX_SHADER, kVertexShader, vertexLit),
                      ShaderSources(GL_FRAGMENT_SHADER, kFragmentShader, vertexLit), "", error);
    if (id == 0)
        return false;
    viewProjectionLocation = glGetUniformLocation(id, "uViewProjection");
    cameraLocation = glGetUniformLocation(id, "uCamera");
    lightLocation = glGetUniformLocation(id, "uLight");
    shadingLocation = glGetUniformLocation(id, "uShading");
    return true;
}

// Stops at the first program that fails, so `error` describes that one and no buffers are made.
// Call it once per renderer, as it assigns fresh GL names to the members.
bool GlRenderer::Initialize(std::string& error) {
    if (!_pixelLit.Build(false, error) || !_vertexLit.Build(true, error))
        return false;

    // Every unit mesh goes into one vertex and one index buffer, once; each shape's indices are
    // already offset to its own vertices.
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int shape = 0; shape < kUnitShapeCount; ++shape) {
        const Mesh& mesh = UnitMesh(static_cast<UnitShape>(shape));
        // Taken before the mesh is appended: if the earlier meshes hold 24 vertices, this one's
        // index 0 becomes 24. The draw call takes no base vertex, so the shift has to be in the
        // indices themselves.
        const auto base = static_cast<uint32_t>(vertices.size());
        // Also recorded before appending, and in bytes as the draw call wants it: after 36 indices
        // of 4 bytes the next range starts at 144.
        _meshRanges[shape] = {indices.size() * sizeof(uint32_t), static_cast<int>(mesh.indices.size())};
        vertices.insert(vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
        for (uint32_t index : mesh.indices) indices.push_back(base + index);
    }
    glGenVertexArrays(1, &_vertexArray);
    GLuint buffers[3];
    glGenBuffers(3, buffers);
    _meshVertexBuffer = buffers[0];
    _meshIndexBuffer = buffers[1];
    _instanceBuffer = buffers[2];
    // Bound ahead of the rest, because the vertex array records the attribute setup and the index
    // buffer binding that follow.
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _meshVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    DescribeVertex();
    // This binding belongs to the vertex array, so Draw gets the indices back by binding the array
    // alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _meshIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Only switches the slots on and makes them step once per instance rather than once per
    // vertex. Their pointers are left to PointInstances, which has to run before each draw.
    for (GLuint slot = kModelSlot; slot <= kColorSlot; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribDivisor(slot, 1);
    }
    // Unbound so that an index buffer bound elsewhere later cannot replace the one recorded here.
    glBindVertexArray(0);
    return true;
}

// Leaves the instance buffer bound to GL_ARRAY_BUFFER, which PointInstances depends on: an
// attribute pointer refers to whichever buffer is bound when it is set.
void GlRenderer::UploadInstances(const DrawBatch& batch) {
    const size_t count = batch.InstanceCount();
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A fresh store each frame, so the driver never waits for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Instance)), nullptr, GL_STREAM_DRAW);
    // Counts instances, not bytes. Lists of 3, 0 and 5 instances start at 0, 3 and 3; Draw has to
    // advance its own count in the same way.
    size_t first = 0;
    for (int list = 0; list < kInstanceListCount; ++list) {
        const std::vector<Instance>& instances = batch.instances(static_cast<InstanceList>(list));
        if (instances.empty())
            continue;
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * sizeof(Instance)),
                        static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data());
        first += instances.size();
    }
}

void GlRenderer::Draw(const DrawBatch& batch, const CameraView& camera, int width, int height,
                      const Color& background) {
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    // An empty batch still shows the cleared background, and leaving here is fine because blending
    // and the depth mask have not been touched yet.
    if (batch.InstanceCount() == 0)
        return;

    const Matrix4 viewProjection = camera.projection * camera.view;
    // Points from the scene towards the light, since the shader takes dot(n, uLight) as
    // brightness, and must have unit length for that. It comes to about (-0.30, 0.87, -0.39), so a
    // face looking straight up gets 0.87 of the diffuse light.
    const Vector3 light = glm::normalize(Vector3(-0.35f, 1.0f, -0.45f));
    // Uniforms belong to a program, so both need them each frame. The pixel-lit program comes last
    // on purpose: it is then the one in use, as `current` assumes below. Swapping the two would
    // draw the first pixel-lit lists with the wrong program.
    for (const Program* program : {&_vertexLit, &_pixelLit}) {
        glUseProgram(program->id);
        glUniformMatrix4fv(program->viewProjectionLocation, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(program->cameraLocation, 1, glm::value_ptr(camera.position));
        glUniform3fv(program->lightLocation, 1, glm::value_ptr(light));
    }
    const Program* current = &_pixelLit;
    glCullFace(GL_BACK);
    // This decides more than culling: gl_FrontFacing follows it too, and FacingNormal flips the
    // normal by it, so a wrong winding would also light shapes from the wrong side.
    glFrontFace(OutsidesShowClockwise(viewProjection) ? GL_CW : GL_CCW);

    glBindVertexArray(_vertexArray);
    UploadInstances(batch);
    size_t first = 0;
    bool blending = false;
    bool culling = false;
    for (int index = 0; index < kInstanceListCount; ++index) {
        const auto list = static_cast<InstanceList>(index);
        const std::vector<Instance>& instances = batch.instances(list);
        if (instances.empty())
            continue;
        const InstanceListKind kind = KindOf(list);
        // Blending is switched on once and stays on for the rest of the loop, which works because
        // InstanceList puts the blended lists after the opaque ones. An opaque list added behind
        // them would be blended and write no depth.
        if (kind.blended && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            // Alpha gets a source factor of one so that the drawable stays opaque: 0.5 over 1.0
            // gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.25 + 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // The depth test stays on, so opaque shapes still hide blended ones behind them, while
            // blended shapes do not cut each other out.
            glDepthMask(GL_FALSE);
        }
        // Unlike blending, culling may go either way from one list to the next, so it is compared
        // with the last state and GL is called only on a change.
        if (kind.cullBackFaces != culling) {
            culling = kind.cullBackFaces;
            if (culling) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
        }
        const Program* program = kind.shading == Shading::VertexLit ? &_vertexLit : &_pixelLit;
        if (program != current) {
            current = program;
            glUseProgram(program->id);
        }
        // The value sticks to the program, so it is set again for each list. The cast relies on
        // Shading's numbers being those the fragment shader compares.
        if (program->shadingLocation >= 0)
            glUniform1i(program->shadingLocation, static_cast<GLint>(kind.shading));
        PointInstances(first);
        const MeshRange& range = _meshRanges[static_cast<size_t>(kind.shape)];
        glDrawElementsInstanced(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(range.indexOffset),
                                static_cast<GLsizei>(instances.size()));
        // Has to match the packing in UploadInstances; the empty lists skipped above would add
        // nothing.
        first += instances.size();
    }
    // glClear obeys the depth mask, so leaving it off would keep the next frame's Draw from
    // clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) {
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The vector has no room for row padding: under an alignment of 8, a row of 3 pixels would
    // grow from 12 bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the back buffer, so call it after drawing and before the swap, which leaves that
    // buffer's contents undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL hands over the bottom row first. With a height of 3, row 0 is copied from row 2, row 1
    // from itself and row 2 from row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    }
    // The drawable's alpha says nothing about the picture; a screenshot is opaque.
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

void ReleaseShaderCompiler() {
    // GL treats this as a hint, and it needs the context to be current.
    glReleaseShaderCompiler();
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // The PNG writer gets a bare pointer and no length, so the size is checked here: 2 x 2 pixels
    // need exactly 16 bytes. The signs are tested first, as a negative side would turn into a huge
    // number in the casts.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "screenshot " + path + ": no picture to write";
        return false;
    }
    // The 4 is the number of channels and the last argument the bytes from one row to the next;
    // the rows are taken as tightly packed.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "screenshot " + path + ": the file could not be written";
        return false;
    }
    return true;
}

}  // namespace soiree::gl
