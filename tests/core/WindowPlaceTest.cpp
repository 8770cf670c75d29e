/*
 * Checks keepWindowOnScreen on its own, against one fixed screen and one minimum size. Each case
 * pairs a stored rectangle with the rectangle it should open as, and the test prints the case's
 * name on a mismatch.
 */
#include "core/WindowPlace.h"

#include <QRect>
#include <QSize>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// A screen of 800 × 600 whose available area starts below a 25-pixel menu bar, and a
// window that may not be smaller than 600 × 570.
const QRect kScreen(0, 25, 800, 575);
const QSize kMinimum(600, 570);

struct PlaceCase {
  const char* what;
  QRect stored;
  QRect opened;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.what; }

class WindowPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowPlaceTest, KeepsTheWindowOnTheScreen) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(keepWindowOnScreen(c.stored, kScreen, kMinimum), c.opened) << c.what;
}

// A window left wholly off the screen is pulled back just far enough: at 900 on an 800-wide
// screen, 800 − 640 gives a left of 160. Past the bottom, 600 − 580 = 20 falls above the 25-pixel
// bar, so the top becomes 25. A window that still partly shows stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Places, WindowPlaceTest,
    ::testing::Values(
        PlaceCase{"inside", {40, 60, 640, 580}, {40, 60, 640, 580}},
        PlaceCase{"above and left", {-50, -20, 640, 580}, {0, 25, 640, 580}},
        PlaceCase{"inside, reaching past the far edges", {700, 500, 640, 580}, {700, 500, 640, 580}},
        PlaceCase{"past the right edge", {900, 60, 640, 580}, {160, 60, 640, 580}},
        PlaceCase{"on the right edge, not a pixel showing", {800, 60, 640, 580}, {160, 60, 640, 580}},
        PlaceCase{"past the bottom edge", {40, 700, 640, 580}, {40, 25, 640, 580}},
        PlaceCase{"wider than the screen, past its edge", {900, 60, 1000, 580}, {0, 60, 1000, 580}},
        PlaceCase{"no size", {40, 60, 0, 0}, {40, 60, 600, 570}},
        PlaceCase{"no size, far off", {5000, 4000, 0, 0}, {200, 30, 600, 570}},
        PlaceCase{"negative size", {40, 60, -5, -5}, {40, 60, 600, 570}}));

}  // namespace
