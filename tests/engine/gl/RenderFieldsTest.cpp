// Renderers, materials and lights as scene files and copies see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/gl/RenderTypes.h"
#include "engine/scene/SceneTypes.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

namespace {
// Gathers error-level log lines for as long as it is in scope. The listener captures this, so the
// object must stay where it was made, and the destructor must take the listener off before the
// vector goes.
struct ErrorLines {
    std::vector<std::string> lines;
    // Declared after lines because members are built in order: the vector exists before the
    // listener can be called.
    int id = Log::AddListener([this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) lines.emplace_back(line);
    });
    ~ErrorLines() { Log::RemoveListener(id); }
    // Matches on part of a line, so a test quotes just the telling words and the rest of the
    // message may change.
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

class RenderFields : public ::testing::Test {
protected:
    // The types are registered before any scene is loaded, since the loader has to turn names such
    // as "MeshRenderer" into components.
    void SetUp() override {
        RegisterSceneTypes();
        RegisterRenderTypes();
        RegisterRenderTypes();  // twice is harmless
        EngineConfig cfg;
        cfg.headless = true;
        cfg.inMemoryStore = true;
        engine = std::make_unique<Engine>(cfg);
    }
    std::unique_ptr<Engine> engine;
};

// Nearly every field here differs from what a new component would hold, so a field that is skipped
// on load shows up. receiveShadows is left out on purpose of the check for its default.
const char* kScene = R"({"objects": [
  {"name": "Can", "layer": 3, "components": [{"type": "MeshRenderer", "fields": {
     "mesh": "cylinder", "color": [1, 0.5, 0.25, 0.5], "mainTexture": "tin",
     "mainTextureOffset": [0.5, 0], "mainTextureScale": [2, 1], "transparent": true,
     "unlit": true, "sortingOrder": 4, "castShadows": false,
     "floatProperties": [["_Blend", 0.75]], "textureProperties": [["_BlendTex", "rust"]]}}]},
  {"name": "Sun", "components": [{"type": "Light", "fields": {
     "type": 0, "color": [1, 0.9, 0.8, 1], "intensity": 1.2, "shadows": false}}]}
]})";

TEST_F(RenderFields, SceneFileSetsRendererMaterialAndLight) {
    ASSERT_TRUE(engine->LoadSceneFromJson(kScene, "fields"));
    auto* r = World::Find("Can")->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh(), "cylinder");
    const Material& m = r->material();
    // Exact comparison works here because 1, 0.5 and 0.25 have exact binary forms. The intensity
    // 1.2 has none, so it is compared with EXPECT_FLOAT_EQ further down.
    EXPECT_EQ(r->color(), Color(1, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(m.mainTexture.name, "tin");
    EXPECT_EQ(m.mainTextureOffset, Vector2(0.5f, 0));
    EXPECT_EQ(m.mainTextureScale, Vector2(2, 1));
    EXPECT_TRUE(m.transparent);
    EXPECT_TRUE(m.unlit);
    EXPECT_EQ(r->sortingOrder, 4);
    EXPECT_FALSE(r->castShadows);
    // Not in the scene text: this checks that an absent field keeps its default while its
    // neighbour castShadows is set to false.
    EXPECT_TRUE(r->receiveShadows);
    EXPECT_FLOAT_EQ(m.GetFloat("_Blend"), 0.75f);
    EXPECT_EQ(m.GetTexture("_BlendTex").name, "rust");

    auto* light = World::Find("Sun")->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    // The file writes the light type as the number 0, which must arrive as the enum value.
    EXPECT_EQ(light->type, LightType::Directional);
    EXPECT_FLOAT_EQ(light->intensity, 1.2f);
    EXPECT_FALSE(light->shadows);
}

TEST_F(RenderFields, CopyCarriesTheMaterial) {
    ASSERT_TRUE(engine->LoadSceneFromJson(kScene, "fields"));
    GameObject* copy = World::Instantiate(*World::Find("Can"));
    ASSERT_NE(copy, nullptr);
    // Looked up after the copy exists, so it relies on Find returning the source object. If it
    // returned the copy, the colour check at the end would see green and fail.
    auto* original = World::Find("Can")->GetComponent<MeshRenderer>();
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh(), "cylinder");
    EXPECT_EQ(r->material(), original->material());
    EXPECT_EQ(r->sortingOrder, 4);
    // The copy has a material of its own.
    r->SetColor(Color(0, 1, 0, 1));
    EXPECT_EQ(original->color(), Color(1, 0.5f, 0.25f, 0.5f));
}

