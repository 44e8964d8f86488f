/*
 * A dialog is shown and hidden with and without the zoom, and its place, scale, tilt and active
 * state are read at set frames. Each test starts from the hidden dialog that SetUp leaves, and
 * works out its expected values from the position and scale given there.
 */
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "screens/GenericDialogController.h"

// A dialog made at (2, 3, 1) with a scale of 2.
class DialogTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        GameObject& o = World::CreateObject("Dialog");
        o.transform().SetPosition(Vector3(2, 3, 1));
        // Not 1, so a zoom that ended at unit scale instead of the dialog's own would fail.
        o.transform().SetLocalScale(Vector3(2));
        dialog = o.AddComponent<GenericDialogController>();
        Frames(1);
    }
    GameObject& object() { return dialog->gameObject(); }
    GenericDialogController* dialog = nullptr;
};

TEST_F(DialogTest, ZoomsInFromTheScreenCentreAndOutAgain) {
    ASSERT_FALSE(object().activeSelf()) << "hidden from the start";
    dialog->Show(true, true);
    EXPECT_TRUE(GenericDialogController::isDialogVisible());
    // No frame has run since Show, so this is the zoom's starting state, as is the 1 degree tilt
    // below.
    EXPECT_FLOAT_EQ(object().transform().localScale().x, 0.0f);
    const Vector3 centre = object().transform().position();
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.z, -9.0f, 1e-4f) << "one unit in front of the camera";
    EXPECT_NEAR(object().transform().eulerAngles().x, 1.0f, 1e-3f);

    Frames(31);  // just past 0.5 s
    EXPECT_NEAR(object().transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(object().transform().eulerAngles().x, 0.0f, 1e-3f);

    dialog->Show(false, false);
    EXPECT_FALSE(GenericDialogController::isDialogVisible()) << "the record changes at once";
    EXPECT_TRUE(object().activeSelf());
    // About 0.27 s: the scale is already down to 0 while the object waits to be switched off. The
    // next 16 frames bring the total to 0.53 s.
    Frames(16);
    EXPECT_NEAR(object().transform().localScale().x, 0.0f, 1e-4f);
    Frames(16);
    EXPECT_FALSE(object().activeSelf()) << "switched off 0.5 s after the hide";
}

TEST_F(DialogTest, ShownInPlaceItSitsOneUnitAboveWhereItWasMade) {
    dialog->Show(true, false);
    const Vector3 at = object().transform().position();
    EXPECT_FLOAT_EQ(at.x, 2.0f);
    // Made at y 3, plus the one unit.
    EXPECT_FLOAT_EQ(at.y, 4.0f);
    EXPECT_FLOAT_EQ(at.z, 1.0f);
    EXPECT_FLOAT_EQ(object().transform().localScale().x, 2.0f) << "no zoom from full scale";
}
