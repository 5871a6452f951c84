// The assist options in a real browser, on an emulated 844 x 390 phone whose only pointer is a finger:
// bigger touch targets start on there, and tap to place serves a whole order with taps alone.
"use strict";
const { describe, it } = require("node:test");
const assert = require("node:assert/strict");
const { openTab, waitForState } = require("./browser.js");
const h = require("./helpers.js");

h.requireBuild();
const PHONE = { width: 844, height: 390 };
// The site served and one browser for this file's tests.
const site = h.siteInBrowser();

// A finger on the phone's screen, at design points (the page stretches 960 x 640 over the canvas).
function phoneFinger(page) {
  const canvas = () => page.evaluate(() => {
    const box = document.querySelector("canvas").getBoundingClientRect();
    return { x: box.left, y: box.top, w: box.width, h: box.height };
  });
  return {
    canvas,
    async tap(p) {
      const r = await canvas();
      await this.tapScreen({ x: r.x + (p.x * r.w) / 960, y: r.y + ((640 - p.y) * r.h) / 640 });
    },
    // At the screen's own (CSS) pixels.
    async tapScreen(q) {
      await page.touchscreen.tap(q.x, q.y);
      await new Promise((resolve) => setTimeout(resolve, 150));
    },
  };
}

// A node's box on the screen, in CSS pixels (y down), from its box in design points and the canvas.
function onScreen(node, r) {
  const [minX, minY, maxX, maxY] = node.world;
  return { minX: r.x + (minX * r.w) / 960, maxX: r.x + (maxX * r.w) / 960,
    minY: r.y + ((640 - maxY) * r.h) / 640, maxY: r.y + ((640 - minY) * r.h) / 640 };
}

function distance(q, box) {
  const dx = Math.max(box.minX - q.x, 0, q.x - box.maxX), dy = Math.max(box.minY - q.y, 0, q.y - box.maxY);
  return Math.hypot(dx, dy);
}

// A point `gap` screen pixels beside `box`, on whichever side the other controls leave most room: on a
// phone the floor's rows of tubs stand closer than 8 pixels, so a point below a tub can be another
// control's. Returns the point and how far it is from the nearest other control.
function beside(box, others, gap) {
  const midX = (box.minX + box.maxX) / 2, midY = (box.minY + box.maxY) / 2;
  const sides = [{ x: box.maxX + gap, y: midY }, { x: box.minX - gap, y: midY },
    { x: midX, y: box.minY - gap }, { x: midX, y: box.maxY + gap }];
  let best = null;
  for (const q of sides) {
    const room = Math.min(...others.map((o) => distance(q, o)));
    if (!best || room > best.room) best = { q, room };
  }
  return best;
}

const visible = (node) => node.visible !== false;

