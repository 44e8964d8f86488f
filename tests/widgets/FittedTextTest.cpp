// A canvas text that fits whatever it is given: a short text keeps its size, a longer one shrinks
// to fit its box, and one too long even at the floor size scrolls inside it, by a drag or by
// itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/CanvasFixture.h"
#include "platform/CanvasText.h"
#include "widgets/FittedText.h"
#include "widgets/WidgetTypes.h"

namespace {
class FittedTextTest : public CanvasFixture {
protected:
    void SetUp() override {
        RegisterWidgetTypes();
        CanvasFixture::SetUp();
        RectTransform& box =
            Element("Box", nullptr, Vector2(0.5f), Vector2(0.5f), Vector2(0), Vector2(600, 300));
        rect = &box;
        text = box.gameObject().AddComponent<CanvasText>();
        text->fontSize = 40;
        fitted = box.gameObject().AddComponent<FittedText>();
        fitted->minFontSize = 20;
    }
    static std::string Words(int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += i ? " word" : "word";
        return out;
    }
    RectTransform* rect = nullptr;
    CanvasText* text = nullptr;
    FittedText* fitted = nullptr;
};

TEST_F(FittedTextTest, ItKeepsItsSizeShrinksToFitThenScrollsAtTheFloor) {
    struct Row {
        int words;
        const char* what;
    };
    for (const Row row : {Row{5, "fits"}, Row{60, "shrinks"}, Row{400, "scrolls"}}) {
        SCOPED_TRACE(row.what);
        text->text = Words(row.words);
        Frames(1);
        const float height = text->LaidOutHeight(rect->rect().width);
        if (row.words == 5) {
            EXPECT_FLOAT_EQ(text->fontSize, 40.0f);
            EXPECT_FALSE(fitted->scrolls());
        } else if (row.words == 60) {
            EXPECT_LT(text->fontSize, 40.0f);
            EXPECT_GT(text->fontSize, 20.0f);
            EXPECT_LE(height, 300.0f);
            EXPECT_FALSE(fitted->scrolls());
            EXPECT_FALSE(text->clipToRect);
        } else {
            EXPECT_FLOAT_EQ(text->fontSize, 20.0f) << "no smaller than the floor";
            EXPECT_TRUE(fitted->scrolls());
            EXPECT_TRUE(text->clipToRect) << "no line drawn outside the box";
            EXPECT_NEAR(fitted->overflow(), height - 300.0f, 0.5f);
        }
    }
}

TEST_F(FittedTextTest, ATooLongTextScrollsByADragWithinItsEndsAndByItselfWhenLeftAlone) {
    text->text = Words(400);
    Frames(1);
    ASSERT_TRUE(fitted->scrolls());
    EXPECT_FLOAT_EQ(text->scrollOffset, 0.0f) << "it starts at its first line";
    // A drag up by 100 pixels shows what comes below (one canvas unit is one pixel here).
    Play(R"([{"frame": 10, "type": "pointerDown", "x": 540, "y": 900},
             {"frame": 11, "type": "pointerMove", "x": 540, "y": 950},
             {"frame": 12, "type": "pointerMove", "x": 540, "y": 1000},
             {"frame": 13, "type": "pointerUp", "x": 540, "y": 1000}])",
         14);
    EXPECT_NEAR(text->scrollOffset, 100.0f, 1.0f);
    fitted->ScrollBy(-1000);
    EXPECT_FLOAT_EQ(text->scrollOffset, 0.0f);
    fitted->ScrollBy(100000);
    EXPECT_FLOAT_EQ(text->scrollOffset, fitted->overflow()) << "not past its end";

    // Left alone (keys or a remote only) it moves on by itself after a pause.
    fitted->ScrollBy(-1000);
    Frames(static_cast<int>(FittedText::kAutoScrollPauseSeconds * 60) - 30);
    EXPECT_FLOAT_EQ(text->scrollOffset, 0.0f) << "resting a moment after the drag";
    Frames(90);
    EXPECT_GT(text->scrollOffset, 0.0f);
}
}  // namespace
