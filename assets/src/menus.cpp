// The menu-like scenes: privacy notice, title screen (sky, girl, kite, rays), settings buttons, loading and results.
#include <cmath>
#include <string>
#include <vector>

#include "draw.h"
#include "flavours.h"
#include "pack.h"
#include "titles.h"

namespace assetgen {

namespace {

void softBackground(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  (void)w;
}

// Little scoops, cones and stars scattered over a background.
void scatterTreats(cairo_t* cr, double w, double h, std::uint32_t seed, double alpha) {
  Rand rnd(seed);
  cairo_push_group(cr);
  for (double y = 30; y < h; y += 90)
    for (double x = 30 + std::fmod(y, 180.0) / 2; x < w; x += 120) {
      double px = x + rnd.range(-20, 20), py = y + rnd.range(-20, 20);
      int kind = int(rnd.next() * 3);
      if (kind == 0) {
        scoopBall(cr, flavourOfTub(1 + int(rnd.next() * 12)), px, py, 14);
      } else if (kind == 1) {
        flat(cr, [&](cairo_t* k) { starPath(k, px, py, 12, 5, 5, rnd.range(0, 1)); }, pal::white, 1.5);
      } else {
        flat(cr, [&](cairo_t* k) { heartPath(k, px, py, 9); }, pal::white, 1.5);
      }
    }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// ---- privacy notice ----
void privacyNotice(cairo_t* cr, double w, double h) {
  softBackground(cr, w, h, hex(0xFFE3EC), hex(0xFFF6E8));
  scatterTreats(cr, w, h, 3, 0.35);
  auto card = [&](cairo_t* k) { roundRect(k, 90, 50, w - 180, 470, 36); };
  dropShadow(cr, card, 0, 6, 0.25);
  blob(cr, card, pal::white, 3, 4);
  logo(cr, "Scoopalo", w / 2, 108, 52);
  text(cr, "Your privacy", w / 2, 178, 30, hex(0x35B3A8), pal::white, 0);
  const char* lines[] = {"Scoopalo keeps just two things, and only on this device:",
                         "the coins you earn and the levels you have opened.",
                         "It collects nothing about you and sends nothing anywhere.",
                         "Tap OK to play, or open the full privacy policy."};
  double y = 232;
  for (const char* l : lines) {
    text(cr, l, w / 2, y, 21, hex(0x4A2A24), pal::white, 0, false);
    y += 36;
  }
}

void wordButton(cairo_t* cr, double w, double h, const std::string& word, Rgb c) {
  pillButton(cr, 3, 3, w - 6, h - 8, c, Face::normal);
  text(cr, word, w / 2, h / 2 - 2, fitSize(cr, word, w - 20, 22), pal::white, darker(c, 0.5), 2);
}

// ---- title screen ----
void titleGround(cairo_t* cr, double w, double h) {
  // rolling hills in front of the sky (the sky itself is another picture, behind)
  auto hill = [&](double y0, double amp, double phase, Rgb c) {
    blob(cr, [&](cairo_t* k) {
      cairo_move_to(k, -10, h);
      for (double x = -10; x <= w + 10; x += 8) cairo_line_to(k, x, y0 + amp * std::sin(x / 170 + phase));
      cairo_line_to(k, w + 10, h);
      cairo_close_path(k);
    }, c, 2.5, 6);
  };
  hill(h - 250, 22, 0.5, hex(0xA8E08A));
  hill(h - 170, 18, 2.0, hex(0x84D070));
  hill(h - 95, 14, 4.0, hex(0x6CC45E));
  Rand rnd(11);
  const Rgb petals[] = {pal::white, pal::butter, pal::pink, pal::lavender};
  for (int i = 0; i < 34; ++i) {
    double x = rnd.range(10, w - 10), y = rnd.range(h - 150, h - 10);
    Rgb c = petals[i % 4];
    for (int p = 0; p < 5; ++p) {
      double a = p * 2 * M_PI / 5;
      flat(cr, [&](cairo_t* k) { ellipse(k, x + std::cos(a) * 5, y + std::sin(a) * 5, 3.6, 3.6); }, c, 0.8);
    }
    flat(cr, [&](cairo_t* k) { ellipse(k, x, y, 2.6, 2.6); }, pal::gold, 0.8);
  }
}

void titleSky(cairo_t* cr, double w, double h) { softBackground(cr, w, h, hex(0x8FD3F7), hex(0xFFE6F0)); }

void cloud(cairo_t* cr, double w, double h) {
  blob(cr, [&](cairo_t* k) {
    ellipse(k, w * 0.5, h * 0.58, w * 0.36, h * 0.3);
    ellipse(k, w * 0.3, h * 0.62, w * 0.2, h * 0.24);
    ellipse(k, w * 0.72, h * 0.62, w * 0.22, h * 0.26);
    ellipse(k, w * 0.45, h * 0.4, w * 0.2, h * 0.3);
    ellipse(k, w * 0.62, h * 0.36, w * 0.15, h * 0.22);
  }, pal::white, 0, 5);
}

void kite(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  set(cr, pal::outline);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, w / 2, 64);
  cairo_curve_to(cr, w / 2 + 14, 80, w / 2 - 12, 96, w / 2 + 4, h - 2);
  cairo_stroke(cr);
  cairo_restore(cr);
  for (int i = 0; i < 3; ++i) {
    double y = 76 + i * 11, x = w / 2 + (i % 2 ? -4 : 6);
    flat(cr, [&](cairo_t* k) {
      cairo_move_to(k, x, y);
      cairo_line_to(k, x - 7, y - 4);
      cairo_line_to(k, x - 7, y + 4);
      cairo_close_path(k);
      cairo_move_to(k, x, y);
      cairo_line_to(k, x + 7, y - 4);
      cairo_line_to(k, x + 7, y + 4);
      cairo_close_path(k);
    }, i % 2 ? pal::butter : pal::hotPink, 1.2);
  }
  auto diamond = [&](cairo_t* k) {
    cairo_move_to(k, w / 2, 4);
    cairo_line_to(k, w - 8, 26);
    cairo_line_to(k, w / 2, 66);
    cairo_line_to(k, 8, 26);
    cairo_close_path(k);
  };
  blob(cr, diamond, pal::hotPink, 2.2, 4);
  cairo_save(cr);
  cairo_new_path(cr);
  diamond(cr);
  cairo_clip(cr);
  set(cr, pal::butter);
  cairo_move_to(cr, w / 2, 0);
  cairo_line_to(cr, w, 26);
  cairo_line_to(cr, w / 2, 26);
  cairo_close_path(cr);
  cairo_move_to(cr, w / 2, 66);
  cairo_line_to(cr, 0, 26);
  cairo_line_to(cr, w / 2, 26);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void rays(cairo_t* cr, double w, double h) {
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 40, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.5);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0.0);
  for (int i = 0; i < 18; ++i) {
    double a0 = i * 2 * M_PI / 18, a1 = a0 + M_PI / 18;
    cairo_move_to(cr, w / 2, h / 2);
    cairo_arc(cr, w / 2, h / 2, w / 2, a0, a1);
    cairo_close_path(cr);
  }
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void soapBubble(cairo_t* cr, double w, double h) {
  double r = w / 2 - 2;
  cairo_pattern_t* g = cairo_pattern_create_radial(w * 0.4, h * 0.35, r * 0.1, w / 2, h / 2, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.1);
  cairo_pattern_add_color_stop_rgba(g, 0.8, 0.75, 0.9, 1, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.95, 0.6);
  ellipse(cr, w / 2, h / 2, r, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  ellipse(cr, w / 2, h / 2, r, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  gloss(cr, w * 0.36, h * 0.32, r * 0.3, r * 0.16, 0.85);
}

// The girl on the title screen, holding up a double cone; her eyes are holes for the moving pupils.
constexpr double kGirlEyeX = 259.01065, kGirlEyeUp = 365.4152, kGirlEyeGap = 28, kGirlHoleRx = 15, kGirlHoleRy = 18;
constexpr int kGirlW = 430, kGirlH = 520;

void girl(cairo_t* cr, double w, double h) {
  const Rgb skin = hex(0xFFD9C0), hair = hex(0x9A4A24), dress = hex(0xFF8FB3);
  double ex = kGirlEyeX, ey = h - kGirlEyeUp, hx = ex, hy = ey + 10, R = 84;
  // long hair behind
  blob(cr, [&](cairo_t* k) { roundRect(k, hx - R - 18, hy - R - 14, 2 * R + 36, 2 * R + 120, 90); }, hair, 3, 8);
  // dress
  auto body = [&](cairo_t* k) {
    cairo_move_to(k, hx - 60, hy + R - 6);
    cairo_curve_to(k, hx - 120, hy + R + 10, hx - 150, h - 40, hx - 160, h + 4);
    cairo_line_to(k, hx + 160, h + 4);
    cairo_curve_to(k, hx + 150, h - 40, hx + 120, hy + R + 10, hx + 60, hy + R - 6);
    cairo_close_path(k);
  };
  blob(cr, body, dress, 3, 8);
  cairo_save(cr);
  cairo_new_path(cr);
  body(cr);
  cairo_clip(cr);
  set(cr, pal::white, 0.85);
  for (double y = hy + R + 30; y < h; y += 34)
    for (double x = std::fmod(y, 68.0) / 2; x < w; x += 34) {
      ellipse(cr, x, y, 5, 5);
      cairo_fill(cr);
    }
  cairo_restore(cr);
  blob(cr, [&](cairo_t* k) { roundRect(k, hx - 16, hy + R - 24, 32, 34, 12); }, darker(skin, 0.1), 2.5, 2);
  // the raised arm with a double scoop cone
  blob(cr, [&](cairo_t* k) {
    cairo_move_to(k, hx - 90, hy + R + 30);
    cairo_curve_to(k, hx - 150, hy + R, hx - 150, hy + 20, hx - 140, hy - 20);
    cairo_line_to(k, hx - 116, hy - 14);
    cairo_curve_to(k, hx - 124, hy + 30, hx - 110, hy + R - 10, hx - 64, hy + R + 8);
    cairo_close_path(k);
  }, skin, 2.5, 4);
  double cx = hx - 128, cy = hy - 60;
  blob(cr, [&](cairo_t* k) {
    cairo_move_to(k, cx - 30, cy);
    cairo_line_to(k, cx + 30, cy);
    cairo_line_to(k, cx + 2, cy + 84);
    cairo_line_to(k, cx - 2, cy + 84);
    cairo_close_path(k);
  }, pal::waffle, 2.5, 5);
  scoopBall(cr, flavourOfTub(12), cx, cy - 10, 32);
  scoopBall(cr, flavourOfTub(11), cx + 2, cy - 52, 28);
  flat(cr, [&](cairo_t* k) { ellipse(k, cx + 2, cy - 84, 9, 9); }, hex(0xD8203A), 2);
  blob(cr, [&](cairo_t* k) { ellipse(k, cx - 4, cy + 14, 16, 14); }, skin, 2.5, 3);
  // head, ears, fringe and bow
  blob(cr, [&](cairo_t* k) { ellipse(k, hx - R + 2, hy + 8, 14, 20); }, skin, 2.5, 2);
  blob(cr, [&](cairo_t* k) { ellipse(k, hx + R - 2, hy + 8, 14, 20); }, skin, 2.5, 2);
  blob(cr, [&](cairo_t* k) { ellipse(k, hx, hy, R, R * 0.98); }, skin, 3, 4);
  blob(cr, [&](cairo_t* k) {
    cairo_move_to(k, hx - R - 6, hy - 6);
    cairo_curve_to(k, hx - R - 10, hy - R * 1.5, hx + R + 10, hy - R * 1.5, hx + R + 6, hy - 6);
    cairo_curve_to(k, hx + R * 0.6, hy - R * 0.62, hx - R * 0.2, hy - R * 0.8, hx - R - 6, hy - 6);
    cairo_close_path(k);
  }, hair, 3, 5);
  blob(cr, [&](cairo_t* k) {
    double bx = hx + R * 0.62, by = hy - R * 0.82;
    cairo_move_to(k, bx, by);
    cairo_line_to(k, bx - 26, by - 18);
    cairo_line_to(k, bx - 26, by + 14);
    cairo_close_path(k);
    cairo_move_to(k, bx, by);
    cairo_line_to(k, bx + 26, by - 18);
    cairo_line_to(k, bx + 26, by + 14);
    cairo_close_path(k);
  }, pal::hotPink, 2.5, 3);
  flat(cr, [&](cairo_t* k) { ellipse(k, hx + R * 0.62, hy - R * 0.82, 7, 7); }, pal::hotPink, 2.5);
  // cheeks, nose, big smile, brows
  cairo_save(cr);
  cairo_set_source_rgba(cr, 1, 0.45, 0.5, 0.3);
  ellipse(cr, hx - 52, ey + 36, 14, 8);
  ellipse(cr, hx + 52, ey + 36, 14, 8);
  cairo_fill(cr);
  set(cr, darker(skin, 0.3));
  cairo_set_line_width(cr, 3);
  cairo_new_path(cr);
  cairo_arc(cr, hx, ey + 30, 5, M_PI * 0.1, M_PI * 0.9);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 20, ey + 46);
  cairo_curve_to(cr, hx - 12, ey + 66, hx + 12, ey + 66, hx + 20, ey + 46);
  cairo_close_path(cr);
  set(cr, hex(0x8A2A2A));
  cairo_fill_preserve(cr);
  set(cr, darker(skin, 0.6));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  set(cr, darker(hair, 0.2));
  cairo_set_line_width(cr, 4);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, ex + s * kGirlEyeGap, ey - 8, 18, M_PI * 1.25, M_PI * 1.75);
    cairo_stroke(cr);
  }
  // the eye holes
  cairo_new_path(cr);
  for (int s = -1; s <= 1; s += 2) ellipse(cr, ex + s * kGirlEyeGap, ey, kGirlHoleRx + 2, kGirlHoleRy + 2);
  set(cr, darker(skin, 0.6));
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  for (int s = -1; s <= 1; s += 2) ellipse(cr, ex + s * kGirlEyeGap, ey, kGirlHoleRx, kGirlHoleRy);
  cairo_fill(cr);
  cairo_restore(cr);
}

void girlEyeWhites(cairo_t* cr, double w, double h) {
  for (int s = -1; s <= 1; s += 2)
    flat(cr, [&](cairo_t* k) { ellipse(k, w / 2 + s * kGirlEyeGap, h / 2, kGirlHoleRx + 4, kGirlHoleRy + 4); },
         pal::white, 0);
}

void girlPupils(cairo_t* cr, double w, double h) {
  for (int s = -1; s <= 1; s += 2) {
    double x = w / 2 + s * kGirlEyeGap, y = h / 2 + 1;
    flat(cr, [&](cairo_t* k) { ellipse(k, x, y, 10, 11.5); }, hex(0x5A3418), 0);
    flat(cr, [&](cairo_t* k) { ellipse(k, x, y, 6, 7); }, hex(0x140A06), 0);
    gloss(cr, x - 3.5, y - 4.5, 3, 3, 0.95);
  }
}

void girlEyelids(cairo_t* cr, double w, double h) {
  // the picture stands 8 points above the eyes, so the lids sit 8 below its centre
  const Rgb skin = hex(0xFFD9C0);
  for (int s = -1; s <= 1; s += 2) {
    double x = w / 2 + s * kGirlEyeGap, y = h / 2 + 8;
    flat(cr, [&](cairo_t* k) { ellipse(k, x, y, kGirlHoleRx + 5, kGirlHoleRy + 5); }, skin, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y - 5, 14, M_PI * 0.15, M_PI * 0.85);
    set(cr, darker(skin, 0.65));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// ---- buttons of the title screen and the settings overlay ----
void iconPlay(cairo_t* cr, double w, double h) {
  flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, w * 0.3, h * 0.18);
    cairo_line_to(k, w * 0.84, h * 0.5);
    cairo_line_to(k, w * 0.3, h * 0.82);
    cairo_close_path(k);
  }, pal::white, 3);
}
void iconStar(cairo_t* cr, double w, double h) {
  blob(cr, [&](cairo_t* k) { starPath(k, w / 2, h / 2 + 2, w * 0.46, w * 0.2, 5); }, pal::gold, 2.5, 3);
}
void iconGames(cairo_t* cr, double w, double h) {
  const Rgb c[4] = {pal::hotPink, pal::butter, pal::mint, pal::lavender};
  for (int i = 0; i < 4; ++i)
    blob(cr, [&](cairo_t* k) { roundRect(k, 6 + (i % 2) * (w / 2 - 4), 6 + (i / 2) * (h / 2 - 4), w / 2 - 8, h / 2 - 8, 5); },
         c[i], 2, 2);
}
void iconGear(cairo_t* cr, double cx, double cy, double r) {
  blob(cr, [&](cairo_t* k) {
    cairo_new_sub_path(k);
    for (int i = 0; i < 16; ++i) {
      double a0 = i * M_PI / 8, rr = (i % 2) ? r * 0.78 : r;
      cairo_line_to(k, cx + std::cos(a0 - 0.15) * rr, cy + std::sin(a0 - 0.15) * rr);
      cairo_line_to(k, cx + std::cos(a0 + 0.15) * rr, cy + std::sin(a0 + 0.15) * rr);
    }
    cairo_close_path(k);
    cairo_new_sub_path(k);
    cairo_arc_negative(k, cx, cy, r * 0.35, 2 * M_PI, 0);
  }, pal::white, 2, 2);
}
void iconNote(cairo_t* cr, double cx, double cy, double s, bool on) {
  cairo_save(cr);
  set(cr, pal::white);
  cairo_set_line_width(cr, s * 0.14);
  cairo_move_to(cr, cx - s * 0.1, cy + s * 0.35);
  cairo_line_to(cr, cx - s * 0.1, cy - s * 0.4);
  cairo_line_to(cr, cx + s * 0.4, cy - s * 0.5);
  cairo_line_to(cr, cx + s * 0.4, cy + s * 0.25);
  cairo_stroke(cr);
  ellipse(cr, cx - s * 0.25, cy + s * 0.38, s * 0.18, s * 0.14);
  ellipse(cr, cx + s * 0.25, cy + s * 0.28, s * 0.18, s * 0.14);
  cairo_fill(cr);
  cairo_restore(cr);
  if (!on) {
    cairo_save(cr);
    cairo_move_to(cr, cx - s * 0.5, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.5, cy + s * 0.5);
    set(cr, pal::red);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}
void iconSpeaker(cairo_t* cr, double cx, double cy, double s, bool on) {
  flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, cx - s * 0.45, cy - s * 0.15);
    cairo_line_to(k, cx - s * 0.25, cy - s * 0.15);
    cairo_line_to(k, cx, cy - s * 0.42);
    cairo_line_to(k, cx, cy + s * 0.42);
    cairo_line_to(k, cx - s * 0.25, cy + s * 0.15);
    cairo_line_to(k, cx - s * 0.45, cy + s * 0.15);
    cairo_close_path(k);
  }, pal::white, 0);
  cairo_save(cr);
  cairo_set_line_width(cr, s * 0.09);
  if (on) {
    set(cr, pal::white);
    for (int i = 1; i <= 2; ++i) {
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, s * 0.2 * i + s * 0.05, -0.8, 0.8);
      cairo_stroke(cr);
    }
  } else {
    set(cr, pal::red);
    cairo_set_line_width(cr, s * 0.12);
    cairo_move_to(cr, cx + s * 0.12, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.48, cy + s * 0.2);
    cairo_move_to(cr, cx + s * 0.48, cy - s * 0.2);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void settingButton(cairo_t* cr, double w, double h, int kind) {
  // 0 settings, 1 store page, 2 music on, 3 music off, 4 effects on, 5 effects off
  const Rgb colours[6] = {hex(0x9A5BE8), pal::hotPink, hex(0x5CC45A), grey(hex(0x5CC45A)), pal::blue, grey(pal::blue)};
  double r = std::min(w, h) / 2 - 3;
  roundButton(cr, w / 2, h / 2, r, colours[kind], Face::normal);
  switch (kind) {
    case 0: iconGear(cr, w / 2, h / 2, r * 0.62); break;
    case 1: flat(cr, [&](cairo_t* k) { starPath(k, w / 2, h / 2 + 1, r * 0.6, r * 0.27, 5); }, pal::white, 0); break;
    case 2: case 3: iconNote(cr, w / 2, h / 2, r * 1.1, kind == 2); break;
    default: iconSpeaker(cr, w / 2 + 2, h / 2, r * 1.2, kind == 4); break;
  }
}

// ---- loading scene ----
void loadingBackground(cairo_t* cr, double w, double h, int n) {
  const Rgb tops[6] = {hex(0xFFC2D6), hex(0xBDEFE0), hex(0xD9CCFF), hex(0xFFE8A8), hex(0xB8E4FF), hex(0xFFD2B8)};
  Rgb top = tops[n - 1], bottom = lighter(top, 0.55);
  softBackground(cr, w, h, top, bottom);
  // a different friendly pattern on each
  cairo_save(cr);
  set(cr, pal::white, 0.35);
  switch (n % 3) {
    case 0:
      for (double x = -h; x < w; x += 60) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 26, h);
        cairo_line_to(cr, x + 26 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
      }
      cairo_fill(cr);
      break;
    case 1:
      for (double y = 20; y < h; y += 40)
        for (double x = 20 + std::fmod(y, 80.0) / 2; x < w; x += 40) {
          ellipse(cr, x, y, 7, 7);
          cairo_fill(cr);
        }
      break;
    default:
      cairo_set_line_width(cr, 10);
      for (double y = 30; y < h; y += 60) {
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += 6) cairo_line_to(cr, x, y + 10 * std::sin(x / 30));
        cairo_stroke(cr);
      }
  }
  cairo_restore(cr);
  scatterTreats(cr, w, h, std::uint32_t(n * 17), 0.55);
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h * 0.45, 60, w / 2, h * 0.45, 380);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  text(cr, "Loading...", w / 2, h - 70, 26, darker(top, 0.5), pal::white, 3);
}

