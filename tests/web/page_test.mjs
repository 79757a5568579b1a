// The web build in headless Chromium: the served page reaches its first frame, a touch drag walks
// the avatar, a tap on "+500" adds 500 coins, a reload keeps them, the arrow keys walk the avatar
// in a landscape window, an unreadable save is kept aside, on a fresh store the whole tutorial
// is played by touch (the hint or the edge pointer on the page at every step, its text seen on a
// screenshot, no joystick during a tour, TIPS closed by one tap on OK, no dimming at the end), the game's log
// lines reach the console at their own levels, the page installs as an app that starts offline
// after a first visit, and a second tab of the page waits without writing while the first plays.
// Screenshots at a phone's portrait and a desktop's landscape size, of every tutorial step, of the
// page started offline and of the waiting second tab; prints the time to the first frame, the
// tutorial's time by touch and the page's gzip size.
// The game is driven only by touch and key events; Module.soireeState() is read to see what
// happened.
//
//   node tests/web/page_test.mjs BUILD_DIR
// BUILD_DIR holds site/ (the page) and node_modules/ (puppeteer-core); screenshots go to
// BUILD_DIR/web-test/.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

import { launchChromium, storeKey } from "./headless_chromium.mjs";
import { countPixels, decodePng, widestRun } from "./png_pixels.mjs";
import { serveFolder } from "./static_server.mjs";

const buildDir = resolve(process.argv[2] ?? "build-web");
const siteDir = join(buildDir, "site");
const outDir = join(buildDir, "web-test");
const kPorts = [8720, 8729];
const kProgressName = "soiree.progress";
const kFirstFrameTimeout = 60000;

// The store key of "first-run tutorial done". A game past the tutorial keeps its coins on quit.
const tutorialDoneKey = () => storeKey("Tutorial");

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// What the page's hook reports: frame, coins, avatar position.
async function stateOf(page) {
  return page.evaluate(() => {
    const state = Module.soireeState();
    return typeof state === "string" ? JSON.parse(state) : state;
  });
}

function avatarOf(state) {
  return { x: state.avatar.x, z: state.avatar.z };
}

