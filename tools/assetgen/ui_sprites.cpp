/*
 * Paints the interface's sprites from code and packs them into one square atlas, with a text index
 * saying where each one went. Sprites() holds the catalogue, each entry pairing a size and borders
 * with a function that paints a canvas of just that size. Pack() turns the catalogue into
 * positions. MakeUiAtlas() and MakeUiAtlasIndex() each build and pack the catalogue anew and share
 * no state, so image and index agree only because both steps give the same result every time.
 * Painters work from back to front: shadow, outline or rim, face, then shine or marks.
 */
#include "ui_sprites.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "stable_math.h"
#include "ui_paint.h"

namespace assetgen {

namespace {

// ---- Palette ----
constexpr glm::vec4 kInk{0.07f, 0.15f, 0.30f, 1.0f};
constexpr glm::vec4 kShadowInk{0.02f, 0.06f, 0.16f, 0.38f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kOrange{0.98f, 0.55f, 0.16f, 1.0f};
constexpr glm::vec4 kOrangeLip{0.80f, 0.34f, 0.07f, 1.0f};
constexpr glm::vec4 kSecondary{0.95f, 0.97f, 1.0f, 1.0f};
constexpr glm::vec4 kSecondaryLip{0.60f, 0.70f, 0.84f, 1.0f};
constexpr glm::vec4 kBubbleBlue{0.09f, 0.32f, 0.62f, 0.96f};
constexpr glm::vec4 kSkyRim{0.62f, 0.84f, 1.0f, 1.0f};
constexpr glm::vec4 kCream{0.99f, 0.98f, 0.95f, 1.0f};
constexpr glm::vec4 kPanelRim{0.78f, 0.90f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.78f, 0.15f, 1.0f};
constexpr glm::vec4 kGoldRim{0.86f, 0.50f, 0.05f, 1.0f};
constexpr glm::vec4 kTrackBlue{0.05f, 0.16f, 0.32f, 0.85f};
constexpr glm::vec4 kFocused{1.0f, 0.95f, 0.75f, 1.0f};
constexpr glm::vec4 kFieldRim{0.66f, 0.75f, 0.88f, 1.0f};
constexpr glm::vec4 kSkin{1.0f, 0.84f, 0.68f, 1.0f};
constexpr glm::vec4 kSleeve{0.20f, 0.55f, 0.95f, 1.0f};

// Gap between sprites in the atlas, so that filtering never reads a neighbour. [Units: pixels]
constexpr int kGutter = 8;

// Replaces the alpha instead of scaling it: kShadowInk at 0.25 has alpha 0.25, not 0.38 * 0.25.
glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

// Nine-slice borders in the order the index writes them. The catalogue fills them by position, so
// {72, 64, 72, 64} means 72 at the sides and 64 at bottom and top.
struct Borders {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// One catalogue entry. `name` and `track` are bare pointers, here to string literals, and go into
// a space-separated index, so neither may contain a space. A null `track` leaves the last field
// out.
struct SpriteArt {
    const char* name;
    int width;
    int height;
    Borders borders;
    const char* track;
    std::function<void(Canvas&)> paint;
};

// ---- Faces ----

// A rounded face with a soft shadow below, a rim of `rimWidth` in `rim` and a face inside it,
// within `margin` of the sprite's edges.
void PaintFramedFace(Canvas& canvas, float margin, float radius, float rimWidth, glm::vec4 rim,
                     glm::vec4 face) {
    const glm::vec2 size(canvas.Width(), canvas.Height());
    const glm::vec2 centre = size * 0.5f;
    // For the 240-pixel panel with margin 16, half is 104 and the corners end 72 pixels in, within
    // its 80-pixel borders. The shadow, 6 lower and blurred by 10, uses up exactly the 16 pixels
    // below.
    const glm::vec2 half = size * 0.5f - glm::vec2(margin);
    canvas.Shadow(RoundBox(centre, half, radius), {0.0f, -6.0f}, 10.0f, kShadowInk);
    canvas.Fill(RoundBox(centre, half, radius), rim);
    // Taking the rim off both the size and the radius keeps the corner arcs concentric, so the rim
    // is equally wide all round: radius 56 outside and 48 inside for a rim of 8.
    canvas.Fill(RoundBox(centre, half - glm::vec2(rimWidth), radius - rimWidth), face);
}

// A button face on a darker lip, with a shine along its top.
void PaintButton(Canvas& canvas, glm::vec4 face, glm::vec4 lip) {
    const float w = static_cast<float>(canvas.Width());
    const float h = static_cast<float>(canvas.Height());
    // At 240 x 176, half is (108, 70) and the face spans y 24 to 164. The lip is the same box 10
    // lower, so 10 pixels of it show below the face.
    const glm::vec2 half(w * 0.5f - 12.0f, (h - 36.0f) * 0.5f);
    const glm::vec2 faceCentre(w * 0.5f, 24.0f + half.y);
    constexpr float kRadius = 40.0f;
    canvas.Shadow(RoundBox(faceCentre - glm::vec2(0.0f, 10.0f), half, kRadius), {0.0f, -4.0f}, 8.0f,
                  kShadowInk);
    canvas.Fill(RoundBox(faceCentre - glm::vec2(0.0f, 10.0f), half, kRadius), lip);
    canvas.Fill(RoundBox(faceCentre, half, kRadius), face);
    // On a 240-pixel button the shine starts at x = 42 and its round end stops at 56, so the
    // 72-pixel side borders keep it from stretching. Change one and the other must follow.
    const glm::vec2 shineHalf(half.x - 30.0f, 14.0f);
    canvas.Fill(RoundBox({w * 0.5f, faceCentre.y + half.y - 26.0f}, shineHalf, 14.0f),
                WithAlpha(kWhite, 0.3f));
}

// A pill of the sprite's height, inset by `inset`, with a shine on its upper part.
void PaintPill(Canvas& canvas, float inset, glm::vec4 color, bool shadow) {
    const glm::vec2 size(canvas.Width(), canvas.Height());
    const glm::vec2 half = size * 0.5f - glm::vec2(inset);
    // A radius of half the height makes the ends half circles. The side borders must reach past
    // them: inset 8 plus radius 52 is the toast's 60.
    const Shape pill = RoundBox(size * 0.5f, half, half.y);
    if (shadow) {
        canvas.Shadow(pill, {0.0f, -4.0f}, 6.0f, kShadowInk);
    }
    canvas.Fill(pill, color);
    canvas.Fill(Intersect(RoundBox(size * 0.5f + glm::vec2(0.0f, half.y * 0.45f),
                                   {half.x - half.y * 0.5f, half.y * 0.22f}, half.y * 0.22f),
                          pill),
                WithAlpha(kWhite, 0.28f));
}

// ---- Icons ----

// A white icon with a dark outline and a soft shadow; `marks` are painted in ink over it.
void PaintIcon(Canvas& canvas, const Shape& shape, const Shape& marks = {}) {
    constexpr float kOutline = 6.0f;
    // The outline is the shape grown by 6, and the shadow falls 5 lower with a blur of 5, so a
    // shape needs 16 free pixels below it and 11 at the sides.
    canvas.Shadow(Grow(shape, kOutline), {0.0f, -5.0f}, 5.0f, kShadowInk);
    canvas.Fill(Grow(shape, kOutline), kInk);
    canvas.Fill(shape, kWhite);
    // The default is an empty function, and calling that would throw.
    if (marks) {
        canvas.Fill(marks, kInk);
    }
}

// An icon with a slash across it, outlined so that it reads over the icon.
void PaintCrossedOut(Canvas& canvas, const Shape& shape) {
    PaintIcon(canvas, shape);
    // Runs from bottom left to top right of a 192-pixel icon. Its own ink edge goes on after the
    // icon's white, which keeps white from touching white.
    const Shape slash = Capsule({40.0f, 40.0f}, {152.0f, 152.0f}, 9.0f);
    canvas.Fill(Grow(slash, 6.0f), kInk);
    canvas.Fill(slash, kWhite);
}

Shape Speaker() {
    return Union({RoundBox({52.0f, 96.0f}, {18.0f, 22.0f}, 5.0f),
                  Polygon({{62.0f, 76.0f}, {104.0f, 44.0f}, {104.0f, 148.0f}, {62.0f, 116.0f}})});
}

// Arcs of sound to the right of (112, 96).
Shape SoundWaves() {
    const glm::vec2 centre(104.0f, 96.0f);
    auto arc = [centre](float radius) {
        // Each arc is a ring 12 wide, cut by a box from x = 114 to 174 whose height grows with the
        // radius: 18.7 above and below the middle for 26, 36 for 50.
        return Intersect(
            Outline(Circle(centre, radius), 6.0f),
            Intersect(RoundBox(centre + glm::vec2(40.0f, 0.0f), {30.0f, radius * 0.72f}, 0.0f),
                      RoundBox(centre, {200.0f, 200.0f}, 0.0f)));
    };
    return Union({arc(26.0f), arc(50.0f)});
}

Shape MusicNote() {
    return Union({Ellipse({66.0f, 56.0f}, {24.0f, 18.0f}), Ellipse({134.0f, 72.0f}, {24.0f, 18.0f}),
                  Capsule({84.0f, 58.0f}, {84.0f, 150.0f}, 7.0f),
                  Capsule({152.0f, 74.0f}, {152.0f, 166.0f}, 7.0f),
                  Polygon({{80.0f, 138.0f}, {156.0f, 154.0f}, {156.0f, 174.0f}, {80.0f, 158.0f}})});
}

Shape Phone() {
    return RoundBox({96.0f, 96.0f}, {30.0f, 54.0f}, 12.0f);
}

Shape PhoneScreen() {
    return RoundBox({96.0f, 100.0f}, {19.0f, 36.0f}, 4.0f);
}

Shape Shakes() {
    auto zigzag = [](float x, float sign) {
        // `sign` mirrors the strokes about x = 96: the left ones run between 46 and 58, the right
        // ones between 146 and 134, so both bend towards the phone and back.
        return Union({Capsule({x, 60.0f}, {x - 12.0f * sign, 78.0f}, 5.0f),
                      Capsule({x - 12.0f * sign, 78.0f}, {x, 96.0f}, 5.0f),
                      Capsule({x, 96.0f}, {x - 12.0f * sign, 114.0f}, 5.0f),
                      Capsule({x - 12.0f * sign, 114.0f}, {x, 132.0f}, 5.0f)});
    };
    return Union({zigzag(46.0f, -1.0f), zigzag(146.0f, 1.0f)});
}

Shape RestartArrow() {
    const glm::vec2 centre(96.0f, 96.0f);
    constexpr float kRadius = 50.0f;
    const glm::vec2 gapStart(Cosf(0.35f), Sinf(0.35f));  // the arc's end, about 20 degrees
    const glm::vec2 gapEnd(Cosf(1.4f), Sinf(1.4f));      // its start, about 80 degrees
    auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    const Shape ring = Outline(Circle(centre, kRadius), 11.0f);
    const Shape arc = [=](glm::vec2 p) {
        const glm::vec2 q = p - centre;
        // Both cross products are positive only between the two directions, so `min` is positive
        // in that wedge and `max` cuts it out of the ring. The directions have length 1, so the
        // products are distances in pixels, which gives the cut the same soft edge as other
        // shapes.
        return std::max(ring(p), std::min(cross(gapStart, q), cross(q, gapEnd)));
    };
    const glm::vec2 end = centre + gapStart * kRadius;
    const glm::vec2 along(-gapStart.y, gapStart.x);
    // The base lies across the ring where the arc ends, 26 either way along the radius, and the
    // tip points 30 into the gap, counterclockwise.
    const Shape head =
        Polygon({end + gapStart * 26.0f, end + along * 30.0f, end - gapStart * 26.0f});
    return Union({arc, head});
}

Shape ExitDoor() {
    const Shape frame = Subtract(RoundBox({78.0f, 96.0f}, {38.0f, 58.0f}, 8.0f),
                                 RoundBox({82.0f, 96.0f}, {26.0f, 46.0f}, 2.0f));
    // The box opens the right wall from y = 70 to 122. The arrow's shaft fills 86 to 106, leaving
    // 16 on each side, enough for the 6-pixel outlines of wall and shaft.
    return Union({Subtract(frame, RoundBox({116.0f, 96.0f}, {12.0f, 26.0f}, 0.0f)),
                  Capsule({92.0f, 96.0f}, {142.0f, 96.0f}, 10.0f),
                  Polygon({{134.0f, 66.0f}, {172.0f, 96.0f}, {134.0f, 126.0f}})});
}

Shape Fish() {
    return Union({Ellipse({84.0f, 96.0f}, {58.0f, 38.0f}),
                  Polygon({{128.0f, 96.0f}, {170.0f, 136.0f}, {162.0f, 96.0f}, {170.0f, 56.0f}})});
}

Shape Scissors() {
    return Union({Outline(Circle({50.0f, 62.0f}, 20.0f), 7.0f),
                  Outline(Circle({50.0f, 130.0f}, 20.0f), 7.0f),
                  Capsule({66.0f, 74.0f}, {166.0f, 124.0f}, 9.0f),
                  Capsule({66.0f, 118.0f}, {166.0f, 68.0f}, 9.0f)});
}

void PaintHand(Canvas& canvas) {
    const Shape hand = Union({
        Capsule({88.0f, 100.0f}, {88.0f, 168.0f}, 15.0f),  // the pointing finger
        RoundBox({104.0f, 76.0f}, {40.0f, 36.0f}, 20.0f),  // the palm
        Capsule({70.0f, 82.0f}, {48.0f, 108.0f}, 13.0f),   // the thumb
        Circle({112.0f, 104.0f}, 14.0f), Circle({130.0f, 98.0f}, 13.0f),
        Circle({144.0f, 86.0f}, 12.0f),  // the folded fingers
    });
    const Shape cuff = RoundBox({104.0f, 30.0f}, {42.0f, 16.0f}, 8.0f);
    // Shadow and outline take hand and cuff as one shape, so no ink runs across the wrist. The
    // fills then go on separately, the cuff last, over the palm's lower edge.
    canvas.Shadow(Grow(Union({hand, cuff}), 6.0f), {0.0f, -5.0f}, 5.0f, kShadowInk);
    canvas.Fill(Grow(Union({hand, cuff}), 6.0f), kInk);
    canvas.Fill(hand, [](glm::vec2 p) {
        return glm::mix(kSkin, glm::vec4(1.0f, 0.93f, 0.85f, 1.0f), SmoothStep(60.0f, 170.0f, p.y));
    });
    canvas.Fill(cuff, kSleeve);
}

// Ten corners, 36 degrees apart, take the outer and inner radius in turn: i = 0 is the top point
// at 90 degrees, i = 1 the notch at 126.
Shape StarShape(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> corners;
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(kPi) * (0.5f + 0.2f * static_cast<float>(i));
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back(centre + radius * glm::vec2(Cosf(angle), Sinf(angle)));
    }
    return Polygon(std::move(corners));
}

void PaintStar(Canvas& canvas) {
    const glm::vec2 centre(96.0f, 92.0f);
    const Shape star = Grow(StarShape(centre, 80.0f, 34.0f), 4.0f);
    canvas.Shadow(star, {0.0f, -6.0f}, 6.0f, kShadowInk);
    canvas.Fill(star, kGoldRim);
    canvas.Fill(Grow(star, -7.0f), [](glm::vec2 p) {
        return glm::mix(kGold, glm::vec4(1.0f, 0.93f, 0.55f, 1.0f), SmoothStep(60.0f, 150.0f, p.y));
    });
}

// ---- Marks and the joystick ----

void PaintDoneMark(Canvas& canvas) {
    const glm::vec2 c(120.0f, 120.0f);
    canvas.Shadow(Circle(c, 100.0f), {0.0f, -6.0f}, 8.0f, kShadowInk);
    canvas.Fill(Circle(c, 100.0f), kGoldRim);
    canvas.Fill(Circle(c, 90.0f), [](glm::vec2 p) {
        return glm::mix(kGold, glm::vec4(1.0f, 0.9f, 0.45f, 1.0f), SmoothStep(80.0f, 200.0f, p.y));
    });
    const Shape check = Union({Capsule({76.0f, 122.0f}, {106.0f, 90.0f}, 12.0f),
                               Capsule({106.0f, 90.0f}, {164.0f, 152.0f}, 12.0f)});
    canvas.Fill(Grow(check, 5.0f), kInk);
    canvas.Fill(check, kWhite);
}

void PaintTodoMark(Canvas& canvas) {
    const glm::vec2 c(120.0f, 120.0f);
    canvas.Shadow(Circle(c, 96.0f), {0.0f, -5.0f}, 8.0f, WithAlpha(kShadowInk, 0.25f));
    // Both layers are see-through and add up: 0.35 ink over 0.25 shadow gives 0.35 + 0.25 * 0.65,
    // about 0.51.
    canvas.Fill(Circle(c, 88.0f), WithAlpha(kInk, 0.35f));
    canvas.Fill(Outline(Circle(c, 88.0f), 9.0f), WithAlpha(kWhite, 0.92f));
}

void PaintJoystickRing(Canvas& canvas) {
    const glm::vec2 c(320.0f, 320.0f);
    // A ring-shaped shadow stays off the middle. Its outer edge at 306, moved 6 down and blurred
    // by 8, ends 320 below the centre, just at the canvas's edge.
    canvas.Shadow(Outline(Circle(c, 296.0f), 10.0f), {0.0f, -6.0f}, 8.0f,
                  WithAlpha(kShadowInk, 0.25f));
    canvas.Fill(Circle(c, 290.0f), WithAlpha(kInk, 0.28f));
    canvas.Fill(Outline(Circle(c, 290.0f), 12.0f), WithAlpha(kWhite, 0.8f));
    // Arrows that show the four ways the handle goes.
    for (int i = 0; i < 4; ++i) {
        const float angle = static_cast<float>(kPi) * 0.5f * static_cast<float>(i);
        const glm::vec2 out(Cosf(angle), Sinf(angle));
        const glm::vec2 side(-out.y, out.x);
        const glm::vec2 tip = c + out * 250.0f;
        canvas.Fill(
            Grow(Polygon({tip, tip - out * 36.0f + side * 34.0f, tip - out * 36.0f - side * 34.0f}),
                 3.0f),
            WithAlpha(kWhite, 0.7f));
    }
}

void PaintJoystickHandle(Canvas& canvas) {
    const glm::vec2 c(160.0f, 160.0f);
    canvas.Shadow(Circle(c, 136.0f), {0.0f, -10.0f}, 12.0f, kShadowInk);
    canvas.Fill(Circle(c, 136.0f), WithAlpha(kSecondaryLip, 0.95f));
    // The face sits 6 above the base, so the base shows 4 pixels at the top and 16 at the bottom,
    // like the side of a thick disc.
    canvas.Fill(Circle(c + glm::vec2(0.0f, 6.0f), 126.0f), [](glm::vec2 p) {
        return glm::mix(glm::vec4(0.86f, 0.91f, 0.98f, 0.97f), glm::vec4(1.0f, 1.0f, 1.0f, 0.97f),
                        SmoothStep(60.0f, 280.0f, p.y));
    });
}

// ---- Controls ----

void PaintField(Canvas& canvas, glm::vec4 rim, glm::vec4 face, float rimWidth) {
    const glm::vec2 size(canvas.Width(), canvas.Height());
    // With 4 of margin and radius 24 the corners end 28 pixels in, within the 40- and 36-pixel
    // borders of the sprites painted here.
    const glm::vec2 half = size * 0.5f - glm::vec2(4.0f);
    canvas.Fill(RoundBox(size * 0.5f, half, 24.0f), rim);
    canvas.Fill(RoundBox(size * 0.5f, half - glm::vec2(rimWidth), 24.0f - rimWidth), face);
}

void PaintCheck(Canvas& canvas) {
    const glm::vec2 size(canvas.Width(), canvas.Height());
    canvas.Fill(RoundBox(size * 0.5f, size * 0.5f - glm::vec2(4.0f), 22.0f), kOrange);
    const Shape check = Union({Capsule({34.0f, 62.0f}, {54.0f, 40.0f}, 9.0f),
                               Capsule({54.0f, 40.0f}, {88.0f, 82.0f}, 9.0f)});
    canvas.Fill(check, kWhite);
}

void PaintKnob(Canvas& canvas) {
    const glm::vec2 c(48.0f, 48.0f);
    canvas.Shadow(Circle(c, 38.0f), {0.0f, -4.0f}, 5.0f, kShadowInk);
    canvas.Fill(Circle(c, 38.0f), kSecondaryLip);
    canvas.Fill(Circle(c + glm::vec2(0.0f, 2.0f), 34.0f), kWhite);
}

// ---- The catalogue ----

std::vector<SpriteArt> Sprites() {
    // These are 192 square without borders, the size that the icon shapes' fixed coordinates
    // assume.
    auto icon = [](const char* name, std::function<void(Canvas&)> paint) {
        return SpriteArt{name, 192, 192, {}, nullptr, std::move(paint)};
    };
    // The order here matters: Pack() uses it to place sprites of equal height.
    std::vector<SpriteArt> sprites = {
        {"joystick_bg", 640, 640, {}, nullptr, PaintJoystickRing},
        {"joystick_handle", 320, 320, {}, nullptr, PaintJoystickHandle},
        {"panel",
         240,
         240,
         {80, 80, 80, 80},
         nullptr,
         [](Canvas& c) { PaintFramedFace(c, 16.0f, 56.0f, 8.0f, kPanelRim, kCream); }},
        {"bubble",
         240,
         240,
         {80, 80, 80, 80},
         nullptr,
         [](Canvas& c) { PaintFramedFace(c, 16.0f, 56.0f, 7.0f, kSkyRim, kBubbleBlue); }},
        {"button",
         240,
         176,
         {72, 64, 72, 64},
         nullptr,
         [](Canvas& c) { PaintButton(c, kOrange, kOrangeLip); }},
        {"button_secondary",
         240,
         176,
         {72, 64, 72, 64},
         nullptr,
         [](Canvas& c) { PaintButton(c, kSecondary, kSecondaryLip); }},
        {"sublevel_done", 240, 240, {}, nullptr, PaintDoneMark},
        {"sublevel_todo", 240, 240, {}, nullptr, PaintTodoMark},
        {"toast",
         200,
         120,
         {60, 60, 60, 60},
         nullptr,
         [](Canvas& c) { PaintPill(c, 8.0f, WithAlpha(kTrackBlue, 0.82f), true); }},
        {"gauge_track",
         200,
         100,
         {50, 50, 50, 50},
         nullptr,
         [](Canvas& c) {
             // The white pill stays visible as a 6-pixel rim round the blue one. gauge_fill has
             // the same size and an inset of 10, so it leaves 4 pixels of blue around it when
             // drawn over this.
             PaintPill(c, 0.0f, WithAlpha(kWhite, 0.9f), false);
             const glm::vec2 size(c.Width(), c.Height());
             const glm::vec2 half = size * 0.5f - glm::vec2(6.0f);
             c.Fill(RoundBox(size * 0.5f, half, half.y), kTrackBlue);
         }},
        {"gauge_fill",
         200,
         100,
         {50, 50, 50, 50},
         "gauge_track",
         [](Canvas& c) { PaintPill(c, 10.0f, kWhite, false); }},
        {"field",
         160,
         120,
         {40, 40, 40, 40},
         nullptr,
         [](Canvas& c) { PaintField(c, kFieldRim, kWhite, 4.0f); }},
        {"field_focused",
         160,
         120,
         {40, 40, 40, 40},
         nullptr,
         [](Canvas& c) { PaintField(c, kOrange, kFocused, 6.0f); }},
        {"toggle_box",
         120,
         120,
         {36, 36, 36, 36},
         nullptr,
         [](Canvas& c) { PaintField(c, kFieldRim, kWhite, 4.0f); }},
        {"toggle_check", 120, 120, {}, nullptr, PaintCheck},
        {"slider_track",
         160,
         48,
         {24, 24, 24, 24},
         nullptr,
         [](Canvas& c) { PaintPill(c, 2.0f, WithAlpha(kWhite, 0.45f), false); }},
        {"slider_fill",
         160,
         48,
         {24, 24, 24, 24},
         nullptr,
         [](Canvas& c) { PaintPill(c, 2.0f, kOrange, false); }},
        {"slider_knob", 96, 96, {}, nullptr, PaintKnob},
        icon("icon_cut", [](Canvas& c) { PaintIcon(c, Scissors()); }),
        icon("icon_close",
             [](Canvas& c) {
                 PaintIcon(c, Union({Capsule({50.0f, 50.0f}, {142.0f, 142.0f}, 15.0f),
                                     Capsule({50.0f, 142.0f}, {142.0f, 50.0f}, 15.0f)}));
             }),
        icon("icon_pause",
             [](Canvas& c) {
                 PaintIcon(c, Union({RoundBox({70.0f, 96.0f}, {17.0f, 54.0f}, 8.0f),
                                     RoundBox({122.0f, 96.0f}, {17.0f, 54.0f}, 8.0f)}));
             }),
        icon("icon_play",
             [](Canvas& c) {
                 PaintIcon(c,
                           Grow(Polygon({{68.0f, 48.0f}, {150.0f, 96.0f}, {68.0f, 144.0f}}), 8.0f));
             }),
        icon("icon_sound_on",
             [](Canvas& c) {
                 PaintIcon(c, Union({Speaker(), SoundWaves()}));
             }),
        icon("icon_sound_off",
             [](Canvas& c) {
                 PaintCrossedOut(c, Union({Speaker(), SoundWaves()}));
             }),
        icon("icon_music_on", [](Canvas& c) { PaintIcon(c, MusicNote()); }),
        icon("icon_music_off", [](Canvas& c) { PaintCrossedOut(c, MusicNote()); }),
        icon("icon_vibration_on",
             [](Canvas& c) {
                 PaintIcon(c, Union({Phone(), Shakes()}), PhoneScreen());
             }),
        icon("icon_vibration_off",
             [](Canvas& c) {
                 // PaintCrossedOut takes no marks, so the screen is cut out of the shape instead.
                 // The outline inks 6 pixels into the hole, and the slash goes over it.
                 PaintCrossedOut(c, Subtract(Union({Phone(), Shakes()}), PhoneScreen()));
             }),
        icon("icon_restart", [](Canvas& c) { PaintIcon(c, RestartArrow()); }),
        icon("icon_quit", [](Canvas& c) { PaintIcon(c, ExitDoor()); }),
        icon("icon_fish",
             [](Canvas& c) {
                 PaintIcon(c, Fish(), Circle({62.0f, 104.0f}, 8.0f));
             }),
        icon("hand", PaintHand),
        icon("star", PaintStar),
    };
    return sprites;
}

// `art` points into the vector given to Pack(), which must outlive the placements and stay
// unchanged.
struct Placement {
    const SpriteArt* art;
    int x;
    int y;
};

// Shelves from the top, tallest sprites first (ties by name), so every run packs alike.
std::vector<Placement> Pack(const std::vector<SpriteArt>& sprites) {
    std::vector<const SpriteArt*> order;
    for (const SpriteArt& art : sprites) {
        order.push_back(&art);
    }
    // Only the height is compared; the stable sort keeps equal heights in catalogue order, so the
    // layout depends on nothing else.
    std::stable_sort(order.begin(), order.end(),
                     [](const SpriteArt* a, const SpriteArt* b) { return a->height > b->height; });
    std::vector<Placement> placed;
    int x = kGutter;
    int y = kGutter;
    int shelf = 0;
    for (const SpriteArt* art : order) {
        // The gutter counts on the right too, and ending exactly at the limit is allowed:
        // field_focused lands at x = 1880, and 1880 + 160 + 8 = 2048 still fits.
        if (x + art->width + kGutter > kUiAtlasSize) {
            x = kGutter;
            // `shelf` is the tallest sprite of the row being closed: after joystick_bg's row, y
            // goes from 8 to 8 + 640 + 8 = 656.
            y += shelf + kGutter;
            shelf = 0;
        }
        if (y + art->height + kGutter > kUiAtlasSize) {
            throw std::logic_error("the interface's sprites do not fit their atlas");
        }
        placed.push_back({art, x, y});
        x += art->width + kGutter;
        shelf = std::max(shelf, art->height);
    }
    return placed;
}

}  // namespace

// Each sprite gets its own canvas, so a blur that reaches past the sprite's edge is cut off there
// instead of marking a neighbour. Canvas rows and placements both count from the top, so the copy
// needs no flip.
Image MakeUiAtlas() {
    const std::vector<SpriteArt> sprites = Sprites();
    Image atlas(kUiAtlasSize);
    for (const Placement& place : Pack(sprites)) {
        Canvas canvas(place.art->width, place.art->height);
        place.art->paint(canvas);
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                atlas.Set(place.x + x, place.y + y, canvas.At(x, y));
            }
        }
    }
    return atlas;
}

std::string MakeUiAtlasIndex() {
    const std::vector<SpriteArt> sprites = Sprites();
    std::ostringstream index;
    index << "atlas " << kUiAtlasSize << " 2\n";
    for (const Placement& place : Pack(sprites)) {
        const SpriteArt& art = *place.art;
        // Gives, for example, "gauge_fill 472 1056 200 100 50 50 50 50 gauge_track".
        index << art.name << ' ' << place.x << ' ' << place.y << ' ' << art.width << ' '
              << art.height << ' ' << art.borders.left << ' ' << art.borders.bottom << ' '
              << art.borders.right << ' ' << art.borders.top;
        if (art.track != nullptr) {
            index << ' ' << art.track;
        }
        index << '\n';
    }
    return index.str();
}

}  // namespace assetgen