// A new tab emulating a phone whose one pointer is a finger: no mouse, touchpad or pen anywhere.
async function phoneTab() {
  const context = await site.browser.createBrowserContext();
  const page = await openTab(context);
  await page.emulate({
    viewport: { width: PHONE.width, height: PHONE.height, isMobile: true, hasTouch: true, isLandscape: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36",
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setEmulatedMedia", {
    features: [{ name: "pointer", value: "coarse" }, { name: "any-pointer", value: "coarse" }],
  });
  return { context, page };
}
const inBubble = (ancestors) => ancestors.some((a) => a.name === "grid");
// What a touch on the floor could work: the visible tubs, toppings, buttons and cones, and the order bubbles.
function controls(tree) {
  const out = [];
  (function walk(n, up) {
    if (!visible(n)) return;
    if (n.name === "grid" || (!inBubble(up) && ["BtnScoop", "Ingredient", "Button", "CustomButton", "Cone"].includes(n.class)))
      out.push(n);
    for (const child of n.children || []) walk(child, up.concat([n]));
  })(tree, []);
  return out;
}

describe("assist on a touch-only phone page", () => {
  it("tap to place serves an order with taps only", async () => {
    const { context, page } = await phoneTab();
    await page.goto(site.server.url("/?args=--seed%207,--no-ads,--no-hints,--level%201,--assist,tap-to-place"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const hand = phoneFinger(page);
    let state = await h.waitForDump(page, (s) => {
      if (s.scene !== "PlayingScene" || s.transition) return false;
      const bubble = h.findNode(s.tree, (n) => n.name === "grid" && visible(n) && n.scaleX === 1);
      return !!bubble;
    }, "a customer waiting with the order bubble open");
    const bubble = h.findNode(state.tree, (n) => n.name === "grid" && visible(n) && n.scaleX === 1).node;
    const order = h.mustFind(bubble, (n) => n.tag === 2211, "the order cone");
    const scoop = h.mustFind(order, (n) => n.tag === 1122, "the ordered scoop");
    const sauce = h.findNode(order, (n) => n.tag === 1);
    // The page's first touch asks for full screen: one touch on the wall, and a moment for the page to settle.
    await hand.tap({ x: 480, y: 320 });
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const served = (s) => h.mustFind(s.tree, (n) => n.class === "PlayingScene", "the floor").fields.servedCustomerCount;

    // A cone: its button, then the cone that pops up.
    await hand.tap(h.centre(h.mustFind(state.tree, (n) => n.picture === "PlayingScene/scene1/cone/1/button.png", "the cone button")));
    state = await h.waitForDump(page, (s) => !!h.findNode(s.tree, (n, up) => n.class === "Cone" && !inBubble(up)), "a cone on the table");
    await new Promise((resolve) => setTimeout(resolve, 700));
    state = await h.dump(page);
    const coneAt = h.centre(h.findNode(state.tree, (n, up) => n.class === "Cone" && !inBubble(up)).node);

    // The order: the scoop from its tub onto the cone. The tub is touched 8 pixels beside its edge (bigger
    // touch targets, on by default here), where it is plainly the nearest control.
    const tub = h.mustFind(state.tree, (n) => n.class === "BtnScoop" && n.picture === scoop.picture.replace("/cone/", "/table/"), "the tub");
    const r = await hand.canvas();
    const others = controls(state.tree).filter((n) => n !== tub).map((n) => onScreen(n, r));
    const near = beside(onScreen(tub, r), others, 8);
    assert.ok(near.room > 12, "a side of the tub with no other control within 12 pixels");
    await hand.tapScreen(near.q);
    await h.waitForDump(page, (s) => !!h.findNode(s.tree, (n, up) => n.class === "Scoop" && !inBubble(up)), "the scoop taken by a touch beside its tub");
    await hand.tap(coneAt);
    if (sauce) {
      const bottle = h.mustFind(state.tree, (n) => n.class === "Ingredient" && visible(n) && n.picture === sauce.node.picture.replace("/cone/", "/table/"), "the sauce");
      await hand.tap(h.centre(bottle));
      await hand.tap(coneAt);
    }
    // The cone, then the order bubble.
    await hand.tap(coneAt);
    await hand.tap(h.centre(bubble));
    state = await h.waitForDump(page, (s) => served(s) === 1, "the customer served");
    assert.equal(served(state), 1);
    // The emulated touches themselves make the browser note a touch it could not cancel; nothing else.
    assert.deepEqual(page.consoleErrors.filter((e) => !e.startsWith("Ignored attempt to cancel a touch")), []);
    await context.close();
  });

  it("bigger touch targets start on where the only pointer is a finger", async () => {
    const { context, page } = await phoneTab();
    await page.goto(site.server.url("/?args=--seed%207,--no-ads,--no-hints"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const hand = phoneFinger(page);
    const byPicture = (picture) => (n) => n.picture === picture && visible(n);
    let state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the privacy notice");
    await hand.tap(h.centre(h.mustFind(state.tree, byPicture("Privacy_Policy/ok_button.png"), "OK")));
    state = await h.waitForDump(page, (s) => s.scene === "MainScene" && !s.transition, "the menu");
    await hand.tap(h.centre(h.mustFind(state.tree, byPicture("setting btns/menue/1.png"), "the settings button")));
    await new Promise((resolve) => setTimeout(resolve, 1000));
    state = await h.dump(page);
    await hand.tap(h.centre(h.mustFind(state.tree, byPicture("setting btns/options.png"), "the options button")));
    state = await h.waitForDump(page, (s) => !!h.findNode(s.tree, (n) => n.class === "AssistPage"), "the Assist page");
    const shown = h.mustFind(state.tree, (n) => n.class === "AssistPage", "the Assist page").fields;
    assert.equal(shown["bigger-targets"], true, "on by default on a touch-only page");
    assert.equal(shown["tap-to-place"], false);
    assert.equal(state.settings.assistBiggerTargets, undefined, "a default, not a stored choice");
    await context.close();
  });

  it("an option chosen on the Assist page is kept through a reload", async () => {
    const context = await site.browser.createBrowserContext();
    const page = await openTab(context);
    await page.setViewport({ width: 960, height: 640 });
    await page.goto(site.server.url("/?args=--seed%207,--no-ads"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const click = async (p) => {
      await page.mouse.click(p.x, 640 - p.y);
      await new Promise((resolve) => setTimeout(resolve, 150));
    };
    const byPicture = (picture) => (n) => n.picture === picture && visible(n);
    let state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the privacy notice");
    await click(h.centre(h.mustFind(state.tree, byPicture("Privacy_Policy/ok_button.png"), "OK")));
    state = await h.waitForDump(page, (s) => s.scene === "MainScene" && !s.transition, "the menu");
    await click(h.centre(h.mustFind(state.tree, byPicture("setting btns/menue/1.png"), "the settings button")));
    await new Promise((resolve) => setTimeout(resolve, 1000));
    state = await h.dump(page);
    await click(h.centre(h.mustFind(state.tree, byPicture("setting btns/options.png"), "the options button")));
    state = await h.waitForDump(page, (s) => !!h.findNode(s.tree, (n) => n.class === "AssistPage"), "the Assist page");
    // The lowest switch is the last option's: readable orders.
    const page0 = h.mustFind(state.tree, (n) => n.class === "AssistPage", "the Assist page");
    const switches = [];
    h.findNode(page0, (n) => {
      if (n.picture === "setting btns/page/off.png") switches.push(n);
      return false;
    });
    switches.sort((a, b) => a.world[1] - b.world[1]);
    await click(h.centre(switches[0]));
    state = await h.waitForDump(page, (s) => s.settings.assistReadableOrders === 1, "the choice stored");
    // Written back to the browser's storage, then the page loaded again.
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.reload();
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy", "the notice after the reload");
    assert.equal(state.settings.assistReadableOrders, 1);
    assert.deepEqual(page.consoleErrors, []);
    await context.close();
  });
});
