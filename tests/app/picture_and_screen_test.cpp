/*
 * Checks the screen area that palettes are kept in, taken from the virtual or the primary screen,
 * and the picture margins that an equation's spacing entries 57 to 60 give once converted to a
 * unit and scaled.
 */
#include "app/clipboard/picture_margins.h"
#include "app/palettes/work_area.h"

#include <gtest/gtest.h>

#include "model/tree/ceqn.h"
#include "platform/platform_doubles.h"

namespace {

TEST(WorkArea, PrimaryScreenOrVirtualScreen) {
  const myrect virtual_area = get_work_area({6, 1920, 1080, myrect(-1280, 0, 1280, 1024)});
  EXPECT_TRUE(virtual_area.equals(myrect(-1280, 5, 1230, 954)));
  const myrect primary_area = get_work_area({5, 1024, 768, myrect(-1280, 0, 1280, 1024)});
  EXPECT_TRUE(primary_area.equals(myrect(0, 5, 974, 693)));
  // Positions outside the area move to its nearest edge, and those inside stay.
  EXPECT_EQ(clamp_x_to_area(-2000, virtual_area), -1280);
  EXPECT_EQ(clamp_x_to_area(2000, virtual_area), 1230);
  EXPECT_EQ(clamp_x_to_area(100, virtual_area), 100);
  EXPECT_EQ(clamp_y_to_area(0, virtual_area), 5);
  EXPECT_EQ(clamp_y_to_area(1000, virtual_area), 954);
}

TEST(PictureMargins, EntriesInTheUnitScaledByTheRate) {
  installed_doubles doubles;
  ceqn equation(nullptr);
  equation.set_spacing(57, cunit(cunit::pt, 3));
  equation.set_spacing(58, cunit(cunit::pt, 4.9f));
  equation.set_spacing(59, cunit(cunit::in, 1));
  equation.set_spacing(60, cunit(cunit::pt, 0));
  const myrect margins = get_picture_margins(&equation, cunit::pt, 250);
  EXPECT_EQ(margins.left, 7);    // 3 x 2.5 = 7.5
  // Without that cut, 4.9 x 2.5 would give 12.
  EXPECT_EQ(margins.right, 10);  // 4.9 truncated to 4 first
  // 1 inch is 72 points, times 2.5.
  EXPECT_EQ(margins.top, 180);
  EXPECT_EQ(margins.bottom, 0);
  EXPECT_TRUE(get_picture_margins(nullptr, cunit::pt, 250).equals(myrect()));
}

}  // namespace
