/*
 * Checks where canvas elements end up, by comparing computed rects, scale factors and line counts
 * with values worked out by hand. Most tests build elements through the fixture, change a screen,
 * scaler, fitter or text setting, and recompute before reading the result; one loads a scene from
 * JSON and also clicks its button. ForceUpdateCanvases brings the layout up to date without
 * running a frame, so it has to come between a change and the reading of a rect.
 */
#include <gtest/gtest.h>

#include "engine/canvas/CanvasFixture.h"
#include "engine/gl/text/TextLayout.h"
#include "platform/AspectRatioFitter.h"
#include "platform/CanvasText.h"

namespace {
// The 0.01 tolerance allows for float rounding in the scale. `what` names the case, since the
// tables are checked in loops.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}
}  // namespace

class CanvasLayoutTest : public CanvasFixture {};

TEST_F(CanvasLayoutTest, ElementsFollowAnchorsPivotsAndScalesOnEveryScreen) {
    RectTransform& panel =
        Element("Panel", nullptr, Vector2(0), Vector2(1), Vector2(0), Vector2(0));
    // The insets run left, bottom, right, top: on 1080 x 1920 they leave 1080 - 80 = 1000 across
    // and 1920 - 300 = 1620 up, starting at (40, 100).
    panel.Stretch(40, 100, 40, 200);
    // Anchor and pivot are both the top right corner, so the offset moves that corner: the panel's
    // (1040, 1720) becomes (1030, 1710), and taking off the size gives (930, 1660).
    RectTransform& corner = Element("Corner", &panel.gameObject(), Vector2(1), Vector2(1),
                                    Vector2(-10, -10), Vector2(100, 50), Vector2(1, 1));
    RectTransform& squash = Element("Squash", &panel.gameObject(), Vector2(0.5f), Vector2(0.5f),
                                    Vector2(0), Vector2(200, 100));
    // Local scale shrinks the element about its pivot, here the centre. Its 200 x 100 shows as 100
    // x 50 around the panel's middle (540, 910), which puts the corner at (490, 885).
    squash.transform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
    struct Case {
        int width, height;
        float match;
        Rect panel, corner, squash;  // screen pixels
    };
    const Case cases[] = {
        {1080, 1920, 0, {40, 100, 1000, 1620}, {930, 1660, 100, 50}, {490, 885, 100, 50}},
        {540, 960, 0, {20, 50, 500, 810}, {465, 830, 50, 25}, {245, 442.5f, 50, 25}},
        // 16:9 landscape following the height: a canvas 3413.3 units wide.
        {1280,
         720,
         1,
         {15, 37.5f, 1250, 607.5f},
         {1223.75f, 622.5f, 37.5f, 18.75f},
         {621.25f, 331.875f, 37.5f, 18.75f}},
    };
    for (const auto& c : cases) {
        Screen::Set(c.width, c.height);
        // Match 0 scales by width and 1 by height. The landscape case uses 720 / 1920 = 0.375, so
        // the panel's left inset of 40 units becomes 15 pixels.
        scaler->matchWidthOrHeight = c.match;
        Canvas::ForceUpdateCanvases();
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        ExpectRect(panel.screenRect(), c.panel, what + " panel");
        ExpectRect(corner.screenRect(), c.corner, what + " corner");
        ExpectRect(squash.screenRect(), c.squash, what + " squash");
    }
    // Hidden subtrees are left out of the layout and of the drawing list.
    panel.gameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(canvas->elements().empty());
}