// Each case is one bad field value, and the whole load must fail rather than carry on with a
// default.
TEST_F(RenderFields, BadValuesFailTheLoadWithAClearLine) {
    struct Case {
        const char* fields;
        const char* error;
    };
    const Case cases[] = {
        {R"({"mesh": "teapot"})", "unknown mesh 'teapot'"},
        {R"({"mesh": 3})", "a mesh is written as its name"},
        {R"({"floatProperties": [["_Blend"]]})", "expected [name, value]"},
        {R"({"floatProperties": [["_Blend", "half"]]})", "'_Blend' must be a number"},
        {R"({"textureProperties": [["", "rust"]]})", "non-empty string"},
    };
    for (const Case& c : cases) {
        // A new listener for each case, so an error logged by an earlier case cannot satisfy the
        // checks of this one.
        ErrorLines errors;
        std::string json = std::string(R"({"objects": [{"name": "Can", "components": [)") +
                           R"({"type": "MeshRenderer", "fields": )" + c.fields + "}]}]}";
        EXPECT_FALSE(engine->LoadSceneFromJson(json, "bad")) << c.fields;
        EXPECT_TRUE(errors.Has(c.error))
            << c.fields << " -> " << (errors.lines.empty() ? "" : errors.lines[0]);
        // Has looks through all lines gathered for the case, so the owner's name may stand in any
        // of them.
        EXPECT_TRUE(errors.Has("MeshRenderer")) << "the line names the field's owner";
    }
}

TEST_F(RenderFields, SetMeshRefusesUnknownNames) {
    GameObject& o = World::CreateObject("Can");
    auto* r = o.AddComponent<MeshRenderer>();
    r->SetMesh("sphere");
    // Listening starts after the valid SetMesh, so what is caught comes from the refused call. The
    // renderer must then still hold "sphere", not an empty or half-set mesh.
    ErrorLines errors;
    r->SetMesh("teapot");
    EXPECT_EQ(r->mesh(), "sphere");
    EXPECT_TRUE(errors.Has("unknown mesh 'teapot'"));
}

// Needs no engine: a Material is used here as a plain value.
TEST(MaterialProperties, SetReplacesAndGetFallsBack) {
    Material m;
    // The second argument is returned for a property that was never set, and asking for it must
    // not be confused with having it.
    EXPECT_FLOAT_EQ(m.GetFloat("_Specular", 0.25f), 0.25f);
    EXPECT_FALSE(m.HasFloat("_Blend"));
    m.SetFloat("_Blend", 0.2f);
    m.SetFloat("_Blend", 0.6f);
    // Setting a name twice overwrites the entry. A second entry would make the result depend on
    // which one a lookup meets first.
    EXPECT_EQ(m.floatProperties.size(), 1u);
    EXPECT_FLOAT_EQ(m.GetFloat("_Blend"), 0.6f);
    // A texture that was never set comes back as an empty asset, so callers can test it without a
    // separate Has call.
    EXPECT_TRUE(m.GetTexture("_BlendTex").empty());
    m.SetTexture("_BlendTex", TextureAsset{"a"});
    m.SetTexture("_BlendTex", TextureAsset{"b"});
    EXPECT_EQ(m.textureProperties.size(), 1u);
    EXPECT_EQ(m.GetTexture("_BlendTex").name, "b");
}
}  // namespace