// Records (from the start of every document) when the hook first reports a frame, and the first
// frame of the game itself (past its loading screen), in ms from the start of the navigation.
function watchFirstFrame() {
  const look = () => {
    try {
      const hook = window.Module && window.Module.soireeState;
      const state = hook ? hook() : null;
      const parsed = typeof state === "string" ? JSON.parse(state) : state;
      if (parsed && parsed.frame >= 1 && window.soireeFirstFrameAt === undefined) {
        window.soireeFirstFrameAt = performance.now();
      }
      if (parsed && parsed.scene === "main") {
        window.soireeGameFrameAt = performance.now();
        return;
      }
    } catch (failure) {
      window.soireeHookError = String(failure);
      return;
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// Resolves to { firstFrame, gameFrame } in ms from the start of the navigation.
async function firstFrames(page) {
  await page.waitForFunction(() => window.soireeGameFrameAt !== undefined || window.soireeHookError, {
    timeout: kFirstFrameTimeout,
    polling: 100,
  });
  const seen = await page.evaluate(() => ({
    firstFrame: window.soireeFirstFrameAt,
    gameFrame: window.soireeGameFrameAt,
    error: window.soireeHookError,
  }));
  assert.equal(seen.error, undefined, `the state hook failed: ${seen.error}`);
  return seen;
}

// `beforeLoad`, when given, runs in every document of the page before the page's own scripts.
async function openPage(browser, url, viewport, problems, beforeLoad) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(watchFirstFrame);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  page.on("pageerror", (failure) => problems.push(`page error: ${failure.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console error: ${message.text()}`);
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  return page;
}

// A finger on the page through the DevTools protocol, as a phone's touch screen sends it.
async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
}

async function drag(cdp, from, to, holdMs) {
  const steps = 8;
  await touch(cdp, "touchStart", [from]);
  for (let step = 1; step <= steps; ++step) {
    const t = step / steps;
    await touch(cdp, "touchMove", [[from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]]);
    await sleep(30);
  }
  for (let held = 0; held < holdMs; held += 100) {
    await touch(cdp, "touchMove", [to]);
    await sleep(100);
  }
  await touch(cdp, "touchEnd", []);
}

// Seeds the origin's save with a game past the first-run tutorial, before any game loads.
async function seedSave(browser, url, text = `soiree-progress 1\n${tutorialDoneKey()}=1\nend 1\n`) {
  const seed = await browser.newPage();
  await seed.goto(`${url}no-such-page`);
  await seed.evaluate((name, value) => localStorage.setItem(name, value), kProgressName, text);
  await seed.close();
}

// Taps the "+500" button through the DevTools protocol.
async function tapCheatMoney(page, cdp) {
  const button = (await stateOf(page)).cheatMoney;
  const centre = [button.x + button.width / 2, button.y + button.height / 2];
  await touch(cdp, "touchStart", [centre]);
  await sleep(50);
  await touch(cdp, "touchEnd", []);
}

// Waits until `predicate(state)` holds; returns that state, or fails naming what was last seen.
async function waitForState(page, predicate, what, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  let state;
  while (Date.now() < deadline) {
    state = await stateOf(page);
    if (predicate(state)) return state;
    await sleep(100);
  }
  assert.fail(`${what}: not within ${timeoutMs} ms; last state ${JSON.stringify(state)}`);
}

const kSiteFiles = ["index.html", "soiree.wasm", "soiree.js", "soiree.data", "soiree.webmanifest", "sw.js",
                    "icon-192.png", "icon-512.png"];
const kLargestGzipBytes = 2 * 1024 * 1024;

function gzipSizes() {
  const sizes = {};
  for (const file of kSiteFiles) sizes[file] = gzipSync(readFileSync(join(siteDir, file)), { level: 9 }).length;
  return sizes;
}

// Width and height of a PNG file's picture, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString("latin1"), "PNG", "a PNG file");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

const megabytes = (bytes) => (bytes / (1024 * 1024)).toFixed(2);

// Steers the avatar by one finger on the joystick toward `targetOf(state)` (a house x/z; the
// house's x runs right on the screen, its z up) until `done(state)`; the finger lifts near the
// target, while the controls are locked and while there is no target, and the walk gives up after
// `timeoutMs`.
async function walkToward(page, cdp, targetOf, done, what, timeoutMs) {
  const press = [195, 640];
  let down = false;
  const lift = async () => {
    if (down) await touch(cdp, "touchEnd", []);
    down = false;
  };
  const until = Date.now() + timeoutMs;
  // Where the avatar last got closer, and when: a player who stops getting closer (a target inside
  // furniture, or a place that wants the avatar to stand still) lets go for a while, then tries
  // again past the side of what is in the way.
  let best = { distance: Infinity, at: Date.now() };
  let standUntil = 0;
  let stops = 0;
  for (;;) {
    const state = await stateOf(page);
    if (done(state)) break;
    const now = Date.now();
    if (now > until) {
      await lift();
      throw new Error(`walking by touch: ${what} not reached: ${JSON.stringify(state)}`);
    }
    const target = targetOf(state);
    const dx = target ? target.x - state.avatar.x : 0;
    const dz = target ? target.z - state.avatar.z : 0;
    const distance = Math.hypot(dx, dz);
    if (distance < best.distance - 0.05) best = { distance, at: now };
    if (!target || (state.tutorial && state.tutorial.locked) || distance < 0.3 || now < standUntil) {
      await lift();
      best.at = now;
    } else if (now - best.at > 1000) {
      standUntil = now + 1500;
      ++stops;
    } else {
      if (!down) await touch(cdp, "touchStart", [press]);
      down = true;
      // After a stop, the first half second steers a quarter turn aside (alternating sides).
      const aside = stops > 0 && now - standUntil < 500 ? (stops % 2 ? 1 : -1) : 0;
      const [sx, sz] = aside ? [-dz * aside, dx * aside] : [dx, dz];
      const reach = Math.min(1, distance) * 60;
      await touch(cdp, "touchMove", [[press[0] + (sx / distance) * reach, press[1] - (sz / distance) * reach]]);
    }
    await sleep(60);
  }
  await lift();
}

// Toward the tutorial's arrow, which stands over the next place to go.
function walkToArrow(page, cdp, done, what, timeoutMs = 30000) {
  return walkToward(page, cdp, (state) => state.tutorial && state.tutorial.arrow, done, what, timeoutMs);
}

function walkToPoint(page, cdp, point, what, timeoutMs = 30000) {
  const near = (state) => Math.hypot(point.x - state.avatar.x, point.z - state.avatar.z) < 0.5;
  return walkToward(page, cdp, () => point, near, what, timeoutMs);
}

// The hint stands on the page, or the edge pointer shows its text there.
function assertGuided(state, viewport) {
  const hint = state.tutorial.hintAt;
  const hintShown = hint && hint.x > 0 && hint.x < viewport.width && hint.y > 0 && hint.y < viewport.height;
  const plate = state.tutorial.edgePointer;
  const pointerShown = plate && plate.x > -1 && plate.y > -1 && plate.x + plate.width < viewport.width + 1 &&
                       plate.y + plate.height < viewport.height + 1;
  assert.ok(hintShown || pointerShown, JSON.stringify(state.tutorial));
  // A hint running off the page's side is shown whole by the pointer.
  if (hint && (hint.x < viewport.width * 0.15 || hint.x > viewport.width * 0.85)) assert.ok(pointerShown);
}

// The hint's light text in its dark outline, or the edge pointer's yellow text on its dark plate,
// is drawn on the screenshot `png` (taken right after `state`) where the state says: the game may
// fade a hint that comes too near the counters, so its place alone does not show that it can be
// read. The tutorial's dimming greys the hint's white.
const isHintFill = ([r, g, b]) => Math.min(r, g, b) >= 150 && Math.max(r, g, b) - Math.min(r, g, b) <= 16;
const hintRim = { matches: ([r, g, b]) => Math.max(r, g, b) <= 60 && b >= r, reach: 6 };
const isPointerYellow = ([r, g, b]) => r >= 180 && g >= 160 && b <= 90;
const isPlateDark = ([r, g, b]) => Math.abs(r - 0x2b) + Math.abs(g - 0x2d) + Math.abs(b - 0x42) < 30;
function assertGuidedOnScreen(state, viewport, png) {
  const picture = decodePng(Buffer.from(png));
  const scale = picture.width / viewport.width;
  const device = (box) => ({ x: box.x * scale, y: box.y * scale, width: box.width * scale, height: box.height * scale });
  const hint = state.tutorial.hintAt;
  // The hint's line where it stands, or as far as the game moves a hint aside (a line and a half)
  // or up or down (two lines and a half) to clear it of the counters: a line there whose strokes
  // reach across most of the hint's width, as a price's few characters nearby do not.
  let strokes = 0;
  let reach = 0;
  let hintDrawn = false;
  if (hint) {
    const size = hint.size * scale;
    const width = 0.62 * size * state.tutorial.hint.length;
    const height = 1.1 * size;
    const centre = { x: hint.x * scale, y: hint.y * scale };
    const around = { x: centre.x - width / 2 - 1.5 * size, width: width + 3 * size };
    for (let shift = -2.5; shift <= 2.5 && !hintDrawn; shift += 0.25) {
      const band = { ...around, y: centre.y - height / 2 + shift * size, height };
      strokes = countPixels(picture, band, isHintFill, hintRim);
      reach = widestRun(picture, band, isHintFill, hintRim, 0.6 * size);
      hintDrawn = strokes >= 0.05 * width * height && reach >= 0.6 * width;
    }
  }
  const plate = state.tutorial.edgePointer;
  const yellow = plate ? countPixels(picture, device(plate), isPointerYellow) : 0;
  const dark = plate ? countPixels(picture, device(plate), isPlateDark) : 0;
  const plateArea = plate ? plate.width * plate.height * scale * scale : 0;
  const pointerDrawn = plate && yellow >= plateArea / 50 && dark >= plateArea / 3;
  assert.ok(hintDrawn || pointerDrawn,
            `"${state.tutorial.hint}" is not drawn readable: ${strokes} pixels of outlined text reaching ${reach} across around the hint, ` +
            `${yellow} yellow and ${dark} dark of ${Math.round(plateArea)} on the pointer's plate; ` +
            JSON.stringify(state.tutorial));
}

test("the web build in headless Chromium", async (t) => {
  mkdirSync(outDir, { recursive: true });
  const profile = mkdtempSync(join(tmpdir(), "soiree-web-test-"));
  const server = await serveFolder(siteDir, ...kPorts);
  const browser = await launchChromium(buildDir, profile);
  const problems = [];
  const figures = {};
  t.after(async () => {
    await browser.close();
    await server.close();
    rmSync(profile, { recursive: true, force: true });
  });

  const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  await seedSave(browser, server.url);

  let page;
  let cdp;
  let coinsBefore;

  await t.test("the page reaches its first frame", async () => {
    page = await openPage(browser, server.url, phone, problems);
    const { firstFrame, gameFrame } = await firstFrames(page);
    figures.firstFrameMs = Math.round(firstFrame);
    figures.gameFrameMs = Math.round(gameFrame);
    cdp = await page.createCDPSession();
    // A few frames for the layout and the camera to settle before anything is touched.
    const first = await stateOf(page);
    await waitForState(page, (state) => state.frame >= first.frame + 10, "ten more frames");
    assert.deepEqual(problems, []);
  });

  await t.test("a touch drag walks the avatar", async () => {
    const before = avatarOf(await stateOf(page));
    // Towards the camera, onto open floor: a walk up would stand the avatar on a construction
    // site, which takes the coins the next test counts.
    await drag(cdp, [195, 500], [195, 620], 1000);
    const after = avatarOf(await stateOf(page));
    const walked = Math.hypot(after.x - before.x, after.z - before.z);
    assert.ok(walked > 0.5, `the avatar moved ${walked.toFixed(3)} from ${JSON.stringify(before)}`);
  });

  await t.test("a tap on +500 adds 500 coins", async () => {
    coinsBefore = (await stateOf(page)).coins;
    await tapCheatMoney(page, cdp);
    const state = await waitForState(page, (s) => s.coins !== coinsBefore, "the coins change after the tap");
    assert.equal(state.coins, coinsBefore + 500);
    await page.screenshot({ path: join(outDir, "portrait-390x844.png") });
  });

  await t.test("a reload keeps the coins", async () => {
    await page.reload({ waitUntil: "domcontentloaded" });
    await firstFrames(page);
    assert.equal((await stateOf(page)).coins, coinsBefore + 500);
    const saved = await page.evaluate((name) => localStorage.getItem(name), kProgressName);
    assert.match(saved, /^soiree-progress 1\n/);
    await page.close();
  });

  await t.test("the page fills a landscape desktop window and the keys walk the avatar", async () => {
    const desktop = await openPage(browser, server.url, { width: 1280, height: 720 }, problems);
    await firstFrames(desktop);
    const first = await stateOf(desktop);
    await waitForState(desktop, (state) => state.frame >= first.frame + 10, "ten more frames");
    const canvas = await desktop.evaluate(() => {
      const box = document.querySelector("canvas").getBoundingClientRect();
      return { width: box.width, height: box.height };
    });
    assert.deepEqual(canvas, { width: 1280, height: 720 });
    await desktop.screenshot({ path: join(outDir, "landscape-1280x720.png") });
    const before = avatarOf(await stateOf(desktop));
    await desktop.keyboard.down("ArrowDown");
    await sleep(800);
    await desktop.keyboard.up("ArrowDown");
    const after = avatarOf(await stateOf(desktop));
    const walked = Math.hypot(after.x - before.x, after.z - before.z);
    assert.ok(walked > 0.3, `the avatar moved ${walked.toFixed(3)} from ${JSON.stringify(before)}`);
    await desktop.close();
    assert.deepEqual(problems, []);
  });

  await t.test("an unreadable save is kept aside and the game starts fresh", async () => {
    // Cut short, and not even valid UTF-16: the copy kept aside must be the stored text itself.
    const unreadable = "soiree-progress 1\nCoins=900\n\uD800";
    const seedPage = await browser.newPage();
    await seedPage.goto(`${server.url}no-such-page`);
    await seedPage.evaluate((name, text) => localStorage.setItem(name, text), kProgressName, unreadable);
    await seedPage.close();
    const fresh = await openPage(browser, server.url, phone, problems);
    await firstFrames(fresh);
    assert.equal((await stateOf(fresh)).coins, 0);
    const aside = await fresh.evaluate((name) => {
      const names = Object.keys(localStorage).filter((key) => key.startsWith(`${name}.corrupt-`));
      return names.map((key) => [key, localStorage.getItem(key)]);
    }, kProgressName);
    assert.equal(aside.length, 1, JSON.stringify(aside));
    assert.match(aside[0][0], /^soiree\.progress\.corrupt-\d{8}T\d{6}Z$/);
    assert.equal(aside[0][1], unreadable);
    await fresh.close();
    // The one error the game logs about it reaches the page's console.
    assert.equal(problems.filter((line) => line.includes("cannot be read")).length, 1, problems.join("\n"));
  });

  await t.test("the whole tutorial by touch on a fresh store", async (subtest) => {
    const began = Date.now();
    const seedPage = await browser.newPage();
    await seedPage.goto(`${server.url}no-such-page`);
    await seedPage.evaluate(() => localStorage.clear());
    await seedPage.close();
    const fresh = await openPage(browser, server.url, phone, problems);
    // Closed however the test ends: an open game would keep the later tabs waiting.
    subtest.after(() => fresh.close().catch(() => {}));
    const finger = await fresh.createCDPSession();
    const shot = (name) => fresh.screenshot({ path: join(outDir, `tutorial-${name.replaceAll(" ", "-")}-390x844.png`) });
    // A screenshot with the state of its moment: the camera may still be blending back from a tour,
    // so it is taken again until the hint and the pointer stand where they stood before it.
    const steadyShot = async (name) => {
      const places = (s) => [s.tutorial.hintAt, s.tutorial.edgePointer].map((at) => (at ? [at.x, at.y] : [])).flat();
      for (let attempt = 0; ; ++attempt) {
        const before = await stateOf(fresh);
        const png = await shot(name);
        const after = await stateOf(fresh);
        const moved = places(before).some((value, index) => Math.abs(value - places(after)[index]) > 1);
        if ((!moved && places(before).length === places(after).length) || attempt === 20) return { state: after, png };
        await sleep(200);
      }
    };
    await firstFrames(fresh);
    let state = await waitForState(fresh, (s) => s.tutorial && s.tutorial.hint === "Take money", "the first hint");
    assert.ok(state.tutorial.dimmed, "the first session is dimmed");
    assertGuided(state, phone);
    const first = await steadyShot("Take money");
    assertGuidedOnScreen(first.state, phone, first.png);

    await walkToArrow(fresh, finger, (s) => s.tutorial.locked, "the starting money");
    // A camera tour holds the controls: a press brings no joystick up.
    await touch(finger, "touchStart", [[195, 640]]);
    await sleep(300);
    assert.equal((await stateOf(fresh)).tutorial.joystick, false, "no joystick during the tour");
    await touch(finger, "touchEnd", []);

    // Each step: its hint with the controls back, the way shown on the page, then the walk to the
    // arrow (or, where the step is guests' or a pour's time, standing still) until the next hint.
    const freeAndGuided = async (hint) => {
      await waitForState(fresh, (s) => s.tutorial.hint === hint && !s.tutorial.locked,
                         `"${hint}" with the controls back`, 60000);
      await sleep(400);  // the camera back on the avatar
      const { state: guided, png } = await steadyShot(hint);
      assertGuided(guided, phone);
      assertGuidedOnScreen(guided, phone, png);
      return guided;
    };
    // Backing away out of the entrance onto the street until the hint stands level with the seat
    // counter at the top, where it does not fit between the counters.
    const backAwayToTheCounters = async (hint, entrance) => {
      const level = (s) => s.tutorial.hintAt && s.tutorial.seatCounter &&
                           s.tutorial.hintAt.y <= s.tutorial.seatCounter.y + s.tutorial.seatCounter.height / 2;
      const street = { x: entrance.x, z: entrance.z - 8 };
      await walkToward(fresh, finger, () => street, level, "the hint level with the counters", 30000);
      await sleep(300);
      const { state: byTheCounters, png } = await steadyShot(`${hint} by the counters`);
      assert.ok(byTheCounters.tutorial.hintAt.y <= byTheCounters.tutorial.seatCounter.y + byTheCounters.tutorial.seatCounter.height,
                `level with the counters: ${JSON.stringify(byTheCounters.tutorial)}`);
      assertGuidedOnScreen(byTheCounters, phone, png);
    };
    const nextHint = (next) => (s) => s.tutorial.hint === next;
    let entrance;
    for (const [hint, next] of [["Unlock sofa", "Let guests in"], ["Let guests in", "Unlock bar"],
                                ["Unlock bar", "Pour drinks"], ["Pour drinks", "Treat guests"],
                                ["Treat guests", "follow guest"]]) {
      const guided = await freeAndGuided(hint);
      if (hint === "Let guests in") entrance = guided.tutorial.arrow;
      if (hint === "Unlock bar") await backAwayToTheCounters(hint, entrance);
      await walkToArrow(fresh, finger, nextHint(next), `"${next}"`, 60000);
    }

    // The served guest is followed by the camera; its tip's tour puts TIPS up while the controls
    // are held, and one tap on OK closes it.
    await freeAndGuided("follow guest");
    state = await waitForState(fresh, (s) => s.tutorial.hint === "take a tip" && s.tutorial.tipsOk && s.tutorial.locked,
                               "TIPS up during its tour", 60000);
    await sleep(700);  // the popup in place
    state = await stateOf(fresh);
    await shot("tips");
    const ok = state.tutorial.tipsOk;
    await touch(finger, "touchStart", [[ok.x + ok.width / 2, ok.y + ok.height / 2]]);
    await sleep(50);
    await touch(finger, "touchEnd", []);
    await waitForState(fresh, (s) => s.tutorial.tipsOk === null, "TIPS closed by the first tap", 1000);

    await freeAndGuided("take a tip");
    await walkToArrow(fresh, finger, nextHint("Open Upgrades"), `"Open Upgrades"`, 60000);
    state = await freeAndGuided("Open Upgrades");
    assert.ok(state.tutorial.dimmed, "dimmed until the tutorial's end");
    await walkToArrow(fresh, finger, (s) => !s.tutorial.running, "the upgrade spot", 60000);
    // Off the spot again without buying a level: the dimming stays gone.
    await walkToPoint(fresh, finger, entrance, "the entrance");
    await sleep(500);
    state = await stateOf(fresh);
    assert.equal(state.tutorial.running, false);
    assert.equal(state.tutorial.dimmed, false, "no dimming once the tutorial is over");
    await shot("end");
    figures.tutorialByTouchMs = Date.now() - began;
  });

  await t.test("the game's log lines reach the console at their own levels", async () => {
    const page = await openPage(browser, server.url, phone, problems);
    await firstFrames(page);
    const seen = [];
    page.on("console", (message) => seen.push([message.type(), message.text()]));
    // What the game writes to standard error, line by line, as the program hands it to the page.
    await page.evaluate(() => {
      for (const line of ["[debug] a", "[info] Sofa1: 1", "[warning] b", "[error] c", "no level"]) Module.printErr(line);
    });
    await sleep(200);
    assert.deepEqual(seen, [["log", "[debug] a"], ["log", "[info] Sofa1: 1"], ["warn", "[warning] b"],
                            ["error", "[error] c"], ["error", "no level"]]);
    await page.close();
    // The two error lines above are this test's own.
    problems.splice(0, problems.length, ...problems.filter((line) => !/^console error: (\[error\] c|no level)$/.test(line)));
  });

  await t.test("the page installs as an app and starts offline after a first visit", async () => {
    // An origin of its own (another port), which this test takes offline at the end.
    const problemsBefore = problems.length;
    const appServer = await serveFolder(siteDir, ...kPorts);
    let appServerOpen = true;
    t.after(async () => { if (appServerOpen) await appServer.close(); });
    const page = await openPage(browser, appServer.url, phone, problems);
    await firstFrames(page);

    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const response = await fetch(link.href);
      return { type: response.headers.get("content-type"), body: await response.json(), url: response.url };
    });
    assert.match(manifest.type, /^application\/manifest\+json/);
    assert.equal(manifest.body.name, "Soiree");
    assert.equal(manifest.body.display, "fullscreen");
    assert.equal(manifest.body.orientation, "portrait");
    assert.match(manifest.body.theme_color, /^#[0-9a-f]{6}$/i);
    for (const size of [192, 512]) {
      const icon = manifest.body.icons.find((entry) => entry.sizes === `${size}x${size}`);
      assert.ok(icon, `an icon of ${size} x ${size}`);
      assert.deepEqual(pngSize(readFileSync(join(siteDir, icon.src))), { width: size, height: size });
    }

    // The worker takes the page over; reloaded, the page is served through it.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload({ waitUntil: "domcontentloaded" });
    await firstFrames(page);
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the worker controls the page");
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((name) => name.startsWith("soiree-")));
      return (await cache.keys()).map((request) => new URL(request.url).pathname);
    });
    for (const file of ["index.html", "soiree.js", "soiree.wasm", "soiree.data"]) {
      assert.ok(cached.includes(`/${file}`), `${file} is kept (kept: ${cached.join(", ")})`);
    }

    // Chromium's own judgement: the manifest parses and the page can be installed.
    const cdp = await page.createCDPSession();
    const parsed = await cdp.send("Page.getAppManifest");
    assert.deepEqual(parsed.errors, [], JSON.stringify(parsed.errors));
    const installability = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installability.installabilityErrors, [], JSON.stringify(installability.installabilityErrors));

    // With the site gone, a reload still starts the game.
    await appServer.close();
    appServerOpen = false;
    await page.reload({ waitUntil: "domcontentloaded" });
    const { gameFrame } = await firstFrames(page);
    figures.offlineGameFrameMs = Math.round(gameFrame);
    const first = await stateOf(page);
    await waitForState(page, (state) => state.frame >= first.frame + 10, "ten frames offline");
    await page.screenshot({ path: join(outDir, "offline-390x844.png") });
    await page.close();
    assert.deepEqual(problems.slice(problemsBefore), []);
  });

  // Two tabs of one browser share the save: the second must neither run a game nor write, and
  // take over once the first is closed. Both with the Web Locks API and without it (a page served
  // over plain http from another machine has none).
  const withoutWebLocks = () => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined });
  for (const [mechanism, beforeLoad] of [["the Web Locks API", undefined], ["a broadcast channel", withoutWebLocks]]) {
    await t.test(`a second tab says the game is open in another one and waits (${mechanism})`, async () => {
      await seedSave(browser, server.url);
      const first = await openPage(browser, server.url, phone, problems, beforeLoad);
      await firstFrames(first);
      const firstCdp = await first.createCDPSession();
      const start = await stateOf(first);
      await waitForState(first, (state) => state.frame >= start.frame + 10, "ten more frames");

      const second = await openPage(browser, server.url, phone, problems, beforeLoad);
      await second.waitForFunction(() => Module.soireeOpenInAnotherTab === true, { timeout: 10000 });
      const shown = await second.evaluate(() => document.getElementById("status").textContent);
      assert.match(shown, /open in another tab/);
      if (!beforeLoad) {
        await second.bringToFront();
        await second.screenshot({ path: join(outDir, "second-tab-390x844.png") });
      }

      // The first tab plays on and saves; the second has no game that could write over it. (A tab
      // in the background gets no frames, so each is brought to the front while it plays.)
      await first.bringToFront();
      await tapCheatMoney(first, firstCdp);
      const earned = await waitForState(first, (state) => state.coins === start.coins + 500, "500 more coins");
      const saved = () => first.evaluate((name) => localStorage.getItem(name), kProgressName);
      const deadline = Date.now() + 10000;
      while (!(await saved()).includes(`\nCoins=${earned.coins}\n`) && Date.now() < deadline) await sleep(200);
      assert.match(await saved(), new RegExp(`\nCoins=${earned.coins}\n`));
      const secondGame = await second.evaluate(() => ({
        hook: typeof Module.soireeState,
        program: document.querySelector('script[src="soiree.js"]') !== null,
        waiting: Module.soireeOpenInAnotherTab,
      }));
      assert.deepEqual(secondGame, { hook: "undefined", program: false, waiting: true });

      // Closed, the first tab lets go; the second starts on the progress the first left.
      await first.close({ runBeforeUnload: true });
      await second.bringToFront();
      await firstFrames(second);
      assert.equal((await stateOf(second)).coins, earned.coins);
      assert.equal(await second.evaluate(() => Module.soireeOpenInAnotherTab), false);
      await second.close();
      assert.deepEqual(problems.filter((line) => !line.includes("cannot be read")), []);
    });
  }

  const sizes = gzipSizes();
  figures.gzipBytes = sizes;
  figures.gzipTotalBytes = Object.values(sizes).reduce((sum, size) => sum + size, 0);
  console.log(`web page: load to first frame ${figures.firstFrameMs} ms, to the game's first frame ` +
              `${figures.gameFrameMs} ms (headless Chromium, SwiftShader)`);
  console.log(`web page: the whole tutorial by touch in ${figures.tutorialByTouchMs} ms`);
  console.log(`web page: gzip size ${megabytes(figures.gzipTotalBytes)} MB (` +
              Object.entries(sizes).map(([file, size]) => `${file} ${megabytes(size)} MB`).join(", ") + ")");
  writeFileSync(join(outDir, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  assert.ok(figures.gzipTotalBytes < kLargestGzipBytes, `the page is ${megabytes(figures.gzipTotalBytes)} MB gzipped`);
});
