/*
 * Runs score popups through their whole life on a stepped clock: BringItForward writes the score
 * into both text meshes, then the popup zooms in, rises, shrinks and is destroyed. Popups started
 * in the same frame take turns. The component types are registered before a popup is built, and
 * its text meshes are attached before it is started.
 */
#include "display/ScorePopupItem.h"

#include <array>

#include "display/DisplayTypes.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "support/EngineTest.h"

class ScorePopupItemTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterRenderExtrasTypes();
        RegisterDisplayTypes();
    }
    ScorePopupItem& MakePopup() {
        GameObject& o = World::CreateObject("popup");
        auto* item = o.AddComponent<ScorePopupItem>();
        item->myTextMesh = o.AddComponent<TextMesh>();
        GameObject& shadow = World::CreateObject("shadow", &o.transform());
        item->myShadowTextMeshLeft = shadow.AddComponent<TextMesh>();
        return *item;
    }
};

TEST_F(ScorePopupItemTest, PopupsStartedTogetherZoomInOneAfterAnother) {
    std::array<ScorePopupItem*, 3> items{&MakePopup(), &MakePopup(), &MakePopup()};
    Frames(1);
    // Starting at zero scale keeps a popup invisible, so x above 0 marks its turn.
    EXPECT_EQ(items[0]->transform().localScale(), Vector3(0, 0, 1));
    double t0 = Time::time();
    for (int i = 0; i < 3; ++i) items[i]->BringItForward(10 * (i + 1));
    EXPECT_EQ(items[1]->myTextMesh->text, "20");
    EXPECT_EQ(items[1]->myShadowTextMeshLeft->text, "20");

    std::array<double, 3> shown{-1, -1, -1};
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        for (int i = 0; i < 3; ++i)
            if (shown[i] < 0 && items[i]->transform().localScale().x > 0)
                shown[i] = Time::time() - t0;
    }
    // The third popup is due at 0.15 s; it may show up to one frame late, and 1e-6 absorbs
    // rounding.
    for (int i = 0; i < 3; ++i) {
        double due = 0.05 * (i + 1);
        EXPECT_GE(shown[i], due - 1e-6) << i;
        EXPECT_LT(shown[i], due + 1.0 / 60 + 1e-6) << i;
    }
}

TEST_F(ScorePopupItemTest, APopupRisesShrinksAndIsGone) {
    ScorePopupItem& item = MakePopup();
    // The reference turns false once the object is destroyed, while item would dangle.
    ObjectRef popup = item.gameObject().ref();
    Frames(1);
    item.BringItForward(5);
    Frames(20);  // zoomed in after 0.05 s, fully grown 0.3 s later
    EXPECT_NEAR(popup->transform().localScale().x, 1.0f, 0.05f);
    EXPECT_GT(popup->transform().position().y, 0.5f);
    // 31 frames are about 0.52 s, just before the end at 0.05 + 0.3 + 0.2 = 0.55 s; five more
    // reach 0.6 s.
    Frames(11);  // zoom-out begins 0.3 s after the zoom-in; the object goes 0.2 s later
    EXPECT_TRUE(popup);
    Frames(5);
    EXPECT_FALSE(popup);
}
