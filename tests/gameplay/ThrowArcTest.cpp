// The arc the aim guide draws against the flight of a real throw of the same swipe: step for
// step the same, up to the first contact, and ending where the ball first touches something.
#include <map>

#include "gameplay/RoundFixture.h"
#include "gameplay/ThrowArc.h"

namespace {
// A can on a shelf straight ahead, a second one on a shelf off to the right.
const char* kShelves = R"(
  {"name": "Shelf", "position": [0, 1, 6], "scale": [1.2, 0.1, 0.8], "components": [{"type": "BoxCollider"}]},
  {"name": "Side shelf", "position": [2.5, 1.6, 8], "scale": [1.2, 0.1, 0.8], "components": [{"type": "BoxCollider"}]},
  {"name": "Targets", "children": [
    {"prefab": "Can", "name": "Can A", "position": [0, 1.3, 6]},
    {"prefab": "Can", "name": "Can B", "position": [2.5, 1.9, 8]}]})";
}  // namespace

class ThrowArcTest : public RoundTest {
protected:
    struct Flight {
        std::map<int, Vector3> at;  // the ball's centre by physics steps since the throw
        int firstContactStep = -1;  // the step after which it had touched something
    };

    /// Throws the ball in hand with a pointer swipe and follows it until its first contact.
    Flight Throw(const Vector3& from, const Vector3& to) {
        BallControl* ball = GameController::currentBallObject.Get();
        Flight f;
        std::int64_t down = Time::frameCount() + 1;
        runtime->scriptedInput()->Add(
            ScriptedEvent::At(ScriptedEvent::Type::PointerDown, down, from));
        runtime->scriptedInput()->Add(
            ScriptedEvent::At(ScriptedEvent::Type::PointerUp, down + 3, to));
        std::uint64_t thrownAt = 0;
        for (int i = 0; i < 400; ++i) {
            Frames(1);
            if (thrownAt == 0) {
                if (BallControl::ballUsedCount == 1) thrownAt = Physics::stepCount();
                continue;
            }
            int n = static_cast<int>(Physics::stepCount() - thrownAt);
            if (!ball->canUpdate) {
                f.firstContactStep = n;
                break;
            }
            f.at[n] = ball->transform().position();
        }
        return f;
    }
};

TEST_F(ThrowArcTest, TheArcIsTheFlightOfTheSameSwipeUntilItsFirstContact) {
    struct Case {
        int width, height;
        Vector2 swipe;        // in pixels from the lower middle of the screen
        const char* touches;  // what the ball first touches
    } cases[] = {
        {540, 960, {0, 190}, "Can A"},     // straight at the can ahead
        {540, 960, {0, 60}, "floor"},      // short: down on the floor before the shelf
        {540, 960, {0, 460}, "wallBack"},  // long: over everything
        {1280, 720, {150, 212}, "Can B"},  // across and up to the can on the side shelf
        {340, 1000, {0, 120}, "Can A"},    // a narrow screen, its swipes corrected
    };
    for (const Case& c : cases) {
        Start(c.width, c.height);
        ASSERT_TRUE(LoadInline(kShelves));
        BallControl* ball = WaitForBall();
        ASSERT_NE(ball, nullptr);
        Vector3 from(static_cast<float>(c.width) / 2, static_cast<float>(c.height) * 0.15f, 0);
        Vector3 to = from + Vector3(c.swipe, 0);
        ThrowArc arc;
        ASSERT_TRUE(ThrowArc::ForSwipe(*ball, from, to, arc)) << c.touches;
        ASSERT_TRUE(arc.touches) << c.touches;
        ASSERT_NE(arc.contactObject.Get(), nullptr);
        EXPECT_EQ(arc.contactObject.Get()->name(), c.touches) << c.width << "x" << c.height;

        Flight flight = Throw(from, to);
        ASSERT_GT(flight.at.size(), 5u) << c.touches;
        // every whole step before the contact: the arc's point is where the ball was
        int lastWhole = static_cast<int>(arc.points.size()) - 2;
        for (auto& [step, position] : flight.at) {
            ASSERT_LE(step, lastWhole) << c.touches << ": the ball flew on past the arc's end";
            EXPECT_LT(glm::length(position - arc.points[static_cast<std::size_t>(step)]), 1e-3f)
                << c.touches << " step " << step;
        }
        // and the ball touched something in the step in which the arc ends
        EXPECT_EQ(flight.firstContactStep, lastWhole + 1) << c.touches;
    }
}