void barTrough(cairo_t* cr, double w, double h) {
  blob(cr, [&](cairo_t* k) { roundRect(k, 2, 2, w - 4, h - 4, (h - 4) / 2); }, pal::cream, 3, 3);
  flat(cr, [&](cairo_t* k) { roundRect(k, 12, h / 2 - 14, w - 24, 28, 14); }, hex(0xE8D8CC), 1.5);
}

void barFill(cairo_t* cr, double w, double h, int n) {
  const Rgb c[6] = {pal::hotPink, pal::teal, hex(0x9A5BE8), hex(0xFFB020), pal::blue, pal::orange};
  auto bar = [&](cairo_t* k) { roundRect(k, 1, 1, w - 2, h - 2, (h - 2) / 2); };
  blob(cr, bar, c[n - 1], 1.6, 3);
  cairo_save(cr);
  cairo_new_path(cr);
  bar(cr);
  cairo_clip(cr);
  set(cr, pal::white, 0.4);
  if (n % 2) {
    for (double x = -h; x < w; x += 18) {
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + 9, h);
      cairo_line_to(cr, x + 9 + h, 0);
      cairo_line_to(cr, x + h, 0);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
  } else {
    for (double x = 10; x < w; x += 18) {
      ellipse(cr, x, h / 2, 4, 4);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  gloss(cr, w / 2, h * 0.28, w * 0.45, h * 0.1, 0.45);
}

// ---- results ----
void resultBackground(cairo_t* cr, double w, double h) {
  softBackground(cr, w, h, hex(0xFFD6E4), hex(0xFFF3D6));
  cairo_save(cr);
  for (int i = 0; i < 24; ++i) {
    double a0 = i * 2 * M_PI / 24;
    cairo_move_to(cr, w / 2, h / 2);
    cairo_arc(cr, w / 2, h / 2, 900, a0, a0 + M_PI / 24);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  Rand rnd(5);
  const Rgb c[] = {pal::hotPink, pal::butter, pal::mint, pal::lavender, pal::sky};
  for (int i = 0; i < 60; ++i) {
    double x = rnd.range(0, w), y = rnd.range(0, h), a = rnd.range(0, M_PI);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, a);
    flat(cr, [&](cairo_t* k) { roundRect(k, -6, -3, 12, 6, 2); }, c[i % 5], 1);
    cairo_restore(cr);
  }
}

void resultPanel(cairo_t* cr, double w, double h, bool won) {
  auto card = [&](cairo_t* k) { roundRect(k, 6, 40, w - 12, h - 46, 40); };
  dropShadow(cr, card, 0, 6, 0.25);
  blob(cr, card, pal::white, 3, 5);
  Rgb ribbon = won ? pal::hotPink : hex(0x7A8AC8);
  blob(cr, [&](cairo_t* k) { roundRect(k, 70, 10, w - 140, 84, 36); }, ribbon, 3, 5);
  logo(cr, won ? "Level complete!" : "Time's up!", w / 2, 54, 46);
  if (won) {
    for (int i = -1; i <= 1; ++i)
      blob(cr, [&](cairo_t* k) { starPath(k, w / 2 + i * 62, 150 - (i == 0 ? 12 : 0), i == 0 ? 34 : 27, i == 0 ? 15 : 12, 5); },
           pal::gold, 2.5, 4);
  } else {
    // a melting cone: no shame, try again
    scoopBall(cr, flavourOfTub(12), w / 2, 140, 24);
    flat(cr, [&](cairo_t* k) {
      cairo_move_to(k, w / 2 - 22, 156);
      cairo_line_to(k, w / 2 + 22, 156);
      cairo_line_to(k, w / 2, 200);
      cairo_close_path(k);
    }, pal::waffle, 2);
    flat(cr, [&](cairo_t* k) { ellipse(k, w / 2 + 30, 196, 10, 4); }, flavourOfTub(12).base, 1.5);
  }
  // the coin row; the game writes the total at (360.9, 223.1) from the bottom
  double rowY = h - 223.14516;
  flat(cr, [&](cairo_t* k) { roundRect(k, w / 2 - 150, rowY - 24, 300, 48, 24); }, hex(0xFFF1D6), 2);
  text(cr, "Coins", w / 2 - 80, rowY, 24, hex(0x8A5A2A), pal::white, 0);
  coinIcon(cr, 296, rowY, 16);
}

void roundIconButton(cairo_t* cr, double w, double h, Face face) {
  roundButton(cr, w / 2, h / 2 + 2, w / 2 - 4, pal::orange, face);
}

void iconReplay(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2, w * 0.3, M_PI * 0.1, M_PI * 1.6);
  set(cr, darker(pal::orange, 0.5));
  cairo_set_line_width(cr, w * 0.2);
  cairo_stroke_preserve(cr);
  set(cr, pal::white);
  cairo_set_line_width(cr, w * 0.12);
  cairo_stroke(cr);
  cairo_restore(cr);
  double ax = w / 2 + w * 0.3 * std::cos(M_PI * 1.6), ay = h / 2 + w * 0.3 * std::sin(M_PI * 1.6);
  flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, ax - w * 0.16, ay - w * 0.12);
    cairo_line_to(k, ax + w * 0.16, ay - w * 0.02);
    cairo_line_to(k, ax - w * 0.04, ay + w * 0.2);
    cairo_close_path(k);
  }, pal::white, 2);
}
void iconNext(cairo_t* cr, double w, double h) {
  flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, w * 0.2, h * 0.38);
    cairo_line_to(k, w * 0.52, h * 0.38);
    cairo_line_to(k, w * 0.52, h * 0.2);
    cairo_line_to(k, w * 0.86, h * 0.5);
    cairo_line_to(k, w * 0.52, h * 0.8);
    cairo_line_to(k, w * 0.52, h * 0.62);
    cairo_line_to(k, w * 0.2, h * 0.62);
    cairo_close_path(k);
  }, pal::white, 2.5);
}
void iconHome(cairo_t* cr, double w, double h) {
  flat(cr, [&](cairo_t* k) {
    cairo_move_to(k, w * 0.5, h * 0.14);
    cairo_line_to(k, w * 0.88, h * 0.5);
    cairo_line_to(k, w * 0.76, h * 0.5);
    cairo_line_to(k, w * 0.76, h * 0.84);
    cairo_line_to(k, w * 0.24, h * 0.84);
    cairo_line_to(k, w * 0.24, h * 0.5);
    cairo_line_to(k, w * 0.12, h * 0.5);
    cairo_close_path(k);
  }, pal::white, 2.5);
  flat(cr, [&](cairo_t* k) { roundRect(k, w * 0.42, h * 0.6, w * 0.16, h * 0.24, 3); }, pal::orange, 1.5);
}

}  // namespace