TEST_F(CanvasLayoutTest, ScalerBlendsWidthAndHeightInLogSpace) {
    struct Case {
        CanvasScaleMode mode;
        Vector2 reference;
        float match, width, height, factor;
    };
    // The blend multiplies powers of the two ratios. For 1280 x 720 at 0.5 they are 1.185 and
    // 0.375, and the square root of their product is 0.6667. A zero reference width must still
    // give a finite factor, here 1.
    const Case cases[] = {
        {CanvasScaleMode::ScaleWithScreenSize, {1080, 1920}, 0, 1080, 2340, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, {1080, 1920}, 1, 1080, 2340, 1.21875f},
        {CanvasScaleMode::ScaleWithScreenSize, {1080, 1920}, 0.5f, 1280, 720, 0.6666667f},
        // Twice as wide and half as tall as authored: the blend lands on 1, not on the mean.
        {CanvasScaleMode::ScaleWithScreenSize, {1080, 1920}, 0.5f, 2160, 960, 1.0f},
        {CanvasScaleMode::ScaleWithScreenSize, {1080, 1920}, 7, 1080, 3840, 2.0f},  // clamped
        {CanvasScaleMode::ScaleWithScreenSize, {0, 1920}, 0.5f, 1080, 1920, 1.0f},
        {CanvasScaleMode::ConstantPixelSize, {1080, 1920}, 0, 1080, 1920, 2.0f},
    };
    for (const auto& c : cases) {
        scaler->uiScaleMode = c.mode;
        scaler->referenceResolution = c.reference;
        scaler->matchWidthOrHeight = c.match;
        // Set for each case, though only ConstantPixelSize is meant to return it; the other mode
        // works from the screen size alone.
        scaler->scaleFactor = 2;
        EXPECT_NEAR(scaler->FactorFor(c.width, c.height), c.factor, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST_F(CanvasLayoutTest, AspectFitterShapesTheElementInsideItsParent) {
    RectTransform& parent = Element("Parent", nullptr, Vector2(0), Vector2(0), Vector2(100, 200),
                                    Vector2(1000, 500), Vector2(0));
    RectTransform& child = Element("Child", &parent.gameObject(), Vector2(0.5f), Vector2(0.5f),
                                   Vector2(0), Vector2(400, 300));
    auto* fitter = child.gameObject().AddComponent<AspectRatioFitter>();
    struct Case {
        AspectMode mode;
        float ratio;
        Rect rect;  // canvas units
    };
    // The parent spans 100..1100 by 200..700, so the child is centred on (600, 450). Fitting ratio
    // 4 takes the full width of 1000 and a height of 250, from y = 325; enveloping ratio 1 takes
    // 1000 x 1000 and reaches down to -50.
    const Case cases[] = {
        {AspectMode::None, 1, {400, 300, 400, 300}},
        {AspectMode::WidthControlsHeight, 2, {400, 350, 400, 200}},
        {AspectMode::HeightControlsWidth, 0.5f, {525, 300, 150, 300}},
        {AspectMode::FitInParent, 1, {350, 200, 500, 500}},
        {AspectMode::EnvelopeParent, 1, {100, -50, 1000, 1000}},
        {AspectMode::FitInParent, 4, {100, 325, 1000, 250}},
        {AspectMode::FitInParent, 0, {350, 200, 500, 500}},  // no ratio reads as 1
    };
    // The cases share one child, and the fitter must leave its authored size alone:
    // HeightControlsWidth starts from a height of 300 again, although the case before it showed
    // the child 200 high.
    for (const auto& c : cases) {
        fitter->aspectMode = c.mode;
        fitter->aspectRatio = c.ratio;
        Canvas::ForceUpdateCanvases();
        ExpectRect(child.rect(), c.rect, std::to_string(static_cast<int>(c.mode)));
    }
}

TEST_F(CanvasLayoutTest, TextWrapsBetweenWordsToItsRectWidth) {
    RectTransform& box =
        Element("Box", nullptr, Vector2(0.5f), Vector2(0.5f), Vector2(0), Vector2(400, 300));
    auto* text = box.gameObject().AddComponent<CanvasText>();
    text->fontSize = 40;
    text->text = "Knock every <color=red>can</color> off the shelf before the balls run out";
    Canvas::ForceUpdateCanvases();
    // The width is passed in by the caller, so the rect has to be laid out before this call.
    const TextLayoutResult& wrapped = text->Layout(box.rect().width);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.blockMax.x - wrapped.blockMin.x, 400.0f);
    EXPECT_TRUE(wrapped.errors.empty());  // tags survive the line breaks
    text->wrap = false;
    EXPECT_EQ(text->Layout(box.rect().width).lineCount, 1);
    text->text = "Two\nlines";
    // A newline in the text breaks the line even with wrapping off.
    EXPECT_EQ(text->Layout(box.rect().width).lineCount, 2);
}

TEST_F(CanvasLayoutTest, ASceneFileDeclaresAPanelAsTheCanvasPageShows) {
    ASSERT_TRUE(engine->LoadSceneFromJson(R"({"objects": [
      {"name": "ScreenController", "components": [{"type": "CanvasReceiver"}]},
      {"name": "Overlay", "components": [
         {"type": "Canvas", "fields": {"sortingOrder": 10}},
         {"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}}],
       "children": [
         {"name": "Panel", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [860, 1000]}},
            {"type": "CanvasImage", "fields": {"color": "#FFF8EC", "cornerRadius": 48, "type": "Sliced"}}],
          "children": [
            {"name": "OkButton", "components": [
               {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                    "anchoredPosition": [0, 130], "sizeDelta": [480, 150]}},
               {"type": "CanvasImage", "fields": {"color": "#FFB02E", "cornerRadius": 75}},
               {"type": "CanvasButton", "fields": {"target": {"path": "ScreenController"}}}]}]}]}]})",
                                          "overlay"));
    Screen::Set(540, 960);
    Frames(1);
    GameObject* ok = World::Find("Overlay/Panel/OkButton");
    ASSERT_NE(ok, nullptr);
    Canvas::ForceUpdateCanvases();
    // Half the authored resolution: the panel's bottom is 460 units below the centre.
    Rect r = ok->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(r.x, 150, 0.01f);
    // From the bottom, in pixels at scale 0.5: 480 is the screen's middle, 250 half the panel's
    // height, 65 the button's offset of 130 units and 37.5 half its height of 150, which gives
    // 257.5.
    EXPECT_NEAR(r.y, 480 - 250 + 65 - 37.5f, 0.01f);
    EXPECT_NEAR(r.width, 240, 0.01f);
    ASSERT_TRUE(script.LoadJson(R"([{"frame": 0, "type": "click", "target": "OkButton"}])", "tap"));
    Frames(3);
    // The button's target is the ScreenController declared in the scene file, so the recorder is
    // looked up by name instead of through the fixture's `receiver`.
    auto* handler = World::Find("ScreenController")->GetComponent<CanvasReceiver>();
    EXPECT_EQ(handler->clicks, std::vector<std::string>{"OkButton"});
}