void addMenuArt(Pack& pack) {
  pack.picture("Privacy_Policy/privacy.png", 960, 640, privacyNotice);
  pack.picture("Privacy_Policy/ok_button.png", 120, 44, [](cairo_t* cr, double w, double h) {
    wordButton(cr, w, h, "OK", hex(0x5CC45A));
  });
  pack.picture("Privacy_Policy/privacy_button.png", 150, 44, [](cairo_t* cr, double w, double h) {
    wordButton(cr, w, h, "Privacy Policy", pal::blue);
  });
  pack.picture("main Scene/bg.png", 960, 640, titleGround);
  pack.picture("main Scene/sky.png", 960, 640, titleSky);
  pack.picture("main Scene/cloud.png", 186, 84, cloud);
  pack.picture("main Scene/kite.png", 90, 112, kite);
  pack.picture("main Scene/raise.png", 1500, 1500, rays);
  pack.picture("main Scene/girl.png", kGirlW, kGirlH, girl);
  pack.picture("main Scene/eyeBall.png", 100, 50, girlEyeWhites);
  pack.picture("main Scene/lense.png", 100, 50, girlPupils);
  pack.picture("main Scene/closeEyes.png", 106, 70, girlEyelids);
  pack.picture("main Scene/text.png", 520, 190, [](cairo_t* cr, double w, double h) {
    logo(cr, "Scoopalo", w / 2, h / 2 - 8, 110);
    text(cr, "ice cream shop", w / 2, h - 22, 26, hex(0xF0588C), pal::white, 4);
  });
  pack.picture("main Scene/bubble1.png", 48, 48, soapBubble);
  pack.picture("main Scene/bubble2.png", 36, 36, soapBubble);
  pack.picture("main Scene/bubble3.png", 28, 28, soapBubble);
  pack.picture("main Scene/play/1.png", 96, 86, [](cairo_t* cr, double w, double h) {
    roundButton(cr, w / 2, h / 2, h / 2 - 3, hex(0x5CC45A), Face::normal);
  });
  pack.picture("main Scene/play/2.png", 96, 86, [](cairo_t* cr, double w, double h) {
    roundButton(cr, w / 2, h / 2, h / 2 - 3, hex(0x5CC45A), Face::pressed);
  });
  pack.picture("main Scene/play/play.png", 50, 50, iconPlay);
  pack.picture("main Scene/rateUs/1.png", 80, 76, [](cairo_t* cr, double w, double h) {
    roundButton(cr, w / 2, h / 2, h / 2 - 3, pal::hotPink, Face::normal);
  });
  pack.picture("main Scene/rateUs/2.png", 80, 76, [](cairo_t* cr, double w, double h) {
    roundButton(cr, w / 2, h / 2, h / 2 - 3, pal::hotPink, Face::pressed);
  });
  pack.picture("main Scene/rateUs/rateUs.png", 46, 46, iconStar);
  pack.picture("main Scene/moreGames/More-Games.png", 44, 44, iconGames);
  const char* settings[6] = {"menue/1.png", "1.png", "sound/1.png", "sound/2.png", "volume/1.png", "volume/2.png"};
  for (int i = 0; i < 6; ++i)
    pack.picture(std::string("setting btns/") + settings[i], 52, 52,
                 [i](cairo_t* cr, double w, double h) { settingButton(cr, w, h, i); });
  for (int n = 1; n <= 6; ++n) {
    pack.picture("loading scene/bg/" + std::to_string(n) + ".png", 960, 640,
                 [n](cairo_t* cr, double w, double h) { loadingBackground(cr, w, h, n); });
    pack.picture("loading scene/bar/" + std::to_string(n) + ".png", 412, 26,
                 [n](cairo_t* cr, double w, double h) { barFill(cr, w, h, n); });
  }
  pack.picture("loading scene/bar/bgBar.png", 440, 48, barTrough);
  pack.picture("LastScene/bg.png", 960, 640, resultBackground);
  pack.picture("LastScene/gameover.png", 620, 460, [](cairo_t* cr, double w, double h) { resultPanel(cr, w, h, false); });
  pack.picture("LastScene/level-completed.png", 620, 460,
               [](cairo_t* cr, double w, double h) { resultPanel(cr, w, h, true); });
  pack.picture("LastScene/1.png", 86, 94, [](cairo_t* cr, double w, double h) { roundIconButton(cr, w, h, Face::normal); });
  pack.picture("LastScene/2.png", 86, 94, [](cairo_t* cr, double w, double h) { roundIconButton(cr, w, h, Face::pressed); });
  pack.picture("LastScene/replay.png", 50, 50, iconReplay);
  pack.picture("LastScene/next.png", 50, 50, iconNext);
  pack.picture("LastScene/home.png", 50, 50, iconHome);
}

}  // namespace assetgen
